#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;

// Tween shortcuts for UI and sprite values, on the generic value tween. Each targets the component,
// so destroying it ends the tween silently.
class UITween {
  public:
    static Tween Fade(Graphic* g, float endAlpha, float duration);
    static Tween Fade(SpriteRenderer* s, float endAlpha, float duration);
    static Tween Fade(CanvasGroup* g, float endAlpha, float duration);
    static Tween Color(Graphic* g, const engine::Color& end, float duration);
    static Tween Color(SpriteRenderer* s, const engine::Color& end, float duration);
    static Tween Fill(Image* image, float endAmount, float duration);
    static Tween Size(RectTransform* rt, Vector2 endSize, float duration);
    static Tween AnchorPos(RectTransform* rt, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform* rt, float end, float duration);
    static Tween AnchorPosY(RectTransform* rt, float end, float duration);
};

}  // namespace engine
