#pragma once

#include "platform/scene/Component.h"

namespace cf {

/// A marker on a screen-space UI layer that follows the pointer.
class CursorTracker : public Component {
protected:
    void OnLateUpdate() override;
};

}  // namespace cf
