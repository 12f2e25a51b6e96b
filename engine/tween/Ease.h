#pragma once

#include <cstdint>

namespace engine {

// Named easing shapes. Default is the shape a new tween gets when none is set.
enum class Ease : std::uint8_t {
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
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Default = OutQuad,
};

// Maps normalised time t in [0, 1] to eased progress; every shape gives exactly 0 at 0 and 1 at 1.
// Back and elastic shapes leave [0, 1] in between on purpose.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
