#pragma once

#include <string>

#include "combat/Powerup.h"

namespace cf {

class Text;

/// Authored values of a multiplier.
struct MultiplySettings {
    PowerupSettings powerup;
    /// Copies made per trigger.
    int multiplyValue = 2;
};

/// Parts of a multiplier's tree.
struct MultiplyParts {
    PowerupParts powerup;
    /// Shows `DisplayString(multiplyValue)`, written by the template.
    Ref<Text> displayText;
    /// Receives "Bloop" for every copy.
    Ref<Animator> hitAnim;
};

/// Adds copies of the triggering projectile flying beside it, one unit away in random
/// horizontal directions.
class MultiplyPowerup : public Powerup {
public:
    explicit MultiplyPowerup(MultiplySettings settings = {}, MultiplyParts parts = {});

    /// The label of a multiplier making `multiplyValue` copies.
    static std::string DisplayString(int multiplyValue);
    /// A unit offset in a random horizontal direction (zero in the rare flat draw).
    static glm::vec3 RandomHorizontalOffset();

    bool TryTriggerThis(Projectile& projectile) override;
    int MultiplyValue() const { return multiplyValue_; }
    Text* DisplayText() const;

private:
    int multiplyValue_;
    Ref<Text> displayText_;
    Ref<Animator> hitAnim_;
};

}  // namespace cf
