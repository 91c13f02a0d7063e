#include "content/templates/FlowScreenTemplates.h"

#include <glm/vec4.hpp>
#include <string>
#include <utility>
#include <vector>

#include "content/templates/FlowScreenParts.h"
#include "content/templates/Palette.h"
#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"
#include "core/LevelStars.h"
#include "platform/scene/Animator.h"
#include "platform/scene/AnimatorController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "screens/SuccessGameCanvas.h"
#include "screens/SuccessGameMultiplierController.h"

namespace cf {

namespace {

using Mode = AnimatorConditionMode;
using Param = AnimatorParameterType;

struct Zone {
    int multiplier = 1;
    glm::vec4 color{1.0f};
};

// Left to right along the bar; the sweep runs over it and back.
const std::vector<Zone>& SweepZones() {
    static const std::vector<Zone> zones = {{2, kSky}, {3, kGo}, {5, kGold}, {3, kGo}, {2, kSky}};
    return zones;
}

constexpr float kSweepSeconds = 2.0f;
constexpr float kZoneWidth = 88.0f;
// The two columns of the landscape layout, from the screen's centre; the right one starts
// below the currency counters.
constexpr float kWideLeft = -235.0f;
constexpr float kWideRight = 235.0f;

}  // namespace

std::shared_ptr<const AnimatorController> MakeSuccessScreenController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "SuccessGameCanvas";
        c.parameters = {{.name = "Active", .type = Param::Bool, .defaultBool = true}};
        AnimatorLayer layer;
        layer.states = {
            {.name = "Entrance",
             .duration = kSuccessEntranceSeconds,
             .events = {{.name = "OnEntranceAnimationCompleted"}}},
            {.name = "Shown", .duration = 1.4f, .loop = true},
            {.name = "Exit", .duration = 0.25f, .events = {{.name = "OnExitAnimationCompleted"}}},
        };
        layer.transitions = {
            {.to = "Exit", .conditions = {{.parameter = "Active", .mode = Mode::IfNot}}},
            {.from = "Entrance", .to = "Shown", .exitTime = 1.0f},
        };
        c.layers = {std::move(layer)};
        return Share(std::move(c));
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> MakeMultiplierSweepController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "MultiplierSweep";
        c.parameters = {{.name = "Speed", .type = Param::Float, .defaultFloat = 1.0f}};
        // Out over the zones in the first half of the pass, back in the second; each zone
        // reports itself when the needle enters it.
        const std::vector<Zone>& zones = SweepZones();
        const float n = static_cast<float>(zones.size());
        AnimatorState sweep{
            .name = "Sweep", .duration = kSweepSeconds, .loop = true, .speedParameter = "Speed"};
        for (std::size_t i = 0; i < zones.size(); ++i) {
            sweep.events.push_back(
                {.name = std::string(SuccessGameMultiplierController::kSetMultiplierEvent) +
                         std::to_string(zones[i].multiplier),
                 .normalizedTime = 0.5f * static_cast<float>(i) / n});
        }
        for (std::size_t i = 1; i < zones.size(); ++i) {
            const std::size_t zone = zones.size() - 1 - i;
            sweep.events.push_back(
                {.name = std::string(SuccessGameMultiplierController::kSetMultiplierEvent) +
                         std::to_string(zones[zone].multiplier),
                 .normalizedTime = 0.5f + 0.5f * static_cast<float>(i) / n});
        }
        AnimatorLayer layer;
        layer.states = {std::move(sweep)};
        c.layers = {std::move(layer)};
        return Share(std::move(c));
    }();
    return controller;
}

Template MakeSuccessGameCanvasTemplate() {
    return Template("SuccessGameCanvas", [](GameObject& root) {
        ScreenCanvas(root, sort_order::kFlowScreen);
        Animator& anim = ScreenAnimator(root, MakeSuccessScreenController());
        SuccessGameCanvas& screen = root.AddComponent<SuccessGameCanvas>();
        screen.SetAnim(&anim);

        // Nothing but the button catches the pointer: a tap anywhere else continues.
        Backdrop(root, "Backdrop", kLightDim, false);

        GameObject& content = Child(root, "Content");
        Stretch(content);
        Pose(
            content, anim,
            {{.state = "Entrance", .fromScale = 0.7f, .fromOffset = {0.0f, -60.0f}},
             {.state = "Shown"},
             {.state = "Exit", .toScale = 0.8f, .toOffset = {0.0f, 40.0f}, .ease = Ease::InCubic}});

        GameObject& ribbon = Child(content, "Banner");
        // As it pulses it stays between the currency counters at the top right and the
        // reward below it.
        Place(ribbon, {0.5f, 0.5f}, {0.0f, -150.0f}, {440.0f, 92.0f});
        // Landscape: two columns, what the win earned at the left, the multiplier at the right.
        PlaceWide(ribbon, {0.5f, 0.5f}, {kWideLeft, -20.0f}, {440.0f, 92.0f});
        Fill(ribbon, kGold, 30.0f, false);
        CoverLabel(ribbon, "LEVEL COMPLETE!", 42.0f, kWhite, true);
        Pose(ribbon, anim,
             {{.state = "Shown",
               .fromScale = 1.0f,
               .toScale = 1.04f,
               .ease = Ease::InOutSine,
               .pingPong = true}});

        // Above the banner: three dim stars, those the win earned lit over them.
        std::vector<Ref<GameObject>> litStars;
        for (int i = 0; i < LevelStars::kMaxStars; ++i) {
            const bool middle = i == 1;
            // Narrow enough to stay clear of the currency counters at the top right.
            const float size = middle ? 84.0f : 62.0f;
            GameObject& star = Child(content, "Star" + std::to_string(i));
            const float x = 72.0f * static_cast<float>(i - 1);
            Place(star, {0.5f, 0.5f}, {x, middle ? -282.0f : -266.0f}, {size, size});
            PlaceWide(star, {0.5f, 0.5f}, {kWideLeft + x, middle ? -172.0f : -156.0f},
                      {size, size});
            Fill(star, kLightDim, 0.0f, false).sprite = "Star";
            GameObject& lit = Child(star, "Lit");
            Stretch(lit);
            Fill(lit, kGold, 0.0f, false).sprite = "Star";
            lit.SetActive(false);
            litStars.emplace_back(&lit);
        }
        GameObject& par = Child(content, "ParTime");
        Place(par, {0.5f, 0.5f}, {0.0f, -216.0f}, {400.0f, 30.0f});
        PlaceWide(par, {0.5f, 0.5f}, {kWideLeft, -104.0f}, {400.0f, 30.0f});
        screen.SetStarMarks(std::move(litStars), &Label(par, "", 22.0f, kWhite, true));

        GameObject& reward = Child(content, "RewardValue");
        Place(reward, {0.5f, 0.5f}, {0.0f, -60.0f}, {300.0f, 56.0f});
        PlaceWide(reward, {0.5f, 0.5f}, {kWideLeft, 80.0f}, {300.0f, 56.0f});
        Fill(reward, kInk, 28.0f, false);
        screen.SetRewardText(&CoverLabel(reward, "+0", 40.0f, kGold, true));
        Text& rewardHint =
            PlacedLabel(content, "Reward", {0.5f, 0.5f}, {0.0f, -10.0f}, {400.0f, 36.0f},
                        "Stop the needle to multiply it", 24.0f, kWhite, true);
        PlaceWide(rewardHint.GetGameObject(), {0.5f, 0.5f}, {kWideRight, 0.0f}, {400.0f, 36.0f});
        const std::vector<Zone>& zones = SweepZones();
        const float barWidth = kZoneWidth * static_cast<float>(zones.size());
        GameObject& bar = Child(content, "MultiplierBar");
        Place(bar, {0.5f, 0.5f}, {0.0f, 50.0f}, {barWidth, 72.0f});
        PlaceWide(bar, {0.5f, 0.5f}, {kWideRight, 66.0f}, {barWidth, 72.0f});
        std::vector<MultiplierZone> zoneParts;
        for (std::size_t i = 0; i < zones.size(); ++i) {
            // A char, not a one-letter string: GCC 12 warns falsely (-Wrestrict) on the string.
            const std::string mark = 'x' + std::to_string(zones[i].multiplier);
            GameObject& zone = Child(bar, "Zone" + std::to_string(i));
            UiRect& rect =
                Place(zone, {0.0f, 0.5f}, {kZoneWidth * (static_cast<float>(i) + 0.5f), 0.0f},
                      {kZoneWidth - 6.0f, 64.0f});
            Fill(zone, zones[i].color, 14.0f, false);
            // A white frame around the chosen zone; the zone's own colour stays readable.
            GameObject& lit = Child(zone, "Chosen");
            Place(lit, {0.5f, 0.5f}, {0.0f, 0.0f}, {kZoneWidth + 6.0f, 80.0f});
            Image& frame = Fill(lit, kWhite, 18.0f, false);
            GameObject& inner = Child(lit, "Inner");
            Place(inner, {0.5f, 0.5f}, {0.0f, 0.0f}, {kZoneWidth - 6.0f, 64.0f});
            Fill(inner, zones[i].color, 14.0f, false);
            CoverLabel(inner, mark, 34.0f, kWhite, true);
            lit.SetActive(false);
            CoverLabel(zone, mark, 30.0f, kWhite, true);
            zoneParts.push_back({zones[i].multiplier, Ref<UiRect>(&rect), Ref<Image>(&frame)});
        }
        GameObject& needle = Child(bar, "MultiplierNeedle");
        UiRect& needleRect = Place(needle, {0.5f, 0.5f}, {0.0f, 0.0f}, {14.0f, 96.0f});
        screen.SetZones(std::move(zoneParts), &needleRect);
        Fill(needle, kInk, 7.0f, false);
        Animator& sweep = ScreenAnimator(needle, MakeMultiplierSweepController());
        SuccessGameMultiplierController& multiplier =
            needle.AddComponent<SuccessGameMultiplierController>();
        multiplier.SetAnim(&sweep);
        Pose(needle, sweep,
             {{.state = "Sweep",
               .fromOffset = {-0.5f * barWidth, 0.0f},
               .toOffset = {0.5f * barWidth, 0.0f},
               .ease = Ease::Linear,
               .pingPong = true}});
        screen.SetMultiplierController(&multiplier);

        Button& stop = MakeButton(content, "MultiplierStopButton", {0.5f, 0.5f}, {0.0f, 170.0f},
                                  {300.0f, 84.0f}, kCoral, "STOP!", 36.0f);
        PlaceWide(stop.GetGameObject(), {0.5f, 0.5f}, {kWideRight, 166.0f}, {300.0f, 84.0f});
        CallOnClick(stop, screen, &SuccessGameCanvas::OnStopPressed);
        screen.SetStopButton(&stop);

        GameObject& hint = Child(content, "ContinueHint");
        Place(hint, {0.5f, 0.5f}, {0.0f, 300.0f}, {460.0f, 40.0f});
        PlaceWide(hint, {0.5f, 0.5f}, {kWideRight, 238.0f}, {440.0f, 36.0f});
        CoverLabel(hint, "Tap anywhere to continue", 28.0f, kWhite, false);
        Pose(hint, anim,
             {{.state = "Entrance", .fromScale = 0.0f, .toScale = 0.0f},
              {.state = "Shown",
               .fromScale = 0.94f,
               .toScale = 1.06f,
               .ease = Ease::InOutSine,
               .pingPong = true}});
        root.SetActive(false);
    });
}

}  // namespace cf
