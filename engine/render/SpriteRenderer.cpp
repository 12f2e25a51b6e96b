/*
 * Turns a sprite and a colour into one quad for the DrawContext. Draw takes the local rectangle
 * from localBounds, applies colour effects, converts the atlas rectangle to texture fractions and
 * asks Sprites for the texture; placeholders take their own path.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Redraw.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorEffect.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprites.h"

namespace engine {

void SpriteRenderer::SetSprite(const Sprite* sprite) {
    Redraw::Set(_sprite, sprite);
}

void SpriteRenderer::SetSprite(const std::string& name) {
    SetSprite(Sprites::Get(name));
}

void SpriteRenderer::SetColor(const Color& c) {
    Redraw::Set(_color, c);
}

Rect SpriteRenderer::localBounds() const {
    if (!_sprite) return Rect();
    // A 200 x 100 sprite at 100 pixels per unit with a centred pivot gives (-1, -0.5, 2, 1).
    float w = _sprite->rect.width / _sprite->pixelsPerUnit, h = _sprite->rect.height / _sprite->pixelsPerUnit;
    return Rect(-_sprite->pivot.x * w, -_sprite->pivot.y * h, w, h);
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!_sprite) return;
    Color c = _color;
    if (ColorEffect::any()) {
        auto* e = ColorEffect::On(gameObject());
        if (e) c = e->Apply(c);
        // The comparison keeps one effect from being applied twice.
        if (const ColorEffect* whole = ColorEffect::wholePicture(); whole && whole != e) c = whole->Apply(c);
    }
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Rect r = localBounds();
    if (_sprite->placeholder) {
        ctx.Placeholder(m, r, _sprite->name, c);
        return;
    }
    const Sprite& s = *_sprite;
    // An unknown texture size is 0, so 1 avoids a division by zero.
    float tw = s.textureSize.x > 0 ? s.textureSize.x : 1, th = s.textureSize.y > 0 ? s.textureSize.y : 1;
    Rect uv(s.rect.x / tw, s.rect.y / th, s.rect.width / tw, s.rect.height / th);
    // Mirrored by walking backwards: x 0.25, width 0.5 becomes x 0.75, width -0.5.
    if (flipX) {
        uv.x += uv.width;
        uv.width = -uv.width;
    }
    if (flipY) {
        uv.y += uv.height;
        uv.height = -uv.height;
    }
    ctx.RectQuad(Sprites::Texture(s), m, r, uv, c);
}

}  // namespace engine
