/*
 * Swaps one material by copying the renderer's list, changing a single entry and writing the list
 * back; an unset renderer is skipped silently.
 */
#include "arena/RendererDetail.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace cf {

void RendererDetail::SetMaterial(const std::shared_ptr<Material>& material) const {
    MeshRenderer* renderer = Renderer.Get();
    if (renderer == nullptr) {
        return;
    }
    std::vector<std::shared_ptr<Material>> materials = renderer->SharedMaterials();
    // The sign is checked first because the cast below would turn −1 into a huge index. With 2
    // materials, 0 and 1 pass and 2 is refused.
    if (Index < 0 || Index >= static_cast<int>(materials.size())) {
        LogError("Renderer '" + renderer->GetGameObject().Name() + "' has no material slot " +
                 std::to_string(Index) + " to colour (it has " + std::to_string(materials.size()) +
                 ")");
        return;
    }
    materials[static_cast<std::size_t>(Index)] = material;
    renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace cf
