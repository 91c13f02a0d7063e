#include "content/templates/FlowScreenTemplates.h"

#include <algorithm>
#include <string>
#include <vector>

#include "arena/PlayerReferenceRegistry.h"
#include "content/templates/FlowScreenParts.h"
#include "content/templates/Palette.h"
#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"
#include "platform/core/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "screens/ColorSlice.h"
#include "screens/SelectColorCanvas.h"

namespace cf {

namespace {

std::shared_ptr<const AnimatorController> ColorSliceController() {
    static const std::shared_ptr<const AnimatorController> controller =
        MakeBoolLoopController("ColorSlice", "Selected", 0.15f, "Selected", 1.2f);
    return controller;
}

/// The colour numbers of the registry, 0 and on without a gap; the first gap ends the list.
std::vector<PlayerReferencePtr> NumberedColors(const PlayerReferenceRegistry& colors) {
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

}  // namespace

Template MakeSelectColorCanvasTemplate(const PlayerReferenceRegistry& colors) {
    return Template("SelectColorCanvas", [players = NumberedColors(colors)](GameObject& root) {
        ScreenCanvas(root, sort_order::kFlowScreen);
        Animator& entrance = ScreenAnimator(root, EntranceController());
        SelectColorCanvas& screen = root.AddComponent<SelectColorCanvas>();

        Backdrop(root, "Backdrop", kDim, true);

        GameObject& card = Child(root, "Card");
        Place(card, {0.5f, 0.5f}, {0.0f, 20.0f}, {440.0f, 540.0f});
        PlaceWide(card, {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 500.0f});
        Fill(card, kWhite, 36.0f, true);
        Pose(card, entrance, CardPop());

        Text& title = PlacedLabel(card, "Title", {0.5f, 0.0f}, {0.0f, 64.0f}, {400.0f, 56.0f},
                                  "Choose your color", 40.0f, kInk, true);
        PlaceWide(title.GetGameObject(), {0.5f, 0.0f}, {0.0f, 52.0f}, {400.0f, 56.0f});
        screen.SetTitle(&title);
        Text& subtitle =
            PlacedLabel(card, "Subtitle", {0.5f, 0.0f}, {0.0f, 112.0f}, {400.0f, 32.0f},
                        "Your cubes, turrets and shots", 22.0f, kMutedInk, false);
        PlaceWide(subtitle.GetGameObject(), {0.5f, 0.0f}, {0.0f, 96.0f}, {400.0f, 32.0f});

        GameObject& grid = Child(card, "Slices");
        Place(grid, {0.5f, 0.5f}, {0.0f, -10.0f}, {400.0f, 240.0f});
        ToggleGroup& group = grid.AddComponent<ToggleGroup>();
        group.allowSwitchOff = false;

        const int count = static_cast<int>(players.size());
        const int columns = std::max(1, std::min(count, 4));
        const int rows = (count + columns - 1) / std::max(1, columns);
        constexpr float kSlice = 80.0f;
        constexpr float kPitch = 98.0f;
        std::vector<ColorSlice*> slices;
        for (int i = 0; i < count; ++i) {
            const int column = i % columns;
            const int row = i / columns;
            const int inRow = std::min(columns, count - row * columns);
            const glm::vec2 at{(static_cast<float>(column) - 0.5f * (inRow - 1)) * kPitch,
                               (static_cast<float>(row) - 0.5f * (rows - 1)) * kPitch};
            GameObject& object = Child(grid, "ColorSlice" + std::to_string(i));
            Place(object, {0.5f, 0.5f}, at, {kSlice, kSlice});
            const PlayerReferencePtr& player = players[static_cast<std::size_t>(i)];
            Fill(object, player != nullptr ? player->UIColor() : kSwitchOff, kSlice * 0.5f, true);
            Toggle& toggle = object.AddComponent<Toggle>();
            toggle.SetGroup(&group);
            GameObject& check = Child(object, "Check");
            Place(check, {0.5f, 0.5f}, {0.0f, 0.0f}, {28.0f, 28.0f});
            Fill(check, kWhite, 14.0f, false);
            toggle.SetGraphics(&check, nullptr);

            Animator& highlight = ScreenAnimator(object, ColorSliceController());
            ColorSlice& slice = object.AddComponent<ColorSlice>();
            slice.SetToggle(&toggle);
            slice.SetPlayer(player);
            slice.SetAnim(&highlight);
            Pose(object, highlight,
                 {{.state = "Idle", .fromScale = 1.15f},
                  {.state = "Selected",
                   .fromScale = 1.12f,
                   .toScale = 1.22f,
                   .ease = Ease::InOutSine,
                   .pingPong = true}});
            slices.push_back(&slice);

            Ref<ColorSlice> sliceRef(&slice);
            screen.Keep(toggle.onValueChanged.Subscribe([sliceRef, &screen](bool on) {
                if (ColorSlice* s = sliceRef.Get()) {
                    s->SetActive(on);
                }
                screen.Refresh();
            }));
        }
        screen.SetSlices(slices);

        Button& confirm = MakeButton(card, "ConfirmColor", {0.5f, 1.0f}, {0.0f, -76.0f},
                                     {300.0f, 84.0f}, kGo, "CONFIRM", 36.0f);
        // Narrower in landscape, so the settings panel at the left never covers it.
        PlaceWide(confirm.GetGameObject(), {0.5f, 1.0f}, {0.0f, -58.0f}, {200.0f, 76.0f});
        CallOnClick(confirm, screen, &SelectColorCanvas::OnConfirmPressed);
        root.SetActive(false);
    });
}

}  // namespace cf
