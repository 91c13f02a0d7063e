#pragma once

#include <vector>

#include "platform/Ref.h"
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
class SpecialItemCanvas : public UICanvasElement {
public:
    explicit SpecialItemCanvas(SpecialItemCanvasParts parts = {});

    void Activate() override;
    void Deactivate() override;
    CanvasType Type() const override { return CanvasType::SpecialItemCanvas; }
    bool OnAnimationEvent(std::string_view name) override;

    /// Disables every button, then enters play (which opens the HUD over a cleared stack).
    void DeactivateAllButtons();
    std::vector<SpecialTurretButton*> AllButtons() const;

private:
    Ref<Animator> anim_;
    std::vector<Ref<SpecialTurretButton>> allButtons_;
};

}  // namespace cf
