#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "screens/TutorialCanvas.h"

namespace cf {

class GameObject;

/// Walks the tutorial level's hand through its steps: it taps where unowned cubes are until
/// the first upgrade is offered; a turret taken then makes it slide to a free peg with "Tap a
/// glowing peg" until the turret stands; after that, or after any other first upgrade, it is
/// gone. Hand and text show only during play, so they never lie over another screen.
class TutorialGuide : public Component {
public:
    enum class Step { Field, Peg, Done };

    static constexpr const char* kPegHint = "Tap a glowing peg";
    /// Seconds between moves of the hand to another unowned cube.
    static constexpr float kFieldRetarget = 1.5f;

    /// `hint` is the tutorial's hint object, shown with the hand until the first upgrade.
    TutorialGuide(TutorialCanvas* canvas, GameObject* hint);

    Step CurrentStep() const { return step_; }
    bool IsVisible() const { return shown_; }
    /// The arena point the hand shows, while it shows one.
    std::optional<glm::vec3> Target() const { return shown_ ? target_ : std::nullopt; }

protected:
    void OnUpdate() override;

private:
    bool PlayRunning() const;
    std::optional<glm::vec3> UnownedCube() const;
    std::optional<glm::vec3> FreePeg() const;
    void Show(bool slide);
    void Hide();

    void ShowHint(bool show);

    Ref<TutorialCanvas> canvas_;
    Ref<GameObject> hint_;
    Step step_ = Step::Field;
    bool shown_ = false;
    std::optional<glm::vec3> target_;
    glm::vec3 lastField_{0.0f};
    float retarget_ = 0.0f;
};

}  // namespace cf
