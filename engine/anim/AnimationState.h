#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The playhead of one clip on one Animation.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0.0f;
    float speed = 1.0f;
    WrapMode wrapMode = WrapMode::Once;
    bool playing = false;
    // Events after this clip time are still to fire (below 0 so events at 0 fire too).
    float eventsFrom = -1.0f;

    float length() const { return clip ? clip->length() : 0.0f; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length(); }
};

}  // namespace engine
