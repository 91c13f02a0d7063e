#pragma once

#include "arena/GameplayPlayerReference.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class GraphicsController;
class Text;

/// Authored values of a target.
struct ShootableTargetSettings {
    /// The owner; none for a target nobody holds.
    PlayerReferencePtr gameplayPlayerReference;
    /// Upper bound of health.
    float maxHealth = 10.0f;
};

/// Parts of a target's tree.
struct ShootableTargetParts {
    Ref<GraphicsController> graphicsController;
    /// Shows the health as a whole number.
    Ref<Text> displayNumber;
};

/// Something with an owner and health that others can shoot at.
class ShootableTarget : public Component {
public:
    explicit ShootableTarget(ShootableTargetSettings settings = {},
                             ShootableTargetParts parts = {});

    /// An owner change of a target.
    Event<ShootableTarget*, const PlayerReferencePtr&> OnReferenceChanged;

    const PlayerReferencePtr& GameplayPlayerReference() const { return reference_; }
    void SetGameplayPlayerReference(PlayerReferencePtr reference) {
        reference_ = std::move(reference);
    }
    float MaxHealth() const { return maxHealth_; }
    float CurrentHealth() const { return currentHealth_; }
    /// Stores `value` clamped to 0..max and shows it rounded down.
    void SetCurrentHealth(float value);
    bool CanTakeDamage() const { return canTakeDamage_; }
    void SetCanTakeDamage(bool value) { canTakeDamage_ = value; }
    GraphicsController* Graphics() const;

    /// Raises `OnReferenceChanged` with these values when anyone listens.
    void InvokeReferenceChange(ShootableTarget* target, const PlayerReferencePtr& reference);

private:
    PlayerReferencePtr reference_;
    float maxHealth_;
    ShootableTargetParts parts_;
    float currentHealth_ = 0.0f;
    bool canTakeDamage_ = true;
};

}  // namespace cf
