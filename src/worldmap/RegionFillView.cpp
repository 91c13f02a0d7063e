#include "worldmap/RegionFillView.h"

#include <algorithm>

#include "platform/render/Material.h"

namespace cf {

void RegionFillView::OnLateUpdate() {
    const StateController* region = region_.Get();
    MeshRenderer* under = under_.Get();
    MeshRenderer* surface = region != nullptr ? region->InfillRenderer() : nullptr;
    if (surface == nullptr || under == nullptr) {
        return;
    }
    // The region's own fill material comes first; the surface's shared one stands in when it is
    // null.
    const std::shared_ptr<Material> fill =
        region->FillMaterial() != nullptr ? region->FillMaterial() : surface->SharedMaterial();
    if (fill == nullptr) {
        return;
    }
    // Half of kAnimatedFillEnd gives 0.5, so x and z are halved while y keeps its full height.
    const float share = std::clamp(
        fill->GetFloat(StateController::kFillDistance).value_or(StateController::kInstantFill) /
            StateController::kAnimatedFillEnd,
        0.0f, 1.0f);
    surface->GetTransform().SetLocalScale(
        {fullScale_.x * share, fullScale_.y, fullScale_.z * share});
    if (const auto off = fill->GetColor(StateController::kOffColor)) {
        if (const std::shared_ptr<Material> material = under->SharedMaterial()) {
            material->SetColor(Material::kBaseColor, *off);
        }
    }
}

}  // namespace cf
