/*
 * Holds a UI element's colour state; the drawn colour is the base colour times the tint, passed
 * through a ColorEffect found on the same object.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Redraw.h"
#include "engine/render/ColorEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic() : RenderNode(Kind::Graphic) {}

void Graphic::SetColor(const Color& c) {
    Redraw::Set(_color, c);
}

void Graphic::SetTint(const Color& c) {
    Redraw::Set(_tint, c);
}

RectTransform* Graphic::rectTransform() const {
    return transform()->asRect();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

Color Graphic::drawColor() const {
    Color c = _color * _tint;
    // Tested first, so the per-object lookup is skipped when it reports false.
    if (ColorEffect::any())
        if (auto* e = ColorEffect::On(gameObject())) return e->Apply(c);
    return c;
}

}  // namespace engine
