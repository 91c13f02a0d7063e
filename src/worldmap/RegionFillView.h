#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "worldmap/StateController.h"

namespace cf {

/// Shows a region's fill as it spreads: its fill surface grows from the centre with
/// "_FillDistance" over a disc in the "_OffColor", the colour it replaces. The disc's material
/// is its own.
class RegionFillView : public Component {
public:
    RegionFillView(StateController* region, MeshRenderer* under, glm::vec3 fullScale)
        : region_(region), under_(under), fullScale_(fullScale) {}

protected:
    void OnLateUpdate() override;

private:
    Ref<StateController> region_;
    Ref<MeshRenderer> under_;
    glm::vec3 fullScale_;
};

}  // namespace cf
