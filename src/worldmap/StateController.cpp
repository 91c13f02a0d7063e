#include "worldmap/StateController.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/core/Ease.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenService.h"

namespace cf {

namespace {

// Works on an uppercased copy, so "Cube_inside" matches too. The lambda takes unsigned char
// because std::toupper is undefined for negative char values.
bool NameHoldsInside(const std::string& name) {
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.find("INSIDE") != std::string::npos;
}

}  // namespace

StateController::StateController(std::string stateName, MeshRenderer* infillRenderer)
    : stateName_(std::move(stateName)), infillRenderer_(infillRenderer) {}

bool StateController::EnsureFillMaterial() {
    // The material is fetched once and then reused. A failed attempt stores nothing, so the next
    // call tries again.
    if (fillMaterial_ != nullptr) {
        return true;
    }
    MeshRenderer* renderer = infillRenderer_.Get();
    if (renderer == nullptr) {
        LogError("Region '" + GetGameObject().Name() +
                 "' has no fill renderer: its colour cannot be shown");
        return false;
    }
    fillMaterial_ = renderer->OwnMaterial();
    if (fillMaterial_ == nullptr) {
        LogError("Region '" + GetGameObject().Name() + "': the fill renderer '" +
                 renderer->GetGameObject().Name() +
                 "' has no material: its colour cannot be shown");
        return false;
    }
    return true;
}

Task<> StateController::ActivateState(PlayerReferencePtr reference, bool instant) {
    // The owner is stored before the material check, so Reference() changes even for a region that
    // cannot show its colour.
    reference_ = std::move(reference);
    if (reference_ == nullptr) {
        LogError("Region '" + GetGameObject().Name() + "' was given no owner: it keeps its colour");
        co_return;
    }
    if (!EnsureFillMaterial()) {
        co_return;
    }
    const glm::vec4 colour = reference_->StateFillColor();
    if (instant) {
        fillMaterial_->SetColor(kBaseColor, colour);
        fillMaterial_->SetColor(kOffColor, colour);
        fillMaterial_->SetFloat(kFillDistance, kInstantFill);
        co_return;
    }
    co_await ColorizeState(colour);
}

Task<> StateController::ColorizeState(glm::vec4 c) {
    if (!EnsureFillMaterial()) {
        co_return;
    }
    // Held here: a later activation must not swap the material under this fill.
    const std::shared_ptr<Material> material = fillMaterial_;
    material->SetColor(kBaseColor, c);
    material->SetFloat(kFillDistance, 0.0f);
    TweenHandle fill =
        Tweens().MaterialFloat(material, kFillDistance, 0.0f, kAnimatedFillEnd, kFillSeconds);
    // At a constant pace the distance is 12.5 after half a second and 25 at the end.
    fill.SetEase(Ease::Linear);
    co_await fill.AsyncWaitForCompletion();
    // Written only after the fill: until then this slot holds the old colour that the new one
    // spreads over.
    material->SetColor(kOffColor, c);
}

void StateController::ApplyAuthoringDefaults() {
    GameObject& self = GetGameObject();
    if (stateName_.empty()) {
        stateName_ = self.Name();
    }
    // Needs the name settled above: for "North" the child becomes "North - Cubes Empty". It then
    // no longer matches, so a second run leaves it alone.
    for (GameObject* child : self.GetTransform().Children()) {
        if (child->Name() == "Cubes Empty") {
            child->SetName(stateName_ + " - Cubes Empty");
            break;
        }
    }
    if (infillRenderer_.Get() == nullptr) {
        std::vector<MeshRenderer*> renderers;
        self.GetComponentsInChildren<MeshRenderer>(renderers, true);
        for (MeshRenderer* renderer : renderers) {
            // The region's own renderer is passed over even if its name matches.
            if (&renderer->GetGameObject() != &self &&
                NameHoldsInside(renderer->GetGameObject().Name())) {
                infillRenderer_ = renderer;
                break;
            }
        }
    }
}

}  // namespace cf
