#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

// Draws the ParticleSystem on its object inside a canvas, in the canvas's order; sizes and speeds
// are in canvas units. It never takes the pointer.
class UIParticleRenderer : public Graphic {
  public:
    UIParticleRenderer();
    void Draw(DrawContext& ctx) override;
    bool IsRaycastLocationValid(Vector2) const override { return false; }

  protected:
    const std::type_info* quietClass() const override { return &typeid(UIParticleRenderer); }
};

}  // namespace engine
