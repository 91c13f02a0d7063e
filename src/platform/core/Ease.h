#pragma once

namespace cf {

/// Shape of a tween's progress over its duration.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
};

/// The eased fraction for a linear fraction `t` in 0..1; every ease maps 0 to 0 and 1 to 1.
float ApplyEase(Ease ease, float t);

}  // namespace cf
