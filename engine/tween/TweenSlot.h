#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// Records behind the tween handles; only the tween module reads them.

inline constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

// A callback, optionally bound to an owner whose destruction silences it.
struct TweenCallback {
    std::function<void()> fn;
    Ref<Object> owner;
    bool hasOwner = false;
};

// What a tween writes to.
enum class TweenProperty : std::uint8_t {
    Custom,
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    LocalScale
};

// How a tween computes its value from its progress.
enum class TweenMotion : std::uint8_t { None, Lerp, Rotate, Jump, Punch, Shake, Path };

// One entry of a sequence: a nested tween or a callback placed at a time.
struct SequenceItem {
    float time = 0.0f;
    std::uint32_t slot = kNoSlot;  // kNoSlot for a callback
    float span = 0.0f;             // delay plus every loop of the nested tween
    TweenCallback callback;
};

struct TweenSlot {
    std::uint32_t generation = 1;
    bool alive = false;
    bool isSequence = false;
    std::uint32_t parent = kNoSlot;  // the sequence that owns it

    // Settings.
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Default;
    bool hasCurve = false;
    AnimationCurve curve;
    bool autoKill = true;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool hasTextId = false;
    std::string textId;
    InstanceId objectId = 0;
    bool hasTarget = false;
    Ref<Object> target;
    // A value tween with no target belongs to the scene it was made in and ends with it.
    int scene = 0;
    bool keepAcrossScenes = false;

    // Playback.
    bool playing = true;
    bool delayDone = false;
    bool started = false;
    bool complete = false;
    bool killing = false;
    std::uint32_t epoch = 0;  // bumped by every jump (complete, restart, kill) to stop a step in progress
    float delayElapsed = 0.0f;
    int loopIndex = 0;     // loops finished so far
    float loopPos = 0.0f;  // time into the current loop

    TweenCallback onStart, onUpdate, onComplete, onKill, onStepComplete;

    // A value tween.
    TweenProperty property = TweenProperty::Custom;
    TweenMotion motion = TweenMotion::None;
    int dims = 0;
    std::uint8_t axisMask = 0xF;  // which components are written
    bool rounding = false;        // integer tweens
    bool startCaptured = false;
    std::function<void(float*)> getter;
    std::function<void(const float*)> setter;
    float start[4] = {};
    float end[4] = {};
    float change[4] = {};
    RotateMode rotateMode = RotateMode::Shortest;
    Quaternion startRotation;
    Quaternion endRotation;
    float power = 0.0f;  // jump height
    int count = 0;       // jumps or vibrato
    float elasticity = 1.0f;
    float randomness = 0.0f;
    bool fadeOut = true;
    PathType pathType = PathType::Linear;
    std::vector<Vector3> points;  // path waypoints, then its samples; shake offsets
    std::vector<float> lengths;   // path: running length at each sample

    // A sequence.
    std::vector<SequenceItem> items;  // ordered by time
    float lastJoinTime = 0.0f;
    float seqTime = -1.0f;  // last applied time; -1 before the start of a loop
};

}  // namespace engine
