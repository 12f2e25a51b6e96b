/*
 * Keeps keyframes sorted by time and blends between the two keys around a requested time. The
 * constructor and AddKey maintain the order that the binary searches in AddKey and Evaluate depend
 * on. The named factories differ just in the tangents they give their two keys.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Stable, so keys with equal times keep the order they were given in, which decides the value
    // on each side of a jump.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    // With both inner tangents equal to the slope the cubic becomes a straight line: from (0, 0)
    // to (2, 10) the slope is 5 and time 1 gives 5. A zero span gets slope 0 instead of a division
    // by zero.
    const float slope = span == 0.0f ? 0.0f : (valueEnd - valueStart) / span;
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Flat tangents leave 3s² - 2s³ of the way: a quarter through the time, about 0.156 of the
    // change is done.
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // A key goes after those with the same time. Keys behind it move up one index, so indices
    // returned earlier may shift.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    at = _keys.insert(at, key);
    return static_cast<int>(at - _keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) _keys.erase(_keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The two checks above leave time strictly between the first and last key, so next is neither
    // begin nor end and next - 1 exists.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // An infinite tangent on either side makes a step, as curve editors draw it.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, so each is scaled by span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
