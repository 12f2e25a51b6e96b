/*
 * Finds an object's colour effect among its render nodes and applies it to a tint; static fields
 * hold the number of live effects and the whole-picture one.
 */
#include "engine/render/ColorEffect.h"

namespace engine {

ColorEffect* ColorEffect::On(const GameObject* go) {
    if (!go) return nullptr;
    for (RenderNode* n : go->renderNodes()) {
        // Effects are the only nodes of their kind.
        if (n->nodeKind() == Kind::Effect) return static_cast<ColorEffect*>(n);
    }
    return nullptr;
}

ColorEffect::ColorEffect() : RenderNode(Kind::Effect) {
    ++s_count;
}
ColorEffect::~ColorEffect() {
    --s_count;
    // Keeps the static pointer from outliving its effect.
    if (s_wholePicture == this) s_wholePicture = nullptr;
}

void ColorEffect::SetWholePicture(bool on) {
    if (on) {
        s_wholePicture = this;
    } else if (s_wholePicture == this) {
        s_wholePicture = nullptr;
    }
}

// Each step works on the last one's result: 0.4 grey with brightness 0.5 becomes 0.6, then
// contrast 2 makes it 0.7.
Color ColorEffect::Apply(Color c) const {
    if (!isActiveAndEnabled()) return c;
    float k = 1.0f + Mathf::Clamp(brightness, -1.0f, 1.0f);
    c.r *= k;
    c.g *= k;
    c.b *= k;
    float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    c.r = grey + (c.r - grey) * saturation;
    c.g = grey + (c.g - grey) * saturation;
    c.b = grey + (c.b - grey) * saturation;
    c.r = (c.r - 0.5f) * contrast + 0.5f;
    c.g = (c.g - 0.5f) * contrast + 0.5f;
    c.b = (c.b - 0.5f) * contrast + 0.5f;
    c.a *= 1.0f - Mathf::Clamp01(dissolve);
    return c;
}

}  // namespace engine
