/*
 * Remembers the object's scale and alpha in Awake, then recomputes both from them in LateUpdate
 * whenever brightness has changed.
 */
#include "engine/render/LensFlare.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

void LensFlare::Awake() {
    _restScale = transform()->localScale();
    if (auto* s = GetComponent<SpriteRenderer>()) _restAlpha = s->color().a;
    if (auto* g = GetComponent<Graphic>()) _restAlpha = g->color().a;
}

void LensFlare::LateUpdate() {
    if (brightness == _applied) return;
    _applied = brightness;
    // Negative brightness counts as 0. At 0.5 the scale factor is 0.75 and alpha is halved; at 2
    // they are 1.5 and the full rest alpha.
    const float b = std::max(0.0f, brightness);
    const float alpha = _restAlpha * std::min(1.0f, b);
    transform()->SetLocalScale(_restScale * (0.5f + 0.5f * b));
    if (auto* s = GetComponent<SpriteRenderer>()) {
        Color c = s->color();
        c.a = alpha;
        s->SetColor(c);
    }
    if (auto* g = GetComponent<Graphic>()) {
        Color c = g->color();
        c.a = alpha;
        g->SetColor(c);
    }
}

}  // namespace engine
