#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationTrack.h"

namespace engine {

class GameObject;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// A clip event: at `time` the animation calls the handlers bound to `function` on it.
struct ClipEvent {
    float time = 0.0f;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0.0f;
};

// Keyframe tracks over transforms, alpha and sprites, plus timed events. Built in code or from JSON:
//   {"name": "Show", "length": 0.5, "wrap": "once" | "loop" | "pingpong" | "clampforever",
//    "tracks": [{"path": "Panel/Icon", "property": "localScale.x",
//                "keys": [[0, 0.5], [0.5, 1]]                       // linear between keys
//                     or [{"time": 0, "value": 0.5, "inTangent": 0, "outTangent": 2}, ...]},
//               {"path": "", "property": "sprite", "keys": [[0, "bg"], [0.25, "back"]]}],
//    "events": [{"time": 0.5, "function": "ShowItem1", "string": "", "float": 0}]}
class AnimationClip {
  public:
    explicit AnimationClip(std::string name, float length = 0.0f, WrapMode wrap = WrapMode::Once);

    // Null (with a warning naming the clip) when the JSON does not describe a clip.
    static std::shared_ptr<AnimationClip> FromJson(const std::string& jsonText);

    const std::string& name() const { return _name; }
    float length() const { return _length; }
    void SetLength(float length) { _length = length; }
    WrapMode wrapMode() const { return _wrap; }
    void SetWrapMode(WrapMode wrap) { _wrap = wrap; }

    // Linear keys (time, value); the clip grows to its last key.
    void AddCurve(const std::string& path, AnimProperty property,
                  const std::vector<std::pair<float, float>>& keys);
    void AddCurve(const std::string& path, AnimProperty property, AnimationCurve curve);
    void AddSprites(const std::string& path, std::vector<SpriteKey> keys);
    void AddEvent(ClipEvent e);

    const std::vector<AnimationTrack>& tracks() const { return _tracks; }
    // Ordered by time.
    const std::vector<ClipEvent>& events() const { return _events; }

    // Poses the objects under `root` as the clip has them at `time` (clip time, already wrapped).
    void Sample(GameObject* root, float time) const;

  private:
    void Grow(float time);

    std::string _name;
    float _length;
    WrapMode _wrap;
    std::vector<AnimationTrack> _tracks;
    std::vector<ClipEvent> _events;
};

}  // namespace engine
