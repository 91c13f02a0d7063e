#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class Animator;
class Image;
class ScriptableTurretUpgrade;
class Text;
class UnlockCanvas;

/// Authored parts of an upgrade's button on the unlock screen.
struct UpgradeButtonParts {
    Text* levelText = nullptr;
    Animator* anim = nullptr;
    Image* backgroundImageBottom = nullptr;
    Image* backgroundImageTop = nullptr;
    /// Background colours of a button whose upgrade is at its maximum.
    glm::vec4 grayColorBottom{0.45f, 0.45f, 0.48f, 1.0f};
    glm::vec4 grayColorTop{0.62f, 0.62f, 0.66f, 1.0f};
};

/// The button of one upgrade on the unlock screen. A press while the offer runs ends the
/// offer and takes the upgrade `num` times (turrets to queue; a level upgrade rises once).
class UpgradeButton : public Component {
public:
    UpgradeButton(std::shared_ptr<ScriptableTurretUpgrade> associatedUpgrade,
                  UpgradeButtonParts parts);

    const std::shared_ptr<ScriptableTurretUpgrade>& AssociatedUpgrade() const {
        return associatedUpgrade_;
    }
    UnlockCanvas* AttachedCanvas() const;
    int Num() const { return num_; }
    /// Whether presses are accepted.
    bool IsActive() const { return active_; }
    bool IsMaxLevel() const { return isMaxLevel_; }
    bool CanAfford() const { return canAfford_; }

    /// Ties the button to the screen that made it; presses stay as they are.
    void Activate(UnlockCanvas& canvas, int num);
    /// Presses are ignored from now on.
    void Deactivate() { active_ = false; }
    /// A level upgrade's caption names the level a press reaches: "LVL {level + 1}".
    void OnLevelChanged(int level);
    void Refresh();
    void SetCanAffordStatus(bool status);
    void OnButtonPressed();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Ref<Text> levelText_;
    std::shared_ptr<ScriptableTurretUpgrade> associatedUpgrade_;
    Ref<Animator> anim_;
    Ref<Image> backgroundImageBottom_;
    Ref<Image> backgroundImageTop_;
    glm::vec4 grayColorBottom_;
    glm::vec4 grayColorTop_;
    bool active_ = true;
    glm::vec4 baseBackgroundColorTop_{1.0f};
    glm::vec4 baseBackgroundColorBottom_{1.0f};
    bool isMaxLevel_ = false;
    bool canAfford_ = false;
    Ref<UnlockCanvas> attachedCanvas_;
    int num_ = 1;
};

}  // namespace cf
