#include "core/LoadScreenControl.h"

#include <algorithm>
#include <cmath>

#include "core/ProcessState.h"
#include "core/SceneLoadManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace cf {

bool LoadScreenControl::GameLoaded() {
    return Process().boot.gameLoaded;
}

void LoadScreenControl::SetGameLoaded(bool loaded) {
    Process().boot.gameLoaded = loaded;
}

void LoadScreenControl::SetBarPosition(float progress) {
    if (Slider* bar = fillBarImage_.Get()) {
        bar->SetValue(progress);
    }
}

void LoadScreenControl::OnCreate() {
    SetGameLoaded(false);
}

void LoadScreenControl::OnStart() {
    currentDisplayProgress_ = 0.0f;
    targetDisplayProgress_ = 0.0f;
    SetBarPosition(0.0f);
}

void LoadScreenControl::OnUpdate() {
    if (GameLoaded()) {
        return;
    }
    const SceneLoadManager* loader = SceneLoadManager::Instance();
    if (loader == nullptr) {
        if (!reportedMissingLoader_) {
            LogError("LoadScreenControl '" + GetGameObject().Name() +
                     "': no SceneLoadManager is registered; the loading bar cannot move");
            reportedMissingLoader_ = true;
        }
        return;
    }
    targetDisplayProgress_ = loader->CurrentTotalLoadProgress();
    if (currentDisplayProgress_ == targetDisplayProgress_) {
        return;
    }
    // The step scales with frame time: at 60 frames per second it is 2 / 60, about 0.033.
    const float maxStep = kMaxSpeed * Engine::Current().GetTime().DeltaTime();
    const float gap = targetDisplayProgress_ - currentDisplayProgress_;
    // A gap that fits in one step lands exactly on the target, so the bar cannot overshoot and the
    // equality test above can end the work.
    currentDisplayProgress_ = std::abs(gap) <= maxStep
                                  ? targetDisplayProgress_
                                  : currentDisplayProgress_ + (gap > 0.0f ? maxStep : -maxStep);
    SetBarPosition(currentDisplayProgress_);
    if (currentDisplayProgress_ >= 1.0f) {
        SetGameLoaded(true);
    }
}

}  // namespace cf
