#include "worldmap/VSCanvas.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "screens/UICanvasManager.h"
#include "worldmap/StateController.h"

namespace cf {

namespace {

void SetName(const Ref<Text>& label, const StateController& state) {
    if (Text* text = label.Get()) {
        text->text = state.StateName();
    }
}

/// Gives a half of the screen the colour of `state`'s owner.
void Tint(const std::shared_ptr<Material>& background, const std::shared_ptr<Material>& turret,
          const Ref<Image>& half, const StateController& state) {
    const PlayerReferencePtr& owner = state.Reference();
    // Returns before any write, so the half keeps the values an earlier sequence may have left in
    // its materials.
    if (owner == nullptr) {
        LogError("Versus screen: region '" + state.GetGameObject().Name() +
                 "' has no owner; its colours are left as they are");
        return;
    }
    // Each part is optional: a missing material or image is passed over and the others still take
    // the colour.
    for (const std::shared_ptr<Material>& material : {background, turret}) {
        if (material != nullptr) {
            material->SetFloat(VSCanvas::kHueShift, owner->UIHueShift());
            material->SetFloat(VSCanvas::kSaturation, owner->UISatShift());
        }
    }
    if (Image* image = half.Get()) {
        image->color = owner->UIColor();
    }
}

}  // namespace

VSCanvas::VSCanvas(VSCanvasParts parts)
    : anim_(parts.anim),
      turretBottomMaterial_(std::move(parts.turretBottomMaterial)),
      turretTopMaterial_(std::move(parts.turretTopMaterial)),
      backgroundBottomMaterial_(std::move(parts.backgroundBottomMaterial)),
      backgroundTopMaterial_(std::move(parts.backgroundTopMaterial)),
      bottomStateName_(parts.bottomStateName),
      topStateName_(parts.topStateName),
      bottomHalf_(parts.bottomHalf),
      topHalf_(parts.topHalf) {}

void VSCanvas::Activate() {
    GetGameObject().SetActive(true);
}

void VSCanvas::Deactivate() {
    GetGameObject().SetActive(false);
}

bool VSCanvas::OnAnimationEvent(std::string_view name) {
    if (name == "OnAnimationCompleted") {
        OnAnimationCompleted();
        return true;
    }
    return false;
}

Task<> VSCanvas::RunSequence(StateController& fromState, StateController& toState) {
    animationCompleted_.emplace();
    const CompletionSource<bool> completed = *animationCompleted_;
    // Each side under its own name and in its own colour: the player's attack from below, the
    // rival's region above.
    SetName(bottomStateName_, fromState);
    SetName(topStateName_, toState);
    Tint(backgroundBottomMaterial_, turretBottomMaterial_, bottomHalf_, fromState);
    Tint(backgroundTopMaterial_, turretTopMaterial_, topHalf_, toState);
    LogInfo(fromState.GetGameObject().Name() + " attacking " + toState.GetGameObject().Name());
    co_await completed;
    if (UICanvasManager* screens = UICanvasManager::Instance()) {
        screens->DeactivateCanvas<VSCanvas>();
    }
}

void VSCanvas::OnAnimationCompleted() {
    if (animationCompleted_) {
        animationCompleted_->TrySetResult(true);
    }
}

}  // namespace cf
