#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component advanced in the frame's Animation phase (clips, particles, skeletons), in creation
// order, with the scaled delta; at time scale 0 they freeze.
class AnimatedComponent : public Component {
  public:
    AnimatedComponent();
    ~AnimatedComponent() override;

    // One step of `deltaTime` scaled seconds; only called while active and enabled.
    virtual void Animate(float deltaTime) = 0;
};

}  // namespace engine
