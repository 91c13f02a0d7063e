#include "screens/UnlockCanvas.h"

#include <algorithm>
#include <utility>

#include "arena/UpgradeSet.h"
#include "combat/TurretPegManager.h"
#include "economy/ScriptableTurretUpgrade.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "screens/UICanvasManager.h"
#include "screens/UpgradeButton.h"

namespace cf {

UnlockCanvas::UnlockCanvas(UnlockCanvasParts parts) : anim_(parts.anim) {
    // The arrays in UnlockCanvasParts have a fixed size of 3, so kSlotCount must not grow beyond
    // that without them.
    for (int i = 0; i < kSlotCount; ++i) {
        spawns_[i] = parts.spawns[i];
        mainParents_[i] = parts.mainParents[i];
    }
}

bool UnlockCanvas::PresentOffer(const UpgradeSet& set, std::function<void()> onCompleted) {
    UICanvasManager* screens = UICanvasManager::Instance();
    // False keeps the screens below on the stack, hidden, so they come back when the offer closes.
    UnlockCanvas* canvas =
        screens != nullptr ? screens->ActivateCanvas<UnlockCanvas>(false) : nullptr;
    if (canvas == nullptr) {
        LogError("No unlock screen among the scene's screens: the upgrade offer is skipped");
        // The caller is waiting for completion, so it is told even when no screen could open.
        if (onCompleted) {
            onCompleted();
        }
        return false;
    }
    return canvas->Initialize(set, std::move(onCompleted));
}

std::string UnlockCanvas::SlotButtonName(int slot) {
    return "UnlockSlot" + std::to_string(slot);
}

void UnlockCanvas::Activate() {
    GetGameObject().SetActive(true);
    if (Animator* animator = anim_.Get()) {
        animator->SetBool("Active", true);
    }
}

void UnlockCanvas::Deactivate() {
    PlayExit(anim_.Get());
}

bool UnlockCanvas::OnAnimationEvent(std::string_view name) {
    return EndExitOn(name);
}

bool UnlockCanvas::Initialize(const UpgradeSet& set, std::function<void()> callback) {
    callback_ = std::move(callback);
    for (int i = 0; i < kSlotCount; ++i) {
        if (GameObject* spawn = spawns_[i].Get(); spawn != nullptr) {
            const std::vector<GameObject*>& children = spawn->GetTransform().Children();
            // Destruction waits for the frame's end; hidden at once, the old button can no
            // longer be reached under its slot's name.
            const auto old = std::find_if(children.begin(), children.end(),
                                          [](GameObject* c) { return !c->IsPendingDestroy(); });
            if (old != children.end()) {
                (*old)->SetActive(false);
                Engine::Current().Destroy(*old);
            }
        }
        // All frames go dark first; only the slots filled below light up again.
        if (GameObject* frame = mainParents_[i].Get()) {
            frame->SetActive(false);
        }
    }
    allButtons_.clear();

    // A level without pegs has no room for a turret.
    const TurretPegManager* pegs = TurretPegManager::Instance();
    const bool pegFree = pegs != nullptr && pegs->HasPegAvailable();
    const std::vector<UpgradeSet::Offer> offers = set.AvailableOffers(pegFree);
    if (offers.empty()) {
        if (callback_) {
            callback_();
        }
        // Closing through the manager takes the screen off the stack and shows the one below.
        if (UICanvasManager* screens = UICanvasManager::Instance()) {
            screens->DeactivateCanvas<UnlockCanvas>();
        }
        // Closing may only have started the exit animation; turning the object off directly keeps
        // an empty screen from lingering.
        GetGameObject().SetActive(false);
        return false;
    }

    // Slots follow the position in the list, while offer.num goes to the button unchanged. Two
    // offers fill slots 0 and 1 whatever their num, and frame 2 stays hidden.
    for (std::size_t slot = 0; slot < offers.size() && slot < kSlotCount; ++slot) {
        const UpgradeSet::Offer& offer = offers[slot];
        if (GameObject* frame = mainParents_[slot].Get()) {
            frame->SetActive(true);
        }
        GameObject& object =
            Engine::Current().Instantiate(offer.upgrade->UITemplate(), spawns_[slot].Get());
        object.GetTransform().SetLocalPosition(glm::vec3(0.0f));
        object.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        object.SetName(SlotButtonName(static_cast<int>(slot)));
        UpgradeButton* button = object.GetComponent<UpgradeButton>();
        if (button == nullptr) {
            // The message counts slots from 1 and object names count from 0, so "slot 1" here is
            // the object UnlockSlot0.
            LogError("Unlock screen: the button template '" + offer.upgrade->UITemplate().Name() +
                     "' of upgrade '" + offer.upgrade->UpgradeString() +
                     "' has no UpgradeButton; slot " + std::to_string(slot + 1) +
                     " cannot be chosen");
            continue;
        }
        button->Activate(*this, offer.num);
        allButtons_.emplace_back(button);
    }
    return true;
}

void UnlockCanvas::LockThis() {
    // The screen leaves the stack before the callback runs, so the callback can open another
    // screen without this one being in the way.
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->DeactivateCanvas<UnlockCanvas>();
    }
    EndOffer();
}

void UnlockCanvas::OnDroppedFromStack() {
    // The manager has already hidden the screen and emptied the stack, so only the offer itself is
    // left to end.
    EndOffer();
}

void UnlockCanvas::EndOffer() {
    for (UpgradeButton* button : AllButtons()) {
        button->Deactivate();
    }
    // callback_ is emptied before the call, so a second EndOffer, even one made from inside the
    // callback, finds nothing to run.
    if (std::function<void()> callback = std::exchange(callback_, nullptr)) {
        callback();
    }
}

std::vector<UpgradeButton*> UnlockCanvas::AllButtons() const {
    return LiveObjects(allButtons_);
}

bool UnlockCanvas::IsOfferOpen() const {
    // One active button is enough for the offer to count as open.
    const std::vector<UpgradeButton*> buttons = AllButtons();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const UpgradeButton* b) { return b->IsActive(); });
}

std::vector<UnlockOfferEntry> UnlockCanvas::CurrentOffer() const {
    std::vector<UnlockOfferEntry> entries;
    if (!IsOfferOpen()) {
        return entries;
    }
    for (const UpgradeButton* button : AllButtons()) {
        const auto& upgrade = button->AssociatedUpgrade();
        // A button without an upgrade is still listed, with an empty name and not as a turret, so
        // entries stay in line with the buttons.
        entries.push_back({upgrade != nullptr ? upgrade->UpgradeString() : std::string(),
                           upgrade != nullptr && upgrade->IsTurret(),
                           button->GetGameObject().Name()});
    }
    return entries;
}

}  // namespace cf
