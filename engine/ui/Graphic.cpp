#include "engine/ui/Graphic.h"

#include "engine/render/ColorEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic() : RenderNode(Kind::Graphic) {}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

Color Graphic::drawColor() const {
    Color c = _color * _tint;
    if (ColorEffect::any())
        if (auto* e = GetComponent<ColorEffect>()) return e->Apply(c);
    return c;
}

}  // namespace engine
