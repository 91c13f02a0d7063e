#pragma once

#include <string>
#include <vector>

#include "screens/UICanvasElement.h"

namespace cf {

/// A screen that only records what the manager asks of it, as "Name+" and "Name-".
class RecordingCanvas : public UICanvasElement {
public:
    RecordingCanvas(CanvasType type, std::vector<std::string>& calls)
        : type_(type), calls_(calls) {}

    void Activate() override { calls_.push_back(std::string(CanvasTypeName(type_)) + "+"); }
    void Deactivate() override { calls_.push_back(std::string(CanvasTypeName(type_)) + "-"); }
    CanvasType Type() const override { return type_; }

private:
    CanvasType type_;
    std::vector<std::string>& calls_;
};

}  // namespace cf
