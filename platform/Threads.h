#pragma once

#include <functional>

#include "platform/java/Java.h"

namespace platform {

// The phone's UI thread: runnables posted with runOnUiThread run on it in order. A real thread,
// started on first use. Stop runs what is still queued, then joins; later posts are refused until
// the engine starts again.
class UiThread {
  public:
    // False (nothing queued) once the thread has stopped.
    static bool Post(JavaRunnable runnable);
    static bool IsCurrent();
    static bool IsStopped();
    // Blocks until nothing is queued or running.
    static void WaitIdle();
    static bool IsIdle();
    static void Stop();
    // Back to "starts on first use" (the platform does this at every engine start).
    static void Reset();
};

// The thread on which the native SDK calls its listeners, with the SDK's own timings. Headless its
// clock is the engine's unscaled time and every frame waits until what is due has run, so tests
// see a fixed order; in the window it runs on the wall clock.
class SdkThread {
  public:
    enum class ClockKind { Engine, Wall };

    static void PostAfter(double seconds, std::function<void()> task);
    static void Post(std::function<void()> task) { PostAfter(0.0, std::move(task)); }
    // Seconds on the SDK's clock.
    static double Now();
    static bool IsCurrent();

    static void SetClock(ClockKind kind);
    static ClockKind clock();
    // The engine clock's new value (once per frame).
    static void Publish(double engineSeconds);
    // Blocks until no task is due or running.
    static void Settle();
    static bool HasDue();
    // Joins; tasks not yet run are dropped.
    static void Stop();
    // A stopped thread with a fresh clock of that kind (the platform does this at every engine start).
    static void Reset(ClockKind kind);
};

// Posts to the game loop from any thread; run early in the next frame, in order.
class GameLoop {
  public:
    static void Post(std::function<void()> task);
    static bool IsGameThread();
    // Runs what has arrived (the platform's frame step does this).
    static void Drain();
    static void Reset();
};

}  // namespace platform
