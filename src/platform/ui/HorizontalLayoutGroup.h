#pragma once

#include "platform/scene/Component.h"

namespace cf {

/// Where a row of children sits inside the group's padded rect.
enum class ChildAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

/// Inner margins of a layout group, in canvas units.
struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Lines up its active children that have a `UiRect` from left to right, in hierarchy order,
/// each keeping its own size. It owns their anchors and positions: it lays them out after
/// every frame's updates, and at once through `Apply`.
class HorizontalLayoutGroup : public Component {
public:
    /// Canvas units between neighbours.
    float spacing = 0.0f;
    LayoutPadding padding;
    ChildAlignment childAlignment = ChildAlignment::TopLeft;

    void Apply();

protected:
    void OnLateUpdate() override { Apply(); }
};

}  // namespace cf
