/*
 * Passes calls to one generator, created with a random seed on first use, which integer and float
 * draws share.
 */
#include "engine/util/Random.h"

namespace engine {

Rng& Random::Shared() {
    static Rng rng;
    return rng;
}

void Random::InitState(std::uint32_t seed) {
    Shared().InitState(seed);
}
int Random::Range(int lo, int hi) {
    return Shared().Range(lo, hi);
}
float Random::Range(float lo, float hi) {
    return Shared().Range(lo, hi);
}
float Random::value() {
    return Shared().value();
}

}  // namespace engine
