#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AnimatedComponent;

// Runs every AnimatedComponent in the Animation phase; hooks itself into the engine on first use.
class AnimationSystem {
  public:
    static void Register(AnimatedComponent* c);
    static void Unregister(AnimatedComponent* c);
    // What the phase runs, with Time::deltaTime.
    static void Tick(float deltaTime);

  private:
    struct Entry {
        AnimatedComponent* component;
        InstanceId id;
    };
    static std::vector<Entry>& entries();
    static void EnsureHooked();
};

}  // namespace engine
