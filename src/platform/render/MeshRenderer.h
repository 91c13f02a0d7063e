#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/physics/Bounds.h"
#include "platform/render/FrameRoom.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/Component.h"

namespace cf {

/// Draws one unit mesh with its object's transform and a list of material slots. The
/// materials are shared: changing one changes every renderer that uses it. A renderer that
/// is disabled or on an inactive object is not drawn.
class MeshRenderer final : public Component {
public:
    static constexpr bool kFreedLater = true;

    MeshKind mesh = MeshKind::Cube;
    /// Drawn at full colour, untouched by the light.
    bool unlit = false;

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// The first slot, or nullptr when there are none.
    std::shared_ptr<Material> SharedMaterial() const;
    /// Puts the material into the first slot (creating it when there are no slots).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// The renderer's own copy of its first material, made on first use and put into the
    /// first slot, so changes to it show on this renderer only. Nullptr with no material.
    std::shared_ptr<Material> OwnMaterial();

    /// Reads the per-renderer overrides into `out`.
    void GetPropertyBlock(MaterialPropertyBlock& out) const {
        out = overrides_ != nullptr ? *overrides_ : MaterialPropertyBlock{};
    }
    void SetPropertyBlock(const MaterialPropertyBlock& block);

    /// The colour drawn for a slot: the override of "_BaseColor", else the material's main
    /// colour, else white.
    glm::vec4 DrawColor(std::size_t slot = 0) const;
    /// The first slot's material's symbol (none without a material).
    TopSymbol DrawSymbol() const;
    /// The box around the transformed unit mesh.
    Bounds WorldBounds() const;
    /// The mesh as the renderer draws it this frame.
    MeshInstance ToMeshInstance() const;

    /// Its part of the frame room (checked by the engine's validation).
    const FrameRoomShare& RoomShare() const { return room_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Gives back its share of the frame's room now: it may be freed frames later.
    void OnDestroy() override { room_.Set({}); }

private:
    friend class RenderRegistry;

    void Changed();

    std::vector<std::shared_ptr<Material>> materials_;
    /// Made on the first block set: most renderers (every cube) never have one.
    std::unique_ptr<MaterialPropertyBlock> overrides_;
    std::shared_ptr<Material> own_;
    // The frame's bookkeeping: the batch slot of a batched cube (or -1), whether a change
    // waits to be drawn (and its neighbours in that queue), whether it is drawn one by one,
    // whether it hears of its moves.
    int slot_ = -1;
    MeshRenderer* queuePrevious_ = nullptr;
    MeshRenderer* queueNext_ = nullptr;
    bool queued_ = false;
    bool loose_ = false;
    bool watching_ = false;
    FrameRoomShare room_;
};

}  // namespace cf
