#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "arena/GameplayPlayerReference.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"

namespace cf {

/// One region of the world map: a display name, an owner and a fill surface that shows the
/// owner's colour. The fill runs on this region's own copy of the surface's material, so
/// regions that share an authored material are coloured apart.
class StateController : public Component {
public:
    /// Fill shader parameters.
    static constexpr std::string_view kBaseColor = "_BaseColor";
    static constexpr std::string_view kOffColor = "_OffColor";
    static constexpr std::string_view kFillDistance = "_FillDistance";
    /// Where the animated fill ends, and what an instant fill sets.
    static constexpr float kAnimatedFillEnd = 25.0f;
    static constexpr float kInstantFill = 50.0f;
    static constexpr float kFillSeconds = 1.0f;

    explicit StateController(std::string stateName = {}, MeshRenderer* infillRenderer = nullptr);

    const std::string& StateName() const { return stateName_; }
    void SetStateName(std::string name) { stateName_ = std::move(name); }
    /// The owner; empty until the first activation.
    const PlayerReferencePtr& Reference() const { return reference_; }
    void SetReference(PlayerReferencePtr reference) { reference_ = std::move(reference); }
    MeshRenderer* InfillRenderer() const { return infillRenderer_.Get(); }
    /// This region's own fill material; empty until the first activation or colouring.
    const std::shared_ptr<Material>& FillMaterial() const { return fillMaterial_; }

    /// Makes `reference` the owner, then shows its fill colour at once or through the
    /// animated fill; completes when the colour is fully shown.
    Task<> ActivateState(PlayerReferencePtr reference, bool instant);
    /// Spreads colour `c` over the old one in one second; completes when the fill has ended.
    Task<> ColorizeState(glm::vec4 c);

    /// The defaults a region takes when it is authored: its object's name when it has no
    /// name, the "Cubes Empty" child renamed after it, and the first child mesh renderer
    /// whose name holds "INSIDE" (any case) as the fill surface.
    void ApplyAuthoringDefaults();

private:
    /// False (logged) when there is no fill renderer or it has no material.
    bool EnsureFillMaterial();

    std::string stateName_;
    PlayerReferencePtr reference_;
    Ref<MeshRenderer> infillRenderer_;
    std::shared_ptr<Material> fillMaterial_;
};

}  // namespace cf
