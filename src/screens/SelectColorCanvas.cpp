/*
 * Lets the player pick a colour from a row of toggled slices while the game is paused. Activate
 * turns the stored colour number into toggle states; confirming goes the other way, from the first
 * switched-on toggle back to a number. Both directions rely on the slice's position in the list
 * being its colour number, so the order and the gaps in that list matter.
 */
#include "screens/SelectColorCanvas.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/ColorSlice.h"

namespace cf {

void SelectColorCanvas::SetSlices(const std::vector<ColorSlice*>& slices) {
    allSlices_.clear();
    for (ColorSlice* slice : slices) {
        allSlices_.emplace_back(slice);
    }
}

std::vector<ColorSlice*> SelectColorCanvas::AllSlices() const {
    std::vector<ColorSlice*> out;
    for (const Ref<ColorSlice>& slice : allSlices_) {
        // Destroyed slices stay in the result as null, because dropping one would shift the colour
        // number of those after it. Callers must test each entry.
        out.push_back(slice.Get());
    }
    return out;
}

void SelectColorCanvas::Activate() {
    GetGameObject().SetActive(true);
    if (GameManager* game = GameManager::Instance()) {
        game->AddPause(this);
    }
    const int color = GameManager::PlayerColor();
    const std::vector<ColorSlice*> slices = AllSlices();
    for (std::size_t i = 0; i < slices.size(); ++i) {
        if (Toggle* toggle = slices[i] != nullptr ? slices[i]->GetToggle() : nullptr) {
            toggle->SetIsOn(static_cast<int>(i) == color);
        }
    }
    // A second pass, so that each slice copies its toggle's state only after all toggles have been
    // set.
    for (ColorSlice* slice : slices) {
        if (slice != nullptr) {
            const Toggle* toggle = slice->GetToggle();
            slice->SetActive(toggle != nullptr && toggle->IsOn());
        }
    }
}

void SelectColorCanvas::Deactivate() {
    GetGameObject().SetActive(false);
    if (GameManager* game = GameManager::Instance()) {
        game->RemovePause(this);
    }
}

int SelectColorCanvas::FirstSelected() const {
    for (std::size_t i = 0; i < allSlices_.size(); ++i) {
        const ColorSlice* slice = allSlices_[i].Get();
        const Toggle* toggle = slice != nullptr ? slice->GetToggle() : nullptr;
        if (toggle != nullptr && toggle->IsOn()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SelectColorCanvas::OnConfirmPressed() {
    // Position 0 is a valid colour, hence the test against -1 rather than for non-zero.
    if (const int selected = FirstSelected(); selected >= 0) {
        GameManager::SetPlayerColor(selected);
    }
    if (GameManager* game = GameManager::Instance()) {
        game->SetGameState(GameState::InGame);
    }
}

void SelectColorCanvas::Refresh() {
    const int selected = FirstSelected();
    Text* title = title_.Get();
    if (selected < 0 || title == nullptr) {
        return;
    }
    // A selected position means the slice was alive and its toggle on, so the slice needs no
    // further null test here.
    if (const PlayerReferencePtr& player = allSlices_[selected]->Player()) {
        title->color = player->UIColor();
    }
}

}  // namespace cf
