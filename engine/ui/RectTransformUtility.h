#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

// Screen and rect conversions. Without a camera, screen pixels are the canvas's world units
// (overlay canvases); with one, points go through that camera.
class RectTransformUtility {
  public:
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* cam);
    static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint);
};

}  // namespace engine
