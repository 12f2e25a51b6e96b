#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderNode.h"

namespace engine {

// A world rectangle the pointer can hit. Sized to the sprite on the same object when first
// awake, unless a size was given.
class BoxCollider2D : public RenderNode {
  public:
    BoxCollider2D() : RenderNode(Kind::Collider) {}

    Vector2 size() const { return _size; }
    void SetSize(Vector2 s) {
        _size = s;
        _sized = true;
    }
    Vector2 offset;
    bool isTrigger = false;
    Rect localRect() const { return Rect(offset - _size * 0.5f, _size); }

  protected:
    void Awake() override;
    const std::type_info* quietClass() const override { return &typeid(BoxCollider2D); }

  private:
    Vector2 _size{1, 1};
    bool _sized = false;
};

}  // namespace engine
