#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace cf {

class GameObject;
class GameplayCube;

/// Authored values of a rocket launcher.
struct RocketLauncherSettings {
    /// A template carrying a `RocketController`.
    Template rocketTemplate;
    /// Seconds between rockets.
    float shotTimer = 4.0f;
};

/// Parts of a launcher's tree.
struct RocketLauncherParts {
    /// Launch tubes, used in turn; at least one.
    std::vector<Ref<GameObject>> launchTransform;
};

/// Lobs a rocket at a cube nobody owned at the start, on a fixed interval of game time, until
/// every such cube is owned. Each cube is aimed at once at most, in random order.
class RocketLauncherController : public Component {
public:
    static constexpr float kReloadDelay = 2.0f;
    static constexpr float kReloadSeconds = 0.5f;

    explicit RocketLauncherController(RocketLauncherSettings settings = {},
                                      RocketLauncherParts parts = {});

    /// Launches one rocket if a target is left.
    void Shoot();

    int RocketOn() const { return rocketOn_; }
    float LastShotTimer() const { return lastShotTimer_; }
    /// The targets left, next first.
    const std::vector<Ref<GameplayCube>>& AllCubes() const { return allCubes_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    RocketLauncherSettings settings_;
    RocketLauncherParts parts_;
    /// Each tube's authored scale, which it regrows to after a launch.
    std::vector<glm::vec3> tubeScales_;
    float lastShotTimer_ = 0.0f;
    int rocketOn_ = 0;
    std::vector<Ref<GameplayCube>> allCubes_;
};

}  // namespace cf
