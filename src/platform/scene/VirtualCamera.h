#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace cf {

/// A view the camera rig can show: its object's position and rotation and a field of view.
/// While active and enabled it competes for the main camera; the highest `priority` wins, and
/// among equals the one enabled last.
class VirtualCamera : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    int priority = 10;

    /// The active and enabled virtual cameras of the current engine.
    static const std::vector<VirtualCamera*>& Enabled();
    /// Order of the latest enable, for ties.
    unsigned long EnableOrder() const { return enableOrder_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    unsigned long enableOrder_ = 0;
};

}  // namespace cf
