/*
 * Builds the flow screens and the settings overlay as templates, each a name with a builder that
 * fills a root object. A builder adds the canvas, animator and screen component first, then the
 * visible tree, and passes pointers to the parts back to the component. Controllers are built once
 * and shared, and pose keys follow them by state name. The flow screens end with their root
 * inactive; the settings overlay stays active and hides just the content of its panel. The
 * multiplier bar and its sweep events read one zone table, which keeps picture and value in step.
 */
#include "content/FlowScreenTemplates.h"

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "arena/PlayerReferenceRegistry.h"
#include "content/Palette.h"
#include "content/SortOrder.h"
#include "content/UiBuilder.h"
#include "platform/core/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/AnimatorController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiRect.h"
#include "screens/AnimatorPose.h"
#include "screens/ColorSlice.h"
#include "screens/ConstantCanvas.h"
#include "screens/FailGameCanvas.h"
#include "screens/PreGameCanvas.h"
#include "screens/SelectColorCanvas.h"
#include "screens/SettingsPanel.h"
#include "screens/SettingsToggle.h"
#include "screens/SuccessGameCanvas.h"
#include "screens/SuccessGameMultiplierController.h"

namespace cf {
namespace {

using Mode = AnimatorConditionMode;
using Param = AnimatorParameterType;

/// A label over the whole parent that never catches the pointer.
Text& CoverLabel(GameObject& parent, std::string text, float size, glm::vec4 color, bool bold) {
    // Stretched over the parent, so the text follows the parent's size without one of its own.
    GameObject& object = Child(parent, "Label");
    Stretch(object);
    return Label(object, std::move(text), size, color, bold);
}

/// A free-standing label placed like `Place`.
Text& PlacedLabel(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size, std::string text, float fontSize, glm::vec4 color, bool bold) {
    GameObject& object = Child(parent, std::move(name));
    Place(object, anchor, position, size);
    return Label(object, std::move(text), fontSize, color, bold);
}

// Returns the button without a handler; the caller subscribes to it. The radius is half the
// shorter side, so a 400 by 62 button gets round ends of 31.
Button& MakeButton(GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, glm::vec4 color, std::string text, float fontSize,
                   glm::vec4 textColor = kWhite) {
    GameObject& object = Child(parent, std::move(name));
    Place(object, anchor, position, size);
    Fill(object, color, std::min(size.x, size.y) * 0.5f, true);
    CoverLabel(object, std::move(text), fontSize, textColor, true);
    return object.AddComponent<Button>();
}

// The keys must use the state names of the controller that `source` plays. They are taken by
// value, so a shared list can be passed again and again.
void Pose(GameObject& object, Animator& source, std::vector<AnimatorPoseKey> keys) {
    AnimatorPose& pose = object.AddComponent<AnimatorPose>();
    pose.SetSource(&source);
    pose.SetKeys(std::move(keys));
}

// Moves the finished controller into shared const storage: animators on several objects can then
// use one copy and none can change it.
std::shared_ptr<const AnimatorController> Share(AnimatorController c) {
    return std::make_shared<const AnimatorController>(std::move(c));
}

/// A pop-in played each time the screen's object turns active.
std::shared_ptr<const AnimatorController> EntranceController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "ScreenEntrance";
        AnimatorLayer layer;
        // Entrance runs for 0.3 s and goes on to Shown by itself, with no parameter to set.
        layer.states = {{.name = "Entrance", .duration = 0.3f}, {.name = "Shown"}};
        layer.transitions = {{.from = "Entrance", .to = "Shown", .exitTime = 1.0f}};
        c.layers = {std::move(layer)};
        return Share(std::move(c));
    }();
    return controller;
}

// Belongs to EntranceController: its two keys name that controller's states. The card starts at 85
// % size, 40 units below its place.
const std::vector<AnimatorPoseKey>& CardPop() {
    static const std::vector<AnimatorPoseKey> keys = {
        {.state = "Entrance", .fromScale = 0.85f, .fromOffset = {0.0f, 40.0f}},
        {.state = "Shown"},
    };
    return keys;
}

// One controller serves the whole set of slices. Each slice has an animator of its own, so the
// bool "Selected" is still held per slice.
std::shared_ptr<const AnimatorController> ColorSliceController() {
    static const std::shared_ptr<const AnimatorController> controller =
        MakeBoolLoopController("ColorSlice", "Selected", 0.15f, "Selected", 1.2f);
    return controller;
}

// The bool is "Revive" and the looping state "Offer"; the pose on the revive button needs that
// state name.
std::shared_ptr<const AnimatorController> FailScreenController() {
    static const std::shared_ptr<const AnimatorController> controller =
        MakeBoolLoopController("FailGameCanvas", "Revive", 0.2f, "Offer", 0.9f);
    return controller;
}

// Opening and Closing can turn into each other midway, so a quick second press does not wait for
// the first move. No transition leads to Closed: it is just the starting state, and after the
// first use the panel rests in Closing until Active turns true again.
std::shared_ptr<const AnimatorController> SettingsPanelController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "SettingsPanel";
        c.parameters = {{.name = "Active", .type = Param::Bool}};
        AnimatorLayer layer;
        // OnPanelOpening is raised at time 0 of Opening, before any of the move has played. That
        // matters because the panel's content starts inactive and would otherwise miss the start
        // of its pop-in.
        layer.states = {
            {.name = "Closed"},
            {.name = "Opening",
             .duration = 0.18f,
             .events = {{.name = "OnPanelOpening", .normalizedTime = 0.0f}}},
            {.name = "Open"},
            {.name = "Closing",
             .duration = 0.15f,
             .events = {{.name = "OnExitAnimationCompleted"}}},
        };
        const AnimatorCondition open{.parameter = "Active"};
        const AnimatorCondition shut{.parameter = "Active", .mode = Mode::IfNot};
        layer.transitions = {
            {.from = "Closed", .to = "Opening", .conditions = {open}},
            {.from = "Opening", .to = "Closing", .conditions = {shut}},
            {.from = "Opening", .to = "Open", .exitTime = 1.0f},
            {.from = "Open", .to = "Closing", .conditions = {shut}},
            {.from = "Closing", .to = "Opening", .conditions = {open}},
        };
        c.layers = {std::move(layer)};
        return Share(std::move(c));
    }();
    return controller;
}

// A trigger starts one pop of 1.6 s, after which the badge hides by itself. Pop has no transition
// that reads the trigger, so a press during the pop does not restart it.
std::shared_ptr<const AnimatorController> NoAdBadgeController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "NoAdBadge";
        c.parameters = {{.name = "Trigger No Ad", .type = Param::Trigger}};
        AnimatorLayer layer;
        layer.states = {{.name = "Hidden"}, {.name = "Pop", .duration = 1.6f}};
        layer.transitions = {
            {.from = "Hidden", .to = "Pop", .conditions = {{.parameter = "Trigger No Ad"}}},
            {.from = "Pop", .to = "Hidden", .exitTime = 1.0f},
        };
        c.layers = {std::move(layer)};
        return Share(std::move(c));
    }();
    return controller;
}

// One field of the multiplier bar: the factor it gives and the colour it is drawn in.
struct Zone {
    int multiplier = 1;
    glm::vec4 color{1.0f};
};

// Left to right along the bar; the sweep runs over it and back.
const std::vector<Zone>& SweepZones() {
    // Both the bar and the sweep events are built from this list, so a zone added or moved here
    // changes both. Values may repeat: 2 and 3 each stand on either side of the 5.
    static const std::vector<Zone> zones = {{2, kSky}, {3, kGo}, {5, kGold}, {3, kGo}, {2, kSky}};
    return zones;
}

// The time for one pass out and back at speed 1. With five zones the needle needs 1 s one way, or
// 0.2 s per zone.
constexpr float kSweepSeconds = 2.0f;
// The distance from one zone to the next, gap included; five zones make the bar 440 units wide.
constexpr float kZoneWidth = 88.0f;

/// The colour numbers of the registry, 0 and on without a gap; the first gap ends the list.
std::vector<PlayerReferencePtr> NumberedColors(const PlayerReferenceRegistry& colors) {
    // The size of `out` is also the next number expected, so this relies on the entries coming in
    // ascending order. Entries -1, 0, 1, 3 give two colours: -1 is skipped without a message, 0
    // and 1 are taken, and 3 meets the expected 2, which logs an error and stops. A null reference
    // keeps its place in the list, so the position still equals the colour number.
    std::vector<PlayerReferencePtr> out;
    for (const auto& [index, reference] : colors.Entries()) {
        if (index < 0) {
            continue;
        }
        if (index != static_cast<int>(out.size())) {
            LogError("colour selection: the colour registry has colour " + std::to_string(index) +
                     " but no colour " + std::to_string(out.size()) + "; slices stop at colour " +
                     std::to_string(out.size()));
            break;
        }
        out.push_back(reference);
    }
    return out;
}

/// A settings row: the whole row toggles; the on and off pictures are the switch's track,
/// the knob follows the toggle.
SettingToggleView SettingRow(GameObject& panel, ConstantCanvas& overlay, std::string name,
                             std::string caption, const char* iconSprite, float y,
                             void (ConstantCanvas::*onChanged)(bool)) {
    // The toggle sits on the row itself, whose fill catches the pointer, while icon, tracks and
    // knobs are made not to.
    GameObject& row = Child(panel, std::move(name));
    Place(row, {0.5f, 0.0f}, {0.0f, y}, {320.0f, 64.0f});
    Fill(row, kCloud, 18.0f, true);
    Toggle& toggle = row.AddComponent<Toggle>();

    GameObject& icon = Child(row, "Icon");
    Place(icon, {0.0f, 0.5f}, {16.0f, 0.0f}, {34.0f, 34.0f}, {0.0f, 0.5f});
    Fill(icon, kWhite, 0.0f, false).sprite = iconSprite;
    GameObject& label = Child(row, "Caption");
    // The caption ends 60 + 150 = 210 units from the left and the track begins at 320 - 16 - 84 =
    // 220, which leaves 10 between them. A longer caption needs a smaller font or new widths.
    Place(label, {0.0f, 0.5f}, {60.0f, 0.0f}, {150.0f, 40.0f}, {0.0f, 0.5f});
    Label(label, std::move(caption), 28.0f, kInk, true).alignment = TextAlign::Left;

    // The on and off tracks share one place and size, so switching between them looks like a
    // change of colour. The caller gets both images in the returned view.
    auto track = [&row](const char* trackName, glm::vec4 color) -> Image& {
        GameObject& object = Child(row, trackName);
        Place(object, {1.0f, 0.5f}, {-16.0f, 0.0f}, {84.0f, 40.0f}, {1.0f, 0.5f});
        return Fill(object, color, 20.0f, false);
    };
    Image& onImage = track("OnPicture", kGo);
    Image& offImage = track("OffPicture", kSwitchOff);
    auto knob = [&row](const char* knobName, float x) -> GameObject& {
        GameObject& object = Child(row, knobName);
        Place(object, {1.0f, 0.5f}, {x, 0.0f}, {32.0f, 32.0f});
        Fill(object, kWhite, 16.0f, false);
        return object;
    };
    // The first graphic belongs to the on state, the second to the off state. The two knobs sit 44
    // units apart, so the switch seems to slide.
    toggle.SetGraphics(&knob("KnobOn", -40.0f), &knob("KnobOff", -84.0f));

    // The handler holds a reference to the overlay, and the subscription is handed to that same
    // overlay to keep. The member pointer decides which of its methods hears about this row.
    overlay.Keep(toggle.onValueChanged.Subscribe(
        [&overlay, onChanged](bool status) { (overlay.*onChanged)(status); }));
    return {&toggle, &onImage, &offImage};
}

}  // namespace

// Plays the entrance once, then loops Shown, which drives the pulse of the banner and the hint.
// The entrance and exit states raise an event so that code can act on them without timing them
// itself.
std::shared_ptr<const AnimatorController> MakeSuccessScreenController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "SuccessGameCanvas";
        // Active must start out true: the exit waits for it to be false and would otherwise be
        // taken as soon as the screen appears.
        c.parameters = {{.name = "Active", .type = Param::Bool, .defaultBool = true}};
        AnimatorLayer layer;
        layer.states = {
            {.name = "Entrance",
             .duration = kSuccessEntranceSeconds,
             .events = {{.name = "OnEntranceAnimationCompleted"}}},
            {.name = "Shown", .duration = 1.4f, .loop = true},
            {.name = "Exit", .duration = 0.25f, .events = {{.name = "OnExitAnimationCompleted"}}},
        };
        // The exit names no source state, so one entry covers leaving from the entrance as well as
        // from Shown.
        layer.transitions = {
            {.to = "Exit", .conditions = {{.parameter = "Active", .mode = Mode::IfNot}}},
            {.from = "Entrance", .to = "Shown", .exitTime = 1.0f},
        };
        c.layers = {std::move(layer)};
        return Share(std::move(c));
    }();
    return controller;
}

// A single looping state carries the needle over the bar and back. Its events are timed for a
// steady needle, so they agree with the pose on the needle just as long as that pose stays linear
// and ping-pong.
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
        // Way out: zone i is entered at 0.5 * i / n. For five zones that is 0, 0.1, 0.2, 0.3 and
        // 0.4, with the values 2, 3, 5, 3, 2. The event name carries the multiplier and not the
        // zone's position.
        for (std::size_t i = 0; i < zones.size(); ++i) {
            sweep.events.push_back(
                {.name = std::string(SuccessGameMultiplierController::kSetMultiplierEvent) +
                         std::to_string(zones[i].multiplier),
                 .normalizedTime = 0.5f * static_cast<float>(i) / n});
        }
        // Way back: i starts at 1 because the needle turns inside the last zone, which has already
        // reported. For five zones i = 1 to 4 gives zones 3, 2, 1, 0 at 0.6, 0.7, 0.8 and 0.9. The
        // first zone then stays current across the loop's end until 0.1 of the next pass.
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

Template MakeSelectColorCanvasTemplate(const PlayerReferenceRegistry& colors) {
    // The colours are read from the registry when the template is made and stored in the builder.
    // The builder therefore does not depend on the registry's lifetime, and colours registered
    // later do not show up.
    return Template("SelectColorCanvas", [players = NumberedColors(colors)](GameObject& root) {
        ScreenCanvas(root, sort_order::kFlowScreen);
        Animator& entrance = ScreenAnimator(root, EntranceController());
        SelectColorCanvas& screen = root.AddComponent<SelectColorCanvas>();

        Backdrop(root, "Backdrop", kDim, true);

        GameObject& card = Child(root, "Card");
        Place(card, {0.5f, 0.5f}, {0.0f, 20.0f}, {440.0f, 540.0f});
        Fill(card, kWhite, 36.0f, true);
        Pose(card, entrance, CardPop());

        Text& title = PlacedLabel(card, "Title", {0.5f, 0.0f}, {0.0f, 64.0f}, {400.0f, 56.0f},
                                  "Choose your color", 40.0f, kInk, true);
        screen.SetTitle(&title);
        PlacedLabel(card, "Subtitle", {0.5f, 0.0f}, {0.0f, 112.0f}, {400.0f, 32.0f},
                    "Your cubes, turrets and shots", 22.0f, kMutedInk, false);

        GameObject& grid = Child(card, "Slices");
        Place(grid, {0.5f, 0.5f}, {0.0f, -10.0f}, {400.0f, 240.0f});
        ToggleGroup& group = grid.AddComponent<ToggleGroup>();
        // With switching off forbidden, pressing the chosen slice again does not leave the group
        // without a choice.
        group.allowSwitchOff = false;

        const int count = static_cast<int>(players.size());
        // At most four columns, and at least one so that an empty list cannot cause a division by
        // zero below. Rows are rounded up: six colours give 4 columns and (6 + 3) / 4 = 2 rows.
        const int columns = std::max(1, std::min(count, 4));
        const int rows = (count + columns - 1) / std::max(1, columns);
        constexpr float kSlice = 80.0f;
        constexpr float kPitch = 98.0f;
        std::vector<ColorSlice*> slices;
        for (int i = 0; i < count; ++i) {
            const int column = i % columns;
            const int row = i / columns;
            // A row is centred by its own number of slices, so a short last row sits in the
            // middle. With six colours the first row has x = -147, -49, 49, 147 and the second
            // -49, 49; the rows lie at y = -49 and 49. Two rows take 178 of the grid's 240 units,
            // three would take 276.
            const int inRow = std::min(columns, count - row * columns);
            const glm::vec2 at{(static_cast<float>(column) - 0.5f * (inRow - 1)) * kPitch,
                               (static_cast<float>(row) - 0.5f * (rows - 1)) * kPitch};
            GameObject& object = Child(grid, "ColorSlice" + std::to_string(i));
            Place(object, {0.5f, 0.5f}, at, {kSlice, kSlice});
            const PlayerReferencePtr& player = players[static_cast<std::size_t>(i)];
            // A colour without a reference still gets its slice, in grey, so the slices after it
            // keep their numbers.
            Fill(object, player != nullptr ? player->UIColor() : kSwitchOff, kSlice * 0.5f, true);
            Toggle& toggle = object.AddComponent<Toggle>();
            toggle.SetGroup(&group);
            GameObject& check = Child(object, "Check");
            Place(check, {0.5f, 0.5f}, {0.0f, 0.0f}, {28.0f, 28.0f});
            Fill(check, kWhite, 14.0f, false);
            // The check mark is the on graphic; there is none for off.
            toggle.SetGraphics(&check, nullptr);

            Animator& highlight = ScreenAnimator(object, ColorSliceController());
            ColorSlice& slice = object.AddComponent<ColorSlice>();
            slice.SetToggle(&toggle);
            slice.SetPlayer(player);
            slice.SetAnim(&highlight);
            // Idle begins at 1.15, inside the range of the selected pulse (1.12 to 1.22), so a
            // slice that loses the choice shrinks back from about the size it had.
            Pose(object, highlight,
                 {{.state = "Idle", .fromScale = 1.15f},
                  {.state = "Selected",
                   .fromScale = 1.12f,
                   .toScale = 1.22f,
                   .ease = Ease::InOutSine,
                   .pingPong = true}});
            slices.push_back(&slice);

            // The handler reaches the slice through a Ref and skips it if it is gone. The slice is
            // updated before Refresh, so the screen sees the new state. Picking another colour
            // changes two toggles, the old one and the new one, and their handlers each refresh
            // the screen.
            Ref<ColorSlice> sliceRef(&slice);
            screen.Keep(toggle.onValueChanged.Subscribe([sliceRef, &screen](bool on) {
                if (ColorSlice* s = sliceRef.Get()) {
                    s->SetActive(on);
                }
                screen.Refresh();
            }));
        }
        // Handed over once the loop is done, in the order of the colour numbers.
        screen.SetSlices(slices);

        // Anchored to the card's bottom edge, with its centre 76 units above it.
        Button& confirm = MakeButton(card, "ConfirmColor", {0.5f, 1.0f}, {0.0f, -76.0f},
                                     {300.0f, 84.0f}, kGo, "CONFIRM", 36.0f);
        CallOnClick(confirm, screen, &SelectColorCanvas::OnConfirmPressed);
        root.SetActive(false);
    });
}

Template MakeSuccessGameCanvasTemplate() {
    return Template("SuccessGameCanvas", [](GameObject& root) {
        ScreenCanvas(root, sort_order::kFlowScreen);
        Animator& anim = ScreenAnimator(root, MakeSuccessScreenController());
        SuccessGameCanvas& screen = root.AddComponent<SuccessGameCanvas>();
        screen.SetAnim(&anim);

        // Nothing but the button catches the pointer: a tap anywhere else continues.
        Backdrop(root, "Backdrop", kLightDim, false);

        // A wrapper for everything but the backdrop: entrance and exit scale and move its children
        // as one, while the dimming stays in place.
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
        Fill(ribbon, kGold, 30.0f, false);
        CoverLabel(ribbon, "LEVEL COMPLETE!", 42.0f, kWhite, true);
        // There is a key for Shown alone, so during entrance and exit the banner moves with the
        // content and nothing else. At 1.04 its lower edge reaches 47.8 units below its centre, to
        // about y = -102, still above the reward's upper edge at -88.
        Pose(ribbon, anim,
             {{.state = "Shown",
               .fromScale = 1.0f,
               .toScale = 1.04f,
               .ease = Ease::InOutSine,
               .pingPong = true}});

        GameObject& reward = Child(content, "RewardValue");
        Place(reward, {0.5f, 0.5f}, {0.0f, -60.0f}, {300.0f, 56.0f});
        Fill(reward, kInk, 28.0f, false);
        screen.SetRewardText(&CoverLabel(reward, "+0", 40.0f, kGold, true));
        PlacedLabel(content, "Reward", {0.5f, 0.5f}, {0.0f, -10.0f}, {400.0f, 36.0f},
                    "Stop the needle to multiply it", 24.0f, kWhite, true);
        // The same table that times the sweep events, so the zones drawn here are the ones the
        // needle reports.
        const std::vector<Zone>& zones = SweepZones();
        const float barWidth = kZoneWidth * static_cast<float>(zones.size());
        GameObject& bar = Child(content, "MultiplierBar");
        Place(bar, {0.5f, 0.5f}, {0.0f, 50.0f}, {barWidth, 72.0f});
        std::vector<MultiplierZone> zoneParts;
        for (std::size_t i = 0; i < zones.size(); ++i) {
            GameObject& zone = Child(bar, "Zone" + std::to_string(i));
            // Zone centres lie half a zone in: 44 units from the bar's left edge for the first,
            // 396 for the fifth. The width is 6 less than the pitch, which leaves the gaps.
            UiRect& rect =
                Place(zone, {0.0f, 0.5f}, {kZoneWidth * (static_cast<float>(i) + 0.5f), 0.0f},
                      {kZoneWidth - 6.0f, 64.0f});
            Fill(zone, zones[i].color, 14.0f, false);
            // A white frame around the chosen zone; the zone's own colour stays readable.
            GameObject& lit = Child(zone, "Chosen");
            // The frame is 94 by 80 around an inner field of 82 by 64, a border of 6 at the sides
            // and 8 above and below. The 6 units just fill the gap to the neighbouring zone. As
            // the frame covers the zone, the inner field repeats its colour and text.
            Place(lit, {0.5f, 0.5f}, {0.0f, 0.0f}, {kZoneWidth + 6.0f, 80.0f});
            Image& frame = Fill(lit, kWhite, 18.0f, false);
            GameObject& inner = Child(lit, "Inner");
            Place(inner, {0.5f, 0.5f}, {0.0f, 0.0f}, {kZoneWidth - 6.0f, 64.0f});
            Fill(inner, zones[i].color, 14.0f, false);
            CoverLabel(inner, "x" + std::to_string(zones[i].multiplier), 34.0f, kWhite, true);
            // Switched off, so the bar starts with no zone marked.
            lit.SetActive(false);
            CoverLabel(zone, "x" + std::to_string(zones[i].multiplier), 30.0f, kWhite, true);
            // The rectangle goes along with the multiplier because the value does not identify a
            // zone: 2 and 3 occur twice.
            zoneParts.push_back({zones[i].multiplier, Ref<UiRect>(&rect), Ref<Image>(&frame)});
        }
        GameObject& needle = Child(bar, "MultiplierNeedle");
        UiRect& needleRect = Place(needle, {0.5f, 0.5f}, {0.0f, 0.0f}, {14.0f, 96.0f});
        screen.SetZones(std::move(zoneParts), &needleRect);
        Fill(needle, kInk, 7.0f, false);
        // The needle has its own animator, apart from the one on the root, so the speed of the
        // sweep can change without slowing the screen's other motion.
        Animator& sweep = ScreenAnimator(needle, MakeMultiplierSweepController());
        SuccessGameMultiplierController& multiplier =
            needle.AddComponent<SuccessGameMultiplierController>();
        multiplier.SetAnim(&sweep);
        // The needle is anchored at the bar's centre, so offsets of -220 and 220 are the two ends.
        // This matches the events: at 0.1 of the pass it has done a fifth of the way and stands at
        // -220 + 88 = -132, the border between the first two zones. Another ease or width would
        // make the reported value differ from the zone under the needle.
        Pose(needle, sweep,
             {{.state = "Sweep",
               .fromOffset = {-0.5f * barWidth, 0.0f},
               .toOffset = {0.5f * barWidth, 0.0f},
               .ease = Ease::Linear,
               .pingPong = true}});
        screen.SetMultiplierController(&multiplier);

        Button& stop = MakeButton(content, "MultiplierStopButton", {0.5f, 0.5f}, {0.0f, 170.0f},
                                  {300.0f, 84.0f}, kCoral, "STOP!", 36.0f);
        CallOnClick(stop, screen, &SuccessGameCanvas::OnStopPressed);

        GameObject& hint = Child(content, "ContinueHint");
        Place(hint, {0.5f, 0.5f}, {0.0f, 300.0f}, {460.0f, 40.0f});
        CoverLabel(hint, "Tap anywhere to continue", 28.0f, kWhite, false);
        // Scale 0 throughout Entrance keeps the hint unseen until Shown, when it starts to pulse
        // around its normal size.
        Pose(hint, anim,
             {{.state = "Entrance", .fromScale = 0.0f, .toScale = 0.0f},
              {.state = "Shown",
               .fromScale = 0.94f,
               .toScale = 1.06f,
               .ease = Ease::InOutSine,
               .pingPong = true}});
        // The tree is complete and wired before it is switched off, so whoever activates the
        // screen finds it ready.
        root.SetActive(false);
    });
}

Template MakeFailGameCanvasTemplate() {
    return Template("FailGameCanvas", [](GameObject& root) {
        ScreenCanvas(root, sort_order::kFlowScreen);
        Animator& anim = ScreenAnimator(root, FailScreenController());
        FailGameCanvas& screen = root.AddComponent<FailGameCanvas>();
        screen.SetAnim(&anim);

        // Catches the pointer, unlike the backdrop of the success screen: here a choice has to be
        // made with one of the two buttons.
        Backdrop(root, "Backdrop", kDim, true);

        GameObject& card = Child(root, "Card");
        Place(card, {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 480.0f});
        Fill(card, kWhite, 36.0f, true);
        PlacedLabel(card, "Title", {0.5f, 0.0f}, {0.0f, 64.0f}, {400.0f, 56.0f}, "So close!", 44.0f,
                    kCoral, true);
        PlacedLabel(card, "Subtitle", {0.5f, 0.0f}, {0.0f, 116.0f}, {400.0f, 32.0f},
                    "Revive and keep painting?", 24.0f, kMutedInk, false);

        GameObject& track = Child(card, "ReviveTimer");
        Place(track, {0.5f, 0.0f}, {0.0f, 186.0f}, {340.0f, 28.0f});
        Fill(track, kCloud, 14.0f, false);
        GameObject& fill = Child(track, "Fill");
        // The bar takes the track's size, and the fill amount decides how much of it shows.
        // Changing the track is enough to resize both.
        Stretch(fill);
        Image& bar = Fill(fill, kGold, 14.0f, false);
        bar.fillDirection = FillDirection::Horizontal;
        bar.SetFillAmount(0.0f);
        screen.SetFillBarRevive(&bar);

        Button& revive = MakeButton(card, "ReviveButton", {0.5f, 0.0f}, {0.0f, 290.0f},
                                    {300.0f, 84.0f}, kGo, "REVIVE", 36.0f);
        // The pose sits on the button object, so its caption grows with it. Idle has a key as
        // well, which gives the button a defined rest size outside the offer.
        Pose(revive.GetGameObject(), anim,
             {{.state = "Idle"},
              {.state = "Offer",
               .fromScale = 1.0f,
               .toScale = 1.08f,
               .ease = Ease::InOutSine,
               .pingPong = true}});
        Button& decline = MakeButton(card, "NoThanksButton", {0.5f, 0.0f}, {0.0f, 400.0f},
                                     {240.0f, 56.0f}, kClear, "No thanks", 26.0f, kMutedInk);
        // The buttons talk to the screen alone; what follows a revive or a refusal is decided
        // there.
        CallOnClick(revive, screen, &FailGameCanvas::OnReviveCompleted);
        CallOnClick(decline, screen, &FailGameCanvas::OnNoThanksPressed);
        root.SetActive(false);
    });
}

Template MakePreGameCanvasTemplate() {
    return Template("PreGameCanvas", [](GameObject& root) {
        ScreenCanvas(root, sort_order::kFlowScreen);
        Animator& entrance = ScreenAnimator(root, EntranceController());
        PreGameCanvas& screen = root.AddComponent<PreGameCanvas>();
        // The backdrop catches taps, so nothing behind the screen reacts before the level starts.
        Backdrop(root, "Backdrop", kLightDim, true);

        GameObject& card = Child(root, "Card");
        Place(card, {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 600.0f});
        Fill(card, kWhite, 36.0f, true);
        Pose(card, entrance, CardPop());
        PlacedLabel(card, "Title", {0.5f, 0.0f}, {0.0f, 62.0f}, {400.0f, 60.0f}, "Ready?", 52.0f,
                    kInk, true);
        PlacedLabel(card, "Hint", {0.5f, 0.0f}, {0.0f, 118.0f}, {400.0f, 32.0f},
                    "Paint the arena in your color!", 24.0f, kMutedInk, false);
        Text& cash = PlacedLabel(card, "Cash", {0.5f, 0.0f}, {0.0f, 170.0f}, {400.0f, 36.0f},
                                 "Cash: 0", 28.0f, kInk, true);
        PlacedLabel(card, "BoostsTitle", {0.5f, 0.0f}, {0.0f, 214.0f}, {400.0f, 30.0f},
                    "Boosts for this level", 22.0f, kMutedInk, false);
        std::vector<PreGameOfferView> views;
        for (int i = 0; i < kPreGameBoostSlots; ++i) {
            // Rows are 74 units apart and 62 high. Three of them end at 262 + 148 + 31 = 441, just
            // above the message line that begins at 445, so more slots need a new layout of the
            // card.
            Button& boost = MakeButton(card, "BoostButton" + std::to_string(i), {0.5f, 0.0f},
                                       {0.0f, 262.0f + 74.0f * static_cast<float>(i)},
                                       {400.0f, 62.0f}, kSky, "", 24.0f);
            // The slot number is captured by value, so each handler keeps its own; by reference it
            // would dangle once the loop has ended.
            screen.Keep(boost.onClick.Subscribe([&screen, i] { screen.OnBoostPressed(i); }));
            // MakeButton returns the button without its caption, so the text is looked up among
            // the children. It is made empty and left for the screen to fill; views are stored in
            // slot order.
            views.push_back({&boost, boost.GetGameObject().GetComponentInChildren<Text>()});
        }
        Text& message = PlacedLabel(card, "Message", {0.5f, 1.0f}, {0.0f, -140.0f}, {420.0f, 30.0f},
                                    "", 20.0f, kCoral, false);
        // Comes after the loop and the message label because it hands them over together.
        screen.SetViews(std::move(views), &message, &cash);
        Button& play = MakeButton(card, "PlayButton", {0.5f, 1.0f}, {0.0f, -70.0f}, {300.0f, 84.0f},
                                  kGo, "PLAY", 40.0f);
        CallOnClick(play, screen, &PreGameCanvas::OnPlayPressed);
        root.SetActive(false);
    });
}

Template MakeSettingsOverlayTemplate() {
    return Template("ConstantCanvas", [](GameObject& root) {
        ScreenCanvas(root, sort_order::kSettingsOverlay);
        ConstantCanvas& overlay = root.AddComponent<ConstantCanvas>();

        // Top left, clear of the HUD's territory bar and meter.
        GameObject& buttonObject = Child(root, "SettingsButton");
        Place(buttonObject, {0.0f, 0.0f}, {16.0f, 96.0f}, {60.0f, 60.0f}, {0.0f, 0.0f});
        Fill(buttonObject, {1.0f, 1.0f, 1.0f, 0.92f}, 18.0f, true);
        // Three bars at -12, 0 and 12 around the centre draw the menu icon; they do not catch the
        // pointer, so the button beneath gets the press.
        for (int i = 0; i < 3; ++i) {
            GameObject& line = Child(buttonObject, "Line" + std::to_string(i));
            Place(line, {0.5f, 0.5f}, {0.0f, -12.0f + 12.0f * static_cast<float>(i)},
                  {30.0f, 5.0f});
            Fill(line, kInk, 2.5f, false);
        }
        Button& settingsButton = buttonObject.AddComponent<Button>();
        SettingsToggle& settings = buttonObject.AddComponent<SettingsToggle>();

        GameObject& panel = Child(root, "SettingsPanel");
        // The button ends 96 + 60 = 156 units down, so the panel opens 12 below it on the same
        // left edge.
        Place(panel, {0.0f, 0.0f}, {16.0f, 168.0f}, {360.0f, 600.0f}, {0.0f, 0.0f});
        // The animator sits on the panel, which stays active, and not on the content, which is
        // switched off while closed. That way it can still answer when Active turns true.
        Animator& panelAnim = ScreenAnimator(panel, SettingsPanelController());
        settings.SetAnim(&panelAnim);
        CallOnClick(settingsButton, settings, &SettingsToggle::ToggleSettings);

        GameObject& content = Child(panel, "Content");
        UiRect& contentRect = Stretch(content);
        // Scaling works from the pivot, so with the upper left corner as pivot the content grows
        // out of the corner next to the settings button.
        contentRect.pivot = {0.0f, 0.0f};
        Fill(content, kWhite, 28.0f, true);
        // Closed needs no key because the content is inactive at the start. The closing move is
        // set to end at 0.85.
        Pose(content, panelAnim,
             {{.state = "Opening", .fromScale = 0.85f, .fromOffset = {0.0f, -12.0f}},
              {.state = "Open"},
              {.state = "Closing", .toScale = 0.85f, .ease = Ease::InCubic}});
        panel.AddComponent<SettingsPanel>().SetContent(&content);

        PlacedLabel(content, "Title", {0.5f, 0.0f}, {0.0f, 42.0f}, {320.0f, 44.0f}, "Settings",
                    34.0f, kInk, true);
        // The three rows follow at steps of 76 units, 12 more than their height. Each row gets its
        // own handler on the overlay, and the view it returns goes to the matching setter.
        overlay.SetHapticView(SettingRow(content, overlay, "HapticToggle", "Vibration", "Vibration",
                                         110.0f, &ConstantCanvas::OnHapticToggleChanged));
        overlay.SetVolumeView(SettingRow(content, overlay, "VolumeToggle", "Sound", "Sound", 186.0f,
                                         &ConstantCanvas::OnVolumeToggleChanged));
        overlay.SetMusicView(SettingRow(content, overlay, "MusicToggle", "Music", "Music", 262.0f,
                                        &ConstantCanvas::OnMusicToggleChanged));
        Button& changeColor = MakeButton(content, "ChangeColorButton", {0.5f, 0.0f}, {0.0f, 346.0f},
                                         {320.0f, 64.0f}, kSky, "Change Color", 28.0f);
        CallOnClick(changeColor, overlay, &ConstantCanvas::OnChangeColorPressed);
        overlay.SetSettingsToggle(&settings);
        // Shown only between levels, where the level wiring allows it.
        Button& worldMap = MakeButton(content, "WorldMapButton", {0.5f, 0.0f}, {0.0f, 426.0f},
                                      {320.0f, 64.0f}, kGo, "World Map", 28.0f);
        CallOnClick(worldMap, overlay, &ConstantCanvas::OnWorldMapPressed);
        // Hidden by default, with its place in the layout left free, so showing it does not move
        // the buttons around it.
        worldMap.GetGameObject().SetActive(false);
        overlay.SetWorldMapButton(&worldMap);
        Button& noAds = MakeButton(content, "NoAdsButton", {0.5f, 0.0f}, {-110.0f, 506.0f},
                                   {100.0f, 40.0f}, kGold, "No Ads", 20.0f);
        CallOnClick(noAds, overlay, &ConstantCanvas::TriggerNoAD);
        Button& terms = MakeButton(content, "TermsButton", {0.5f, 0.0f}, {10.0f, 506.0f},
                                   {100.0f, 40.0f}, kClear, "Terms", 20.0f, kMutedInk);
        // Terms and privacy go to the SettingsToggle, while the panel's other buttons call the
        // overlay.
        CallOnClick(terms, settings, &SettingsToggle::OpenTermsOfService);
        Button& privacy = MakeButton(content, "PrivacyButton", {0.5f, 0.0f}, {120.0f, 506.0f},
                                     {100.0f, 40.0f}, kClear, "Privacy", 20.0f, kMutedInk);
        CallOnClick(privacy, settings, &SettingsToggle::OpenPrivacyPolicy);

        // Under the button that pops it, in the panel: over the HUD it hid the captions.
        GameObject& badge = Child(content, "NoAdBadge");
        Place(badge, {0.5f, 0.0f}, {-110.0f, 562.0f}, {110.0f, 36.0f});
        // Hidden until its animation first runs, not drawn whole for a frame.
        badge.GetTransform().SetLocalScale(glm::vec3(0.0f));
        Fill(badge, kGold, 18.0f, false);
        CoverLabel(badge, "NO ADS!", 22.0f, kWhite, true);
        // The badge has its own animator, so its pop runs independently of the panel's opening and
        // closing.
        Animator& badgeAnim = ScreenAnimator(badge, NoAdBadgeController());
        overlay.SetNoAdAnimation(&badgeAnim);
        // Ping-pong over the 1.6 s of Pop brings the badge to its peak of 1.1 after 0.8 s and back
        // to 0, which is also the Hidden scale, so it ends without a cut. At the peak it spans
        // about 542 to 582 units down, below the buttons and inside the 600-unit panel.
        Pose(badge, badgeAnim,
             {{.state = "Hidden", .fromScale = 0.0f, .toScale = 0.0f},
              {.state = "Pop", .fromScale = 0.0f, .toScale = 1.1f, .pingPong = true}});
        // Just the content is switched off: the root has to stay active, or the settings button
        // would vanish with the panel.
        content.SetActive(false);
    });
}

}  // namespace cf
