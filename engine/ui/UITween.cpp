/*
 * Builds tweens for common UI and sprite properties. Each function passes Make a getter and a
 * setter for one property; Make wraps both around a weak handle, creates the generic tween and
 * sets the component as its target. The functions hold no state: the returned tween carries the
 * end value, duration and accessors.
 */
#include "engine/ui/UITween.h"

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Getter and setter through a weak handle: a destroyed target reads a default and ignores writes.
template <class T, class V, class Get, class Set>
Tween Make(T* target, V end, float duration, Get get, Set set) {
    // The lambdas hold this handle and not the raw pointer, which would dangle if the component
    // were destroyed while the tween runs.
    Ref<T> ref(target);
    Tween t = Tween::To<V>([ref, get]() -> V { return ref ? get(ref.get()) : V{}; },
                           [ref, set](V v) {
                               if (ref) set(ref.get(), v);
                           },
                           end, duration);
    // Ties the tween to the component itself, while the handle above guards each single read and
    // write.
    t.SetTarget(target);
    return t;
}

}  // namespace

// The setter reads the current colour at each step and replaces only its alpha, so red, green and
// blue changed meanwhile are kept.
Tween UITween::Fade(Graphic* g, float a, float d) {
    return Make(
        g, a, d, [](Graphic* x) { return x->color().a; },
        [](Graphic* x, float v) { x->SetColor(x->color().WithAlpha(v)); });
}

Tween UITween::Fade(SpriteRenderer* s, float a, float d) {
    return Make(
        s, a, d, [](SpriteRenderer* x) { return x->color().a; },
        [](SpriteRenderer* x, float v) { x->SetColor(x->color().WithAlpha(v)); });
}

Tween UITween::Fade(CanvasGroup* g, float a, float d) {
    return Make(
        g, a, d, [](CanvasGroup* x) { return x->alpha(); }, [](CanvasGroup* x, float v) { x->SetAlpha(v); });
}

// Writes all four channels, alpha included, so it competes with a Fade running on the same
// graphic. The type is spelled engine::Color because plain Color names this function inside the
// class.
Tween UITween::Color(Graphic* g, const engine::Color& end, float d) {
    return Make(
        g, end, d, [](Graphic* x) { return x->color(); },
        [](Graphic* x, engine::Color v) { x->SetColor(v); });
}

Tween UITween::Color(SpriteRenderer* s, const engine::Color& end, float d) {
    return Make(
        s, end, d, [](SpriteRenderer* x) { return x->color(); },
        [](SpriteRenderer* x, engine::Color v) { x->SetColor(v); });
}

Tween UITween::Fill(Image* image, float end, float d) {
    return Make(
        image, end, d, [](Image* x) { return x->fillAmount(); },
        [](Image* x, float v) { x->SetFillAmount(v); });
}

// Animates sizeDelta, so the end value is in those terms and not necessarily the rect's resulting
// size.
Tween UITween::Size(RectTransform* rt, Vector2 end, float d) {
    return Make(
        rt, end, d, [](RectTransform* x) { return x->sizeDelta(); },
        [](RectTransform* x, Vector2 v) { x->SetSizeDelta(v); });
}

Tween UITween::AnchorPos(RectTransform* rt, Vector2 end, float d) {
    return Make(
        rt, end, d, [](RectTransform* x) { return x->anchoredPosition(); },
        [](RectTransform* x, Vector2 v) { x->SetAnchoredPosition(v); });
}

// Takes y afresh at each step, so this and AnchorPosY can run together on one rect without undoing
// each other. AnchorPos writes both axes and would conflict with either.
Tween UITween::AnchorPosX(RectTransform* rt, float end, float d) {
    return Make(
        rt, end, d, [](RectTransform* x) { return x->anchoredPosition().x; },
        [](RectTransform* x, float v) { x->SetAnchoredPosition(Vector2(v, x->anchoredPosition().y)); });
}

Tween UITween::AnchorPosY(RectTransform* rt, float end, float d) {
    return Make(
        rt, end, d, [](RectTransform* x) { return x->anchoredPosition().y; },
        [](RectTransform* x, float v) { x->SetAnchoredPosition(Vector2(x->anchoredPosition().x, v)); });
}

}  // namespace engine
