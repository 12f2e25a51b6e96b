#pragma once

#include <vector>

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
    // In creation order. While a tick runs, a component gone leaves a null there (closed up once
    // the tick is over), so the tick can walk the list itself instead of a copy.
    static std::vector<AnimatedComponent*>& entries();
    static void EnsureHooked();
    static inline bool s_ticking = false;
    static inline bool s_holes = false;
};

}  // namespace engine
