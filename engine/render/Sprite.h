#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture2D;

// A rectangle of an atlas. rect is in atlas pixels from the top-left; pivot is 0..1 from the
// bottom-left; border is left, bottom, right, top in pixels (for sliced drawing).
struct Sprite {
    std::string name;
    int atlas = -1;  // index into the loaded atlases; -1 for a placeholder
    Rect rect;
    Vector2 textureSize;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    float pixelsPerUnit = 100.0f;
    bool placeholder = false;
    // A sprite over a run-time texture instead of an atlas (not owned).
    Texture2D* texture = nullptr;

    Vector2 size() const { return {rect.width, rect.height}; }
};

}  // namespace engine
