#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/core/Ease.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class Animator;
class UiRect;

/// How a UI object looks over one state of an animator: scale and offset at the state's start
/// and end.
struct AnimatorPoseKey {
    std::string state{};
    float fromScale = 1.0f;
    float toScale = 1.0f;
    glm::vec2 fromOffset{0.0f};
    glm::vec2 toOffset{0.0f};
    Ease ease = Ease::OutCubic;
    /// Runs to the end at half the pass and back again, for sweeps and pulses.
    bool pingPong = false;
};

/// Shows an authored state machine on screen: poses this object from the progress of the
/// source animator's current state. States without a key leave the last pose standing.
class AnimatorPose : public Component {
public:
    void SetSource(Animator* source);
    void SetKeys(std::vector<AnimatorPoseKey> keys) { keys_ = std::move(keys); }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Ref<Animator> source_;
    std::vector<AnimatorPoseKey> keys_;
    glm::vec2 basePosition_{0.0f};
};

}  // namespace cf
