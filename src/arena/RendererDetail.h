#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace cf {

class MeshRenderer;

/// One material slot of a renderer that takes a colour's material.
struct RendererDetail {
    Ref<MeshRenderer> Renderer;
    /// Slot of `Renderer`, counted from 0.
    int Index = 0;

    /// Puts the shared material into the slot, leaving the other slots as they are.
    void SetMaterial(const std::shared_ptr<Material>& material) const;
};

}  // namespace cf
