#pragma once

#include "engine/core/Math.h"

namespace engine {

class DrawContext;
class ParticleSystem;

// Adds one sprite quad per live particle to the frame, shared by the world and the canvas renderers.
class ParticleQuads {
  public:
    // `local` maps the system's local space to the drawing space; world-space systems use identity.
    static void Draw(DrawContext& ctx, const ParticleSystem& system, const Matrix4x4& local, Color tint);
};

}  // namespace engine
