#pragma once

#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"

namespace engine {

// The wall clock the game reads. Normally the system's; tests fix it, and a start time (the
// "--now" option) makes it run on from a chosen moment. Safe from any thread.
class Clock {
  public:
    // Local wall time.
    static DateTime Now();
    static DateTime UtcNow();
    // Local time minus UTC at the present moment.
    static TimeSpan LocalUtcOffset();

    // Frozen at the value until changed or advanced.
    static void SetFixed(DateTime now);
    // Moves a fixed or started clock forward (or back); ignored on the system clock.
    static void Advance(TimeSpan span);
    static void Advance(double seconds);
    // Starts at the value and then runs with real time.
    static void StartAt(DateTime now);
    static void UseSystem();
    static bool IsSystem();
};

}  // namespace engine
