#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/scene/UiPixelRect.h"

namespace cf {

/// One shape of a drawn icon, in the icon's unit square (0..1, y down).
struct IconPart {
    UiShape shape = UiShape::Box;
    glm::vec2 center{0.5f};
    glm::vec2 size{1.0f};
    /// Degrees, clockwise on screen.
    float rotation = 0.0f;
    /// Box: corner rounding; ring: line width; both as a share of the icon's side.
    float rounding = 0.0f;
    /// Multiplied by the image's colour, so white parts take the image's tint.
    glm::vec4 color{1.0f};
};

/// The pictures the game draws for sprite names: each a list of shapes drawn as distance
/// fields, so they stay crisp at any size. One per engine (`Engine::GetService`).
class IconLibrary {
public:
    /// Adds or replaces the icon of `name`.
    void Add(std::string name, std::vector<IconPart> parts);
    /// The icon of `name`; nullptr when there is none.
    const std::vector<IconPart>* Find(std::string_view name) const;
    /// Adds the icon's shapes to the frame's UI list, fitted into the largest square centred
    /// in `rect` and tinted by `tint`; false (nothing added) when `name` has no icon.
    bool AppendTo(RenderFrame& frame, std::string_view name, const UiPixelRect& rect,
                  glm::vec4 tint) const;

private:
    std::map<std::string, std::vector<IconPart>, std::less<>> icons_;
};

}  // namespace cf
