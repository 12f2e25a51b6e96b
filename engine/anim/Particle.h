#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// One live particle. Positions are in the system's simulation space (local to its transform, or world).
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float rotation = 0.0f;  // degrees about the axis out of the screen
    float angularVelocity = 0.0f;
    std::uint32_t randomSeed = 0;

    // 0 at birth, 1 at death.
    float normalizedAge() const {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

}  // namespace engine
