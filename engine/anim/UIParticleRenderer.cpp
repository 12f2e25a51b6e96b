/*
 * Draws the particle system on the same object through ParticleQuads, tinted with the graphic's
 * own draw colour; without one it draws nothing.
 */
#include "engine/anim/UIParticleRenderer.h"

#include "engine/anim/ParticleQuads.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Transform.h"

namespace engine {

UIParticleRenderer::UIParticleRenderer() {
    raycastTarget = false;
}

void UIParticleRenderer::Draw(DrawContext& ctx) {
    if (const auto* system = GetComponent<ParticleSystem>())
        ParticleQuads::Draw(ctx, *system, transform()->localToWorldMatrix(), drawColor());
}

}  // namespace engine
