#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderNode.h"

namespace engine {

class Canvas;
class DrawContext;
class RectTransform;

// A UI element drawn inside a canvas, in its RectTransform's rect. Subclasses add their geometry.
class Graphic : public RenderNode {
  public:
    Graphic();

    Color color() const { return _color; }
    void SetColor(const Color& c);
    bool raycastTarget = true;
    // A multiplier on top of the colour (buttons tint their graphic when pressed or disabled).
    Color tint() const { return _tint; }
    void SetTint(const Color& c);

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The colour after an effect on the same object.
    Color drawColor() const;

    virtual void Draw(DrawContext& ctx) = 0;
    // False where the element lets the pointer through (a hole in a spotlight mask).
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const {
        (void)screenPoint;
        return true;
    }
    // Its natural size (text measures itself); a negative axis means no preference.
    virtual Vector2 preferredSize() { return Vector2(-1, -1); }

  private:
    Color _color = Color::white();
    Color _tint = Color::white();
};

}  // namespace engine
