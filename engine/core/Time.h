#pragma once

#include <cstdint>

namespace engine {

// Frame time as the game sees it. The engine advances it once per frame before the Start pass.
class Time {
  public:
    static float deltaTime() { return static_cast<float>(s_deltaTime); }
    static float unscaledDeltaTime() { return static_cast<float>(s_unscaledDeltaTime); }
    static float time() { return static_cast<float>(s_time); }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s_realtime); }
    // Double versions, for waits and timers that must not drift.
    static double timeAsDouble() { return s_time; }
    static double unscaledTimeAsDouble() { return s_unscaledTime; }
    static double realtimeAsDouble() { return s_realtime; }
    static std::int64_t frameCount() { return s_frameCount; }

    static float timeScale() { return s_timeScale; }
    // Negative scales are refused (kept at 0): time never runs backwards.
    static void SetTimeScale(float scale);

    // -1 means as fast as the display allows; the window loop paces itself by it.
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }

    // The longest frame the window mode lets through (seconds).
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

  private:
    friend class Engine;
    static void Reset();
    // Starts a frame that lasted `unscaled` seconds of game time and `real` seconds of wall time.
    static void BeginFrame(double unscaled, double real);

    static inline double s_deltaTime = 0.0;
    static inline double s_unscaledDeltaTime = 0.0;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline double s_realtime = 0.0;
    static inline std::int64_t s_frameCount = 0;
    static inline float s_timeScale = 1.0f;
    static inline int s_targetFrameRate = -1;
};

}  // namespace engine
