#pragma once

#include <cstdint>
#include <glm/vec4.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/UiPixelRect.h"

namespace cf {

/// Something the UI draws in its object's rect: an image or a text label. A disabled graphic
/// neither draws nor catches the pointer.
class UiGraphic : public Component {
public:
    /// RGBA, multiplied into what is drawn.
    glm::vec4 color{1.0f};
    /// Whether the pointer test and presses see this graphic (an invisible one still counts).
    bool raycastTarget = true;

    /// The object's rect in screen pixels now.
    UiPixelRect PixelRect() const;
    /// Whether a canvas stands on this object or above it; outside one, a graphic is drawn in
    /// the world.
    bool InCanvas() const;

protected:
    void OnEnable() override;

private:
    mutable std::uint64_t canvasStamp_ = 0;
    mutable std::uint64_t canvasRevision_ = 0;
    mutable bool inCanvas_ = false;
};

}  // namespace cf
