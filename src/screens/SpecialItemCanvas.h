#pragma once

#include <functional>
#include <vector>

#include "combat/SpecialShotType.h"

#include "platform/core/Ref.h"
#include "screens/UICanvasElement.h"

namespace cf {

class Animator;
class SpecialTurretButton;

/// Authored parts of the special turret screen.
struct SpecialItemCanvasParts {
    Animator* anim = nullptr;
    std::vector<SpecialTurretButton*> allButtons{};
};

/// A choice of special turrets; taking any of them disables every choice and starts play.
/// The game is paused while it is shown, and only then.
class SpecialItemCanvas : public UICanvasElement {
public:
    explicit SpecialItemCanvas(SpecialItemCanvasParts parts = {});

    /// Shows the screen and pauses the game.
    void Activate() override;
    /// Plays the exit and lifts the pause, however the screen leaves (a choice, a clear of the
    /// stack).
    void Deactivate() override;
    CanvasType Type() const override { return CanvasType::SpecialItemCanvas; }
    bool OnAnimationEvent(std::string_view name) override;

    /// Disables every button, closes the screen, then enters play.
    void DeactivateAllButtons();
    /// The first press of a button: remembers its shot and tells whoever arms the turrets.
    void OnChoice(SpecialShotType type);
    /// What arms the turrets with a chosen shot.
    void SetChoiceAction(std::function<void(SpecialShotType)> action) {
        choiceAction_ = std::move(action);
    }
    /// The shot taken, None until a press.
    SpecialShotType Chosen() const { return chosen_; }
    std::vector<SpecialTurretButton*> AllButtons() const;

private:
    Ref<Animator> anim_;
    std::vector<Ref<SpecialTurretButton>> allButtons_;
    std::function<void(SpecialShotType)> choiceAction_;
    SpecialShotType chosen_ = SpecialShotType::None;
    bool paused_ = false;
};

}  // namespace cf
