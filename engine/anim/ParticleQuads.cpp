/*
 * Draws each live particle as a rotated textured quad. The sprite, its texture area and the matrix
 * are worked out once per system; size, rotation and colour are taken per particle.
 */
#include "engine/anim/ParticleQuads.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprites.h"

namespace engine {

void ParticleQuads::Draw(DrawContext& ctx, const ParticleSystem& system, const Matrix4x4& local, Color tint) {
    if (system.particles().empty()) return;
    const Sprite* sprite = system.sprite.empty() ? nullptr : Sprites::Get(system.sprite);
    TextureId tex = 0;
    Rect uv(0, 0, 1, 1);
    float aspect = 1.0f;
    // Without a real sprite, texture 0 and the full square stay in use.
    if (sprite && !sprite->placeholder) {
        tex = Sprites::Texture(*sprite);
        const float tw = std::max(1.0f, sprite->textureSize.x), th = std::max(1.0f, sprite->textureSize.y);
        uv =
            Rect(sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th);
        if (sprite->rect.height > 0) aspect = sprite->rect.width / sprite->rect.height;
    }
    // World-space particles already hold world positions, so applying `local` would transform them
    // twice.
    const Matrix4x4 m =
        system.simulationSpace == ParticleSystem::Space::World ? Matrix4x4::identity() : local;
    // In the order of `corners` below; the lower corners take the larger v.
    const Vector2 uvs[4] = {
        {uv.x, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}};
    for (const Particle& p : system.particles()) {
        const float size = system.CurrentSize(p);
        if (size <= 0.0f) continue;
        // The longer side equals the particle's size: aspect 2 gives size by size / 2, aspect 0.5
        // gives size / 2 by size.
        const float hw = size * 0.5f * std::min(1.0f, aspect), hh = size * 0.5f / std::max(1.0f, aspect);
        const float a = p.rotation * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
        const Vector2 corners[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
        Vector2 pts[4];
        for (int i = 0; i < 4; ++i)
            pts[i] = {p.position.x + corners[i].x * c - corners[i].y * s,
                      p.position.y + corners[i].x * s + corners[i].y * c};
        ctx.Fan(tex, m, pts, uvs, 4, system.CurrentColor(p) * tint);
    }
}

}  // namespace engine
