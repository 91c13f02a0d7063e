#pragma once

#include "screens/UICanvasElement.h"

namespace cf {

/// A plain screen shown before a level starts.
class PreGameCanvas : public UICanvasElement {
public:
    void Activate() override;
    void Deactivate() override;
    CanvasType Type() const override { return CanvasType::PreGameCanvas; }
};

}  // namespace cf
