/*
 * Advances the frame clocks, with scaled time growing by the step times the scale: 0.02 s at scale
 * 0.5 adds 0.01 s.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::SetTimeScale(float scale) {
    // NaN fails the comparison too and becomes 0.
    s_timeScale = scale > 0.0f ? scale : 0.0f;
}

void Time::Reset() {
    s_deltaTime = 0.0;
    s_unscaledDeltaTime = 0.0;
    s_time = 0.0;
    s_unscaledTime = 0.0;
    s_realtime = 0.0;
    s_frameCount = 0;
    s_timeScale = 1.0f;
    s_targetFrameRate = -1;
}

void Time::BeginFrame(double unscaled, double real) {
    ++s_frameCount;
    s_unscaledDeltaTime = unscaled;
    s_deltaTime = unscaled * static_cast<double>(s_timeScale);
    s_unscaledTime += unscaled;
    s_time += s_deltaTime;
    s_realtime += real;
}

}  // namespace engine
