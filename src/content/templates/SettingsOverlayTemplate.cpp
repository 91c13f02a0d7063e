#include "content/templates/FlowScreenTemplates.h"

#include <string>
#include <utility>

#include "content/templates/FlowScreenParts.h"
#include "content/templates/Palette.h"
#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"
#include "platform/core/Platform.h"
#include "platform/scene/Animator.h"
#include "platform/scene/AnimatorController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"
#include "screens/ConstantCanvas.h"
#include "screens/SettingsPanel.h"
#include "screens/SettingsToggle.h"

namespace cf {

namespace {

using Mode = AnimatorConditionMode;
using Param = AnimatorParameterType;

std::shared_ptr<const AnimatorController> SettingsPanelController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "SettingsPanel";
        c.parameters = {{.name = "Active", .type = Param::Bool}};
        AnimatorLayer layer;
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

/// A settings row: the whole row toggles; the on and off pictures are the switch's track,
/// the knob follows the toggle.
SettingToggleView SettingRow(GameObject& panel, ConstantCanvas& overlay, std::string name,
                             std::string caption, const char* iconSprite, float y,
                             void (ConstantCanvas::*onChanged)(bool)) {
    GameObject& row = Child(panel, std::move(name));
    Place(row, {0.5f, 0.0f}, {0.0f, y}, {320.0f, 64.0f});
    Fill(row, kCloud, 18.0f, true);
    Toggle& toggle = row.AddComponent<Toggle>();

    GameObject& icon = Child(row, "Icon");
    Place(icon, {0.0f, 0.5f}, {16.0f, 0.0f}, {34.0f, 34.0f}, {0.0f, 0.5f});
    Fill(icon, kWhite, 0.0f, false).sprite = iconSprite;
    GameObject& label = Child(row, "Caption");
    Place(label, {0.0f, 0.5f}, {60.0f, 0.0f}, {150.0f, 40.0f}, {0.0f, 0.5f});
    Label(label, std::move(caption), 28.0f, kInk, true).alignment = TextAlign::Left;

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
    toggle.SetGraphics(&knob("KnobOn", -40.0f), &knob("KnobOff", -84.0f));

    overlay.Keep(toggle.onValueChanged.Subscribe(
        [&overlay, onChanged](bool status) { (overlay.*onChanged)(status); }));
    return {&toggle, &onImage, &offImage};
}

}  // namespace

Template MakeSettingsOverlayTemplate() {
    return Template("ConstantCanvas", [](GameObject& root) {
        ScreenCanvas(root, sort_order::kSettingsOverlay);
        ConstantCanvas& overlay = root.AddComponent<ConstantCanvas>();

        // Top left, clear of the HUD's territory bar and meter.
        GameObject& buttonObject = Child(root, "SettingsButton");
        Place(buttonObject, {0.0f, 0.0f}, {16.0f, 96.0f}, {60.0f, 60.0f}, {0.0f, 0.0f});
        // Landscape's HUD rows keep to the middle, leaving the corner of the box free; the box's
        // corner, not the screen's, so an ultrawide screen keeps it near the HUD.
        PlaceWide(buttonObject, {0.5f, 0.0f}, {16.0f - 0.5f * kLandscapeBox.x, 16.0f},
                  {60.0f, 60.0f}, {0.0f, 0.0f});
        Fill(buttonObject, {1.0f, 1.0f, 1.0f, 0.92f}, 18.0f, true);
        for (int i = 0; i < 3; ++i) {
            GameObject& line = Child(buttonObject, "Line" + std::to_string(i));
            Place(line, {0.5f, 0.5f}, {0.0f, -12.0f + 12.0f * static_cast<float>(i)},
                  {30.0f, 5.0f});
            Fill(line, kInk, 2.5f, false);
        }
        Button& settingsButton = buttonObject.AddComponent<Button>();
        SettingsToggle& settings = buttonObject.AddComponent<SettingsToggle>();

        GameObject& panel = Child(root, "SettingsPanel");
        // Ends above the colour screen's CONFIRM and the pre-game screen's Play.
        Place(panel, {0.0f, 0.0f}, {16.0f, 168.0f}, {360.0f, 488.0f}, {0.0f, 0.0f});
        // Landscape has no room below the button: the panel opens over it, at the left of the
        // screens' main buttons, which keep to the middle.
        PlaceWide(panel, {0.5f, 0.0f}, {8.0f - 0.5f * kLandscapeBox.x, 8.0f}, {360.0f, 488.0f},
                  {0.0f, 0.0f});
        Animator& panelAnim = ScreenAnimator(panel, SettingsPanelController());
        settings.SetAnim(&panelAnim);
        CallOnClick(settingsButton, settings, &SettingsToggle::ToggleSettings);

        GameObject& content = Child(panel, "Content");
        UiRect& contentRect = Stretch(content);
        contentRect.pivot = {0.0f, 0.0f};
        Fill(content, kWhite, 28.0f, true);
        Pose(content, panelAnim,
             {{.state = "Opening", .fromScale = 0.85f, .fromOffset = {0.0f, -12.0f}},
              {.state = "Open"},
              {.state = "Closing", .toScale = 0.85f, .ease = Ease::InCubic}});
        panel.AddComponent<SettingsPanel>().SetContent(&content);

        PlacedLabel(content, "Title", {0.0f, 0.0f}, {130.0f, 38.0f}, {220.0f, 44.0f}, "Settings",
                    34.0f, kInk, true);
        Button& close = MakeButton(content, "SettingsCloseButton", {1.0f, 0.0f}, {-38.0f, 38.0f},
                                   {52.0f, 52.0f}, kCloud, "X", 28.0f, kInk);
        CallOnClick(close, settings, &SettingsToggle::ToggleSettings);
        overlay.SetHapticView(SettingRow(content, overlay, "HapticToggle", "Vibration", "Vibration",
                                         100.0f, &ConstantCanvas::OnHapticToggleChanged));
        overlay.SetVolumeView(SettingRow(content, overlay, "VolumeToggle", "Sound", "Sound", 164.0f,
                                         &ConstantCanvas::OnVolumeToggleChanged));
        overlay.SetMusicView(SettingRow(content, overlay, "MusicToggle", "Music", "Music", 228.0f,
                                        &ConstantCanvas::OnMusicToggleChanged));
        Button& changeColor = MakeButton(content, "ChangeColorButton", {0.5f, 0.0f}, {0.0f, 300.0f},
                                         {320.0f, 60.0f}, kSky, "Change Color", 28.0f);
        CallOnClick(changeColor, overlay, &ConstantCanvas::OnChangeColorPressed);
        overlay.SetSettingsToggle(&settings);
        // Shown only between levels, where the level wiring allows it.
        Button& worldMap = MakeButton(content, "WorldMapButton", {0.5f, 0.0f}, {0.0f, 368.0f},
                                      {320.0f, 60.0f}, kGo, "World Map", 28.0f);
        CallOnClick(worldMap, overlay, &ConstantCanvas::OnWorldMapPressed);
        worldMap.GetGameObject().SetActive(false);
        overlay.SetWorldMapButton(&worldMap);
        Button& noAds = MakeButton(content, "NoAdsButton", {0.5f, 0.0f}, {-110.0f, 428.0f},
                                   {100.0f, 40.0f}, kGold, "No Ads", 20.0f);
        CallOnClick(noAds, overlay, &ConstantCanvas::TriggerNoAD);
        Button& terms = MakeButton(content, "TermsButton", {0.5f, 0.0f}, {10.0f, 428.0f},
                                   {100.0f, 40.0f}, kClear, "Terms", 20.0f, kMutedInk);
        CallOnClick(terms, settings, &SettingsToggle::OpenTermsOfService);
        Button& privacy = MakeButton(content, "PrivacyButton", {0.5f, 0.0f}, {120.0f, 428.0f},
                                     {100.0f, 40.0f}, kClear, "Privacy", 20.0f, kMutedInk);
        CallOnClick(privacy, settings, &SettingsToggle::OpenPrivacyPolicy);

        // Under the button that pops it, in the panel: over the HUD it hid the captions.
        GameObject& badge = Child(content, "NoAdBadge");
        Place(badge, {0.5f, 0.0f}, {-110.0f, 468.0f}, {110.0f, 36.0f});
        // Hidden until its animation first runs, not drawn whole for a frame.
        badge.GetTransform().SetLocalScale(glm::vec3(0.0f));
        Fill(badge, kGold, 18.0f, false);
        CoverLabel(badge, "NO ADS!", 22.0f, kWhite, true);
        Animator& badgeAnim = ScreenAnimator(badge, NoAdBadgeController());
        overlay.SetNoAdAnimation(&badgeAnim);
        Pose(badge, badgeAnim,
             {{.state = "Hidden", .fromScale = 0.0f, .toScale = 0.0f},
              {.state = "Pop", .fromScale = 0.0f, .toScale = 1.1f, .pingPong = true}});
        // A page has no store documents to open and no advertisements to remove.
        if (kRunsInBrowser) {
            for (Button* dead : {&noAds, &terms, &privacy}) {
                dead->GetGameObject().SetActive(false);
            }
            badge.SetActive(false);
        }
        content.SetActive(false);
    });
}

}  // namespace cf
