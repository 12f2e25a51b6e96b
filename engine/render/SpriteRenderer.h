#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Sprite;

// Draws a sprite as a quad in world space; any 3D rotation of its transform is projected.
class SpriteRenderer : public Renderer {
  public:
    const Sprite* sprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite);
    // By name (a placeholder when nothing provides it).
    void SetSprite(const std::string& name);
    Color color() const { return _color; }
    void SetColor(const Color& c);
    Drawn<bool> flipX = false;
    Drawn<bool> flipY = false;

    // Local bounds in world units (relative to the pivot).
    Rect localBounds() const;
    void Draw(DrawContext& ctx) override;

  protected:
    const std::type_info* quietClass() const override { return &typeid(SpriteRenderer); }

  private:
    const Sprite* _sprite = nullptr;
    Color _color = Color::white();
};

}  // namespace engine
