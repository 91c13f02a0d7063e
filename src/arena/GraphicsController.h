#pragma once

#include <vector>

#include "arena/GameplayPlayerReference.h"
#include "arena/RendererDetail.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace cf {

class Image;

/// Authored slots and images of a coloured object.
struct GraphicsSettings {
    std::vector<RendererDetail> mainColorRenderDetails;
    std::vector<RendererDetail> accentColorRenderDetails;
    std::vector<RendererDetail> glowColorRenderDetails;
    std::vector<Ref<Image>> allUIDisplayImages;
    /// Shows the colour's flag; optional.
    Ref<Image> displayFlag;
};

/// Paints a turret, projectile or prop in a colour's materials, tints and flag.
class GraphicsController : public Component {
public:
    explicit GraphicsController(GraphicsSettings settings = {});

    void ColorizeThis(const GameplayPlayerReference& reference);
    const GraphicsSettings& Settings() const { return settings_; }

private:
    GraphicsSettings settings_;
};

}  // namespace cf
