#pragma once

namespace engine {

// Seconds on the machine's steady clock. Network time-outs are measured on it, so a transfer gets
// its real time whatever pace the frames run at (an unpaced headless run steps far faster than
// real time). Tests set it by hand. Safe from any thread.
class NetworkClock {
  public:
    static double Now();
    // Frozen at the value until advanced or set again.
    static void SetManual(double seconds);
    static void Advance(double seconds);
    static void UseSteady();
};

}  // namespace engine
