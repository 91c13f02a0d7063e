#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "screens/UICanvasElement.h"

namespace cf {

class Animator;
class GameObject;
class UpgradeButton;
struct UpgradeSet;

/// Authored parts of the unlock screen: per slot where its button is made and the frame
/// around it.
struct UnlockCanvasParts {
    std::array<GameObject*, 3> spawns{};
    std::array<GameObject*, 3> mainParents{};
    Animator* anim = nullptr;
};

/// One offered button, as the state dump lists it.
struct UnlockOfferEntry {
    /// The upgrade's `UpgradeString`.
    std::string upgrade{};
    bool turret = false;
    /// The name a press by name reaches the button under.
    std::string button{};
};

/// The upgrade choice at each meter threshold: the takeable upgrades of a set, closed up into
/// slots 1 to 3; the first press ends the offer, closes the screen, runs the completion
/// callback and takes the upgrade.
class UnlockCanvas : public UICanvasElement {
public:
    static constexpr int kSlotCount = 3;

    explicit UnlockCanvas(UnlockCanvasParts parts = {});

    /// Opens the screen over the stack and offers `set` on it; false when nothing could be
    /// offered (`onCompleted` has then run). The arena's way to show an offer.
    static bool PresentOffer(const UpgradeSet& set, std::function<void()> onCompleted);
    /// The object name of slot `slot`'s button (0 based): "UnlockSlot0" and on.
    static std::string SlotButtonName(int slot);

    void Activate() override;
    void Deactivate() override;
    CanvasType Type() const override { return CanvasType::UnlockCanvas; }
    bool OnAnimationEvent(std::string_view name) override;
    /// A clear of the stack (the win, a new game state) ends an open offer unanswered: its
    /// callback runs, so the pause it holds is given back, and no upgrade is taken.
    void OnDroppedFromStack() override;

    /// Builds the offer; false when none of the set's upgrades can be taken now.
    bool Initialize(const UpgradeSet& set, std::function<void()> callback);
    /// Ends the offer: closes the screen, locks every button, runs the callback once.
    void LockThis();

    /// The buttons of the current offer, in slot order.
    std::vector<UpgradeButton*> AllButtons() const;
    /// Whether an offer waits for its press.
    bool IsOfferOpen() const;
    /// The running offer in slot order; empty when none runs.
    std::vector<UnlockOfferEntry> CurrentOffer() const;

private:
    /// Locks every button and runs the callback once.
    void EndOffer();

    std::array<Ref<GameObject>, kSlotCount> spawns_;
    std::array<Ref<GameObject>, kSlotCount> mainParents_;
    Ref<Animator> anim_;
    std::function<void()> callback_;
    std::vector<Ref<UpgradeButton>> allButtons_;
};

}  // namespace cf
