#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the ParticleSystem on its object in the world, sorted like any renderer.
class ParticleSystemRenderer : public Renderer {
  public:
    Color color = Color::white();
    void Draw(DrawContext& ctx) override;

  protected:
    const std::type_info* quietClass() const override { return &typeid(ParticleSystemRenderer); }
};

}  // namespace engine
