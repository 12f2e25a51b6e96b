/*
 * Hands the particle system on the same object, the object's world matrix and a tint to
 * ParticleQuads; without a particle system nothing is drawn.
 */
#include "engine/anim/ParticleSystemRenderer.h"

#include "engine/anim/ParticleQuads.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystemRenderer::Draw(DrawContext& ctx) {
    if (const auto* system = GetComponent<ParticleSystem>())
        ParticleQuads::Draw(ctx, *system, transform()->localToWorldMatrix(), color);
}

}  // namespace engine
