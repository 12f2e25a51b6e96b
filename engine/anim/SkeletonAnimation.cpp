/*
 * Moves one transform by offsets computed from sine waves, one set for each track that has an
 * animation. Starting an animation fills a track through Begin, either at once or when its turn in
 * the queue comes. Animate then advances the track's clock, counts finished plays, raises events
 * and starts the next queued entry. ApplyPose rebuilds the pose from the rest pose, captured by
 * the first Begin, plus the offsets of the tracks, so nothing accumulates from frame to frame.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

void SkeletonAnimation::Awake() {
    // The character's own animations; a template may have defined its own before this.
    _data.try_emplace("newAnimation", Data{1.2f, Motion::Jump});
    _data.try_emplace("wuruchang", Data{1.0f, Motion::Cheer});
    _data.try_emplace("idle", Data{2.0f, Motion::Idle});
}

void SkeletonAnimation::DefineAnimation(const std::string& name, float duration, Motion motion) {
    // The floor keeps the duration above zero: Evaluate divides by it, and the counting loop in
    // Animate would never end for a looping track of zero length. Tracks already playing keep
    // their own copy of the old data.
    _data[name] = Data{std::max(0.01f, duration), motion};
}

Transform* SkeletonAnimation::Body() const {
    Transform* body = transform()->Find("Body");
    return body ? body : transform();
}

// Negative indices mean track 0. Growing the list can move the tracks, so references taken earlier
// stop being valid.
SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
    const size_t i = size_t(std::max(0, track));
    if (_tracks.size() <= i) _tracks.resize(i + 1);
    return _tracks[i];
}

void SkeletonAnimation::Begin(Track& t, const Pending& p) {
    // Captured once, before any offset is applied; a later capture would take a displaced pose for
    // the rest pose.
    if (!_restKnown) {
        Transform* body = Body();
        _restPosition = body->localPosition();
        _restScale = body->localScale();
        _restRotation = body->localEulerAngles().z;
        _restKnown = true;
    }
    // The old name and the pose shown now, even one in the middle of a blend, must be read before
    // the fields below are overwritten.
    const std::string previous = t.name;
    const Offsets from = t.name.empty() ? Offsets{} : Evaluate(t);
    auto it = _data.find(p.name);
    if (it == _data.end() && _warned.insert(p.name).second)
        Log::Warning("Skeleton animation \"" + p.name + "\" not found; a plain bob stands in");
    t.name = p.name;
    t.data = it == _data.end() ? Data{} : it->second;
    // 0 means forever, and a negative count ends up there too.
    t.playTimes = p.loop ? 0 : std::max(0, p.playTimes);
    t.played = 0;
    t.time = 0.0f;
    t.held = false;
    t.waiting = false;
    t.waitQueued = 0.0f;
    t.from = from;
    // The first animation on an empty track has nothing to blend from, so it starts at full
    // strength.
    t.mixTime = previous.empty() ? 0.0f : p.mix;
    t.mix = 0.0f;
    if (!previous.empty()) onEnd.Invoke(previous);
    onStart.Invoke(t.name);
}

void SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    Track& t = TrackAt(track);
    t.queue.clear();
    Begin(t, Pending{name, loop, loop ? 0 : 1, 0.0f, defaultMix});
}

void SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    Track& t = TrackAt(track);
    const Pending p{name, loop, loop ? 0 : 1, std::max(0.0f, delay), defaultMix};
    // An empty track has no play to wait for, so the animation starts at once and the delay is not
    // used.
    if (t.name.empty()) {
        Begin(t, p);
        return;
    }
    t.queue.push_back(p);
}

void SkeletonAnimation::FadeIn(const std::string& name, float fadeTime, int playTimes) {
    Track& t = TrackAt(0);
    t.queue.clear();
    Begin(t, Pending{name, playTimes == 0, playTimes, 0.0f, std::max(0.0f, fadeTime)});
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || size_t(track) >= _tracks.size()) return;
    Track& t = _tracks[size_t(track)];
    const std::string name = t.name;
    // This drops the queue as well. The pose is updated before onEnd, so a handler sees the body
    // without this track.
    t = Track{};
    ApplyPose();
    if (!name.empty()) onEnd.Invoke(name);
}

void SkeletonAnimation::ClearTracks() {
    for (int i = int(_tracks.size()) - 1; i >= 0; --i)
        ClearTrack(i);
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
    if (track < 0 || size_t(track) >= _tracks.size()) return {};
    return _tracks[size_t(track)].name;
}

bool SkeletonAnimation::IsPlaying(int track) const {
    return track >= 0 && size_t(track) < _tracks.size() && !_tracks[size_t(track)].name.empty() &&
           !_tracks[size_t(track)].held;
}

// u is the fraction of one play, from 0 to 1. At both ends each motion comes out at the rest pose,
// so loops join smoothly and a held track adds nothing.
SkeletonAnimation::Offsets SkeletonAnimation::MotionAt(Motion m, float u, float k) {
    const float s = std::sin(kTwoPi * u);
    switch (m) {
        case Motion::Idle:
            return {0.0f, 0.0f, 1.0f + 0.03f * s};
        case Motion::Jump:  // two hops that settle
            // With k = 60 the first hop reaches 52.5 at u = 0.25 and the second 37.5 at u = 0.75.
            return {k * std::fabs(std::sin(kTwoPi * u)) * (1.0f - 0.5f * u), 0.0f,
                    1.0f + 0.05f * std::fabs(s)};
        case Motion::Cheer:
            return {0.35f * k * std::fabs(s), 8.0f * std::sin(2.0f * kTwoPi * u), 1.0f + 0.08f * s * s};
        case Motion::Wave:
            return {0.0f, 12.0f * s, 1.0f};
        case Motion::Bob:
            break;
    }
    return {0.15f * k * s, 0.0f, 1.0f};
}

SkeletonAnimation::Offsets SkeletonAnimation::Evaluate(const Track& t) const {
    // A held track has usually run slightly past its end: 1.25 s into a 1.2 s play would wrap to
    // 0.05 s and show the start again, so u is pinned to 1.
    const float u = t.held ? 1.0f : std::fmod(t.time, t.data.duration) / t.data.duration;
    Offsets now = MotionAt(t.data.motion, u, motionScale);
    if (t.mixTime > 0.0f && t.mix < t.mixTime) {
        const float w = t.mix / t.mixTime;
        now.dy = t.from.dy + (now.dy - t.from.dy) * w;
        now.rotation = t.from.rotation + (now.rotation - t.from.rotation) * w;
        now.scale = t.from.scale + (now.scale - t.from.scale) * w;
    }
    return now;
}

void SkeletonAnimation::ApplyPose() {
    if (!_restKnown) return;
    // The sum starts neutral, with scale 1, so with no animation on any track the body returns to
    // its rest pose.
    Offsets sum;
    for (const Track& t : _tracks) {
        if (t.name.empty()) continue;
        const Offsets o = Evaluate(t);
        sum.dy += o.dy;
        sum.rotation += o.rotation;
        sum.scale *= o.scale;
    }
    Transform* body = Body();
    body->SetLocalPosition(_restPosition + Vector3(0.0f, sum.dy, 0.0f));
    body->SetLocalEulerAngles(Vector3(0.0f, 0.0f, _restRotation + sum.rotation));
    body->SetLocalScale(_restScale * sum.scale);
}

void SkeletonAnimation::Animate(float deltaTime) {
    const float dt = deltaTime * timeScale;
    if (dt <= 0.0f) return;
    // By index: a handler may start animations on other tracks, which can grow the list.
    for (size_t i = 0; i < _tracks.size(); ++i) {
        if (_tracks[i].name.empty()) continue;
        Track* t = &_tracks[i];
        t->mix += dt;
        int completes = 0;
        if (!t->held) {
            t->time += dt;
            // Time is not wrapped but compared with whole plays, so one long frame can complete
            // several: 1.2 s into a 0.5 s loop gives two.
            while (t->time >= t->data.duration * float(t->played + 1)) {
                ++t->played;
                ++completes;
                if (t->playTimes != 0 && t->played >= t->playTimes) {
                    t->held = true;
                    break;
                }
            }
        }
        if (!t->queue.empty()) {
            if (t->waiting) {
                t->waitQueued += dt;
            } else if (completes > 0) {
                // The wait starts when the play completed, not at the start of this frame.
                t->waiting = true;
                // The overshoot counts towards the delay: at 1.03 s into a 1 s play, 0.03 s has
                // already been waited.
                t->waitQueued = t->time - t->data.duration * float(t->played);
            }
        }
        // Copied because a handler below may replace or clear this track while the remaining
        // completions are still being reported.
        const std::string name = t->name;
        ApplyPose();
        for (int c = 0; c < completes; ++c)
            onComplete.Invoke(name);
        // Fetched again since a handler may have moved the list; the queue is also checked again
        // because it may have been emptied.
        t = &_tracks[i];
        if (t->waiting && !t->queue.empty() && t->waitQueued >= t->queue.front().delay) {
            const Pending next = t->queue.front();
            t->queue.pop_front();
            Begin(*t, next);
            ApplyPose();
        }
    }
}

}  // namespace engine
