/*
 * Produces 32-bit numbers from four words of state and maps them to integer and float ranges.
 * InitState() spreads a seed over the four words, and the mappings all draw from NextUInt(), so
 * the order of calls decides which number each one gets.
 */
#include "engine/util/Rng.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {

// k must be 1 to 31, since 0 would shift right by the full 32 bits, which is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

Rng::Rng() {
    std::random_device rd;
    InitState(rd());
}

Rng::Rng(std::uint32_t seed) {
    InitState(seed);
}

void Rng::InitState(std::uint32_t seed) {
    std::uint64_t x = seed;
    // SplitMix() advances x, so the second call gives different bits.
    const std::uint64_t a = SplitMix(x);
    const std::uint64_t b = SplitMix(x);
    _s[0] = static_cast<std::uint32_t>(a);
    _s[1] = static_cast<std::uint32_t>(a >> 32);
    _s[2] = static_cast<std::uint32_t>(b);
    _s[3] = static_cast<std::uint32_t>(b >> 32);
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;  // the all-zero state is a fixed point
}

std::uint32_t Rng::NextUInt() {
    const std::uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    const std::uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

int Rng::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened before subtracting, since the span can exceed an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    // With a span of 10, 2^32 % 10 is 6, so the top six values are drawn again; one call may
    // therefore use several draws.
    std::uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}

float Rng::value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Rng::Range(float lo, float hi) {
    const float t = value();
    const float v = lo + (hi - lo) * t;
    // Rounding can land just past an end, and min and max also allow lo above hi.
    return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}

}  // namespace engine
