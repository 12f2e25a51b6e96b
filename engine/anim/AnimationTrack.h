#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/tween/AnimationCurve.h"

namespace engine {

// What a track drives on the object at `path` (relative to the animated object; empty for itself).
enum class AnimProperty {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    AnchoredX,
    AnchoredY,
    Alpha,  // a CanvasGroup, else the Graphic's or SpriteRenderer's colour alpha
    ColorR,
    ColorG,
    ColorB,
    Active,  // the object's active flag (value > 0.5)
    Sprite,  // sprite swaps by name
};

struct SpriteKey {
    float time = 0.0f;
    std::string sprite;
};

// One keyed property of a clip: a curve for numbers, or stepped keys for sprites.
struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::PositionX;
    AnimationCurve curve;
    std::vector<SpriteKey> sprites;

    // The JSON property names ("localPosition.x", "localEulerAngles.z", "localScale.y",
    // "anchoredPosition.x", "alpha", "color.r", "active", "sprite").
    static std::optional<AnimProperty> PropertyFromName(const std::string& name);
};

}  // namespace engine
