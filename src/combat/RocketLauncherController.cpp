#include "combat/RocketLauncherController.h"

#include "arena/CubeGameplayManager.h"
#include "arena/GameplayCube.h"
#include "combat/MiscUtility.h"
#include "combat/RocketController.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenService.h"

namespace cf {

namespace {
// A null reference and an empty one both count as unowned.
bool IsOwned(const GameplayCube& cube) {
    const PlayerReferencePtr& owner = cube.GameplayPlayerReference();
    return owner && !owner->IsEmpty();
}
}  // namespace

RocketLauncherController::RocketLauncherController(RocketLauncherSettings settings,
                                                   RocketLauncherParts parts)
    : settings_(std::move(settings)), parts_(std::move(parts)) {}

void RocketLauncherController::OnStart() {
    // Counting from now makes the first rocket wait a full shotTimer.
    lastShotTimer_ = Engine::Current().GetTime().TimeSinceStart();
    for (const Ref<GameObject>& tube : parts_.launchTransform) {
        // An empty slot still gets an entry, so that tubeScales_ and launchTransform share the
        // same indexes.
        tubeScales_.push_back(tube ? tube->GetTransform().LocalScale() : glm::vec3(1.0f));
    }
    if (parts_.launchTransform.empty()) {
        LogError("RocketLauncherController '" + GetGameObject().Name() + "': no launch tube");
    }
    allCubes_.clear();
    if (const CubeGameplayManager* arena = CubeGameplayManager::Instance()) {
        for (GameplayCube* cube : arena->AllCubes()) {
            if (cube != nullptr && !IsOwned(*cube)) {
                allCubes_.emplace_back(cube);
            }
        }
    }
    MiscUtility::Shuffle(allCubes_);
}

void RocketLauncherController::OnUpdate() {
    const float now = Engine::Current().GetTime().TimeSinceStart();
    // The next interval runs from the frame that fired: with a timer of 4, a shot at 14.02 puts
    // the next one after 18.02. The clock restarts even when Shoot finds no target.
    if (now > lastShotTimer_ + settings_.shotTimer) {
        Shoot();
        lastShotTimer_ = now;
    }
}

void RocketLauncherController::Shoot() {
    // Cubes captured (or gone) since the list was made are no longer targets.
    std::size_t skipped = 0;
    // Stops at the first valid target; captured cubes further back stay listed until they reach
    // the front.
    while (skipped < allCubes_.size() && (!allCubes_[skipped] || IsOwned(*allCubes_[skipped]))) {
        ++skipped;
    }
    allCubes_.erase(allCubes_.begin(), allCubes_.begin() + static_cast<std::ptrdiff_t>(skipped));
    if (allCubes_.empty() || parts_.launchTransform.empty()) {
        return;
    }
    // Takes the tubes in turn: with three tubes, rocketOn_ 3 comes back to tube 0.
    const std::size_t tubeIndex =
        static_cast<std::size_t>(rocketOn_) % parts_.launchTransform.size();
    if (GameObject* tube = parts_.launchTransform[tubeIndex].Get()) {
        Transform& transform = tube->GetTransform();
        GameObject& rocketObject = Engine::Current().Instantiate(
            settings_.rocketTemplate, transform.Position(), transform.Rotation(), nullptr,
            GetGameObject().GetScene());
        if (RocketController* rocket = rocketObject.GetComponent<RocketController>()) {
            rocket->Launch(allCubes_.front()->GetTransform().Position());
        } else {
            LogError("RocketLauncherController '" + GetGameObject().Name() + "': template '" +
                     settings_.rocketTemplate.Name() + "' carries no rocket");
            Destroy(&rocketObject);
        }
        // The tube vanishes at launch, then grows back over kReloadSeconds after kReloadDelay.
        transform.SetLocalScale(glm::vec3(0.0f));
        Tweens().Scale(transform, tubeScales_[tubeIndex], kReloadSeconds).SetDelay(kReloadDelay);
    }
    // The target is used up and the turn passes on even when the tube was gone or the template
    // carried no rocket.
    allCubes_.erase(allCubes_.begin());
    ++rocketOn_;
}

}  // namespace cf
