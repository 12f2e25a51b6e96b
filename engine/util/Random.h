#pragma once

#include <cstdint>

#include "engine/util/Rng.h"

namespace engine {

// The shared generator the game draws from. Main thread only, like the rest of the frame loop.
class Random {
  public:
    static void InitState(std::uint32_t seed);
    // lo included, hi excluded; lo when hi <= lo.
    static int Range(int lo, int hi);
    // Both ends included.
    static float Range(float lo, float hi);
    // In [0, 1], both ends included.
    static float value();
    static Rng& Shared();
};

}  // namespace engine
