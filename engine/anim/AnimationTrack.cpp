/*
 * Translates the property names used in clip JSON into AnimProperty values by a table lookup.
 */
#include "engine/anim/AnimationTrack.h"

#include <unordered_map>

namespace engine {

// Names must match exactly, including case: "localScale.x" is found, "localscale.x" gives nullopt,
// and AnimationClip::FromJson then rejects the whole clip. A new AnimProperty needs an entry here
// to be usable from JSON, and a case in AnimationClip::Sample to have an effect.
std::optional<AnimProperty> AnimationTrack::PropertyFromName(const std::string& name) {
    static const std::unordered_map<std::string, AnimProperty> names = {
        {"localPosition.x", AnimProperty::PositionX},
        {"localPosition.y", AnimProperty::PositionY},
        {"localPosition.z", AnimProperty::PositionZ},
        {"localEulerAngles.x", AnimProperty::EulerX},
        {"localEulerAngles.y", AnimProperty::EulerY},
        {"localEulerAngles.z", AnimProperty::EulerZ},
        {"localScale.x", AnimProperty::ScaleX},
        {"localScale.y", AnimProperty::ScaleY},
        {"localScale.z", AnimProperty::ScaleZ},
        {"anchoredPosition.x", AnimProperty::AnchoredX},
        {"anchoredPosition.y", AnimProperty::AnchoredY},
        {"alpha", AnimProperty::Alpha},
        {"color.r", AnimProperty::ColorR},
        {"color.g", AnimProperty::ColorG},
        {"color.b", AnimProperty::ColorB},
        {"active", AnimProperty::Active},
        {"sprite", AnimProperty::Sprite},
    };
    auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
