#pragma once

// The timed free-coin gift.
class IntervalLoot {
  public:
    // Seconds between two free-coin gifts.
    static constexpr int MaxSec = 600;
};
