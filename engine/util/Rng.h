#pragma once

#include <cstdint>

namespace engine {

// A seeded generator with a fixed algorithm (xoshiro128**) and our own mappings, so a seed gives
// the same numbers on every machine and standard library.
class Rng {
  public:
    Rng();  // seeded from the system's entropy
    explicit Rng(std::uint32_t seed);

    void InitState(std::uint32_t seed);
    std::uint32_t NextUInt();

    // lo included, hi excluded; lo when hi <= lo.
    int Range(int lo, int hi);
    // Both ends included.
    float Range(float lo, float hi);
    // In [0, 1], both ends included.
    float value();

  private:
    std::uint32_t _s[4] = {};
};

}  // namespace engine
