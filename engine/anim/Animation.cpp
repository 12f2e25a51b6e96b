/*
 * Plays named clips on a game object: starting one stops and rewinds the others and empties the
 * queue. Animate moves the playing state's time on, gathers the events it crossed and poses the
 * object. Only then does it call listeners, since these may start, add or remove clips. The queue
 * is looked at last, so a clip started by a listener goes ahead of a queued one.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/util/Log.h"

namespace engine {

// A name already present keeps its state, so time, speed and playing flag carry over; only the
// clip and its wrap mode change. A null clip is ignored.
void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) return;
    const std::string key = name.empty() ? c->name() : name;
    if (AnimationState* s = Find(key)) {
        s->clip = std::move(c);
        s->wrapMode = s->clip->wrapMode();
        return;
    }
    AnimationState s;
    s.name = key;
    s.wrapMode = c->wrapMode();
    s.clip = std::move(c);
    _states.push_back(std::move(s));
}

// The name leaves the queue too, but stays the default if it was that: clip() then gives null and
// Play() fails until a clip of that name is added again.
void Animation::RemoveClip(const std::string& name) {
    std::erase_if(_states, [&](const AnimationState& s) { return s.name == name; });
    std::erase(_queue, name);
}

AnimationClip* Animation::GetClip(const std::string& name) const {
    const AnimationState* s = Find(name);
    return s ? s->clip.get() : nullptr;
}

void Animation::SetClip(std::shared_ptr<AnimationClip> c) {
    if (!c) {
        _default.clear();
        return;
    }
    // The name is read before the move on the next line empties the pointer.
    _default = c->name();
    AddClip(std::move(c));
}

AnimationClip* Animation::clip() const {
    return _default.empty() ? nullptr : GetClip(_default);
}

AnimationState* Animation::Find(const std::string& name) {
    for (AnimationState& s : _states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* Animation::Find(const std::string& name) const {
    for (const AnimationState& s : _states)
        if (s.name == name) return &s;
    return nullptr;
}

AnimationState* Animation::operator[](const std::string& name) {
    return Find(name);
}

void Animation::Start(AnimationState& s) {
    s.time = 0.0f;
    // Events fire at times greater than eventsFrom, so -1 lets one placed at 0 fire.
    s.eventsFrom = -1.0f;
    s.playing = true;
}

bool Animation::Play() {
    return !_default.empty() && Play(_default);
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = Find(name);
    if (!target) {
        if (_warned.insert(name).second)
            Log::Warning("Animation clip \"" + name + "\" is not on " +
                         (gameObject() ? gameObject()->name() : "?"));
        return false;
    }
    for (AnimationState& s : _states) {
        if (&s == target) continue;
        s.playing = false;
        s.time = 0.0f;
    }
    _queue.clear();
    // A clip already playing goes on from where it is. That includes a ClampForever clip resting
    // at its end, which still counts as playing: Stop it first to start it over.
    if (!target->playing) Start(*target);
    return true;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
    (void)fadeLength;
    return Play(name);
}

bool Animation::PlayQueued(const std::string& name) {
    if (!Find(name)) return Play(name);  // warns
    // Loop, PingPong and ClampForever clips don't end by themselves, so a clip queued behind one
    // waits until, say, Stop(name) halts it. Stop() without a name drops the queue.
    if (!isPlaying()) return Play(name);
    _queue.push_back(name);
    return true;
}

void Animation::Stop() {
    for (AnimationState& s : _states) {
        s.playing = false;
        s.time = 0.0f;
    }
    _queue.clear();
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = Find(name)) {
        s->playing = false;
        s->time = 0.0f;
    }
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = Find(name)) {
        s->time = 0.0f;
        s->eventsFrom = -1.0f;
    }
}

bool Animation::isPlaying() const {
    for (const AnimationState& s : _states)
        if (s.playing) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    const AnimationState* s = Find(name);
    return s && s->playing;
}

float Animation::SampleTime(const AnimationState& s) {
    const float len = s.length();
    if (len <= 0.0f) return 0.0f;
    switch (s.wrapMode) {
        case WrapMode::Loop:
            return std::fmod(std::max(0.0f, s.time), len);
        case WrapMode::PingPong: {
            // With a length of 2, a time of 3 is 1 past the turn, so 4 - 3 samples at 1.
            const float t = std::fmod(std::max(0.0f, s.time), 2.0f * len);
            return t <= len ? t : 2.0f * len - t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(s.time, 0.0f, len);
}

void Animation::JumpToEnd(const std::string& name) {
    AnimationState* s = Find(name);
    if (!s) return;
    s->time = s->length();
    // Counts the events up to the end as passed, so the jump fires none of them. The playing flag
    // stays as it was.
    s->eventsFrom = s->length();
    if (s->clip) s->clip->Sample(gameObject(), s->length());
}

void Animation::SampleAt(const std::string& name, float time) {
    if (AnimationState* s = Find(name); s && s->clip) s->clip->Sample(gameObject(), time);
}

void Animation::Sample() {
    for (const AnimationState& s : _states)
        if (s.playing && s.clip) s.clip->Sample(gameObject(), SampleTime(s));
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Animate(float deltaTime) {
    if (deltaTime <= 0.0f) return;  // time scale 0 freezes clips, events included
    std::vector<ClipEvent> fired;
    std::vector<std::string> ended;
    // Leaves out from and takes in to, so an event on the border between two frames fires once.
    auto collect = [&](const AnimationState& s, float from, float to) {
        for (const ClipEvent& e : s.clip->events())
            if (e.time > from && e.time <= to) fired.push_back(e);
    };
    for (AnimationState& s : _states) {
        if (!s.playing || !s.clip) continue;
        s.time += deltaTime * s.speed;
        const float len = s.length();
        if (s.wrapMode == WrapMode::Loop && len > 0.0f) {
            // Each pass over the end fires the rest of this cycle's events; a huge step is capped.
            for (int guard = 0; s.time >= len && guard < 64; ++guard) {
                // With length 1, eventsFrom 0.9 and time 2.3 this collects the events after 0.9,
                // then a full cycle; the call after the loop takes those up to 0.3.
                collect(s, s.eventsFrom, len);
                s.time -= len;
                s.eventsFrom = -1.0f;
            }
            s.time = std::fmod(s.time, len);
            collect(s, s.eventsFrom, s.time);
            s.eventsFrom = s.time;
        } else if (s.wrapMode == WrapMode::PingPong) {
            // events are not fired on the way back
        } else {
            // A Loop clip of length 0 comes here too, and fires its events at 0 once instead of
            // every frame.
            const float until = std::min(s.time, len);
            if (until > s.eventsFrom) {
                collect(s, s.eventsFrom, until);
                s.eventsFrom = until;
            }
            if (s.time >= len) {
                s.time = len;
                if (s.wrapMode == WrapMode::Once) {
                    // Posed here because the time is set back to 0 below and the continue skips
                    // the common Sample.
                    s.clip->Sample(gameObject(), len);
                    s.playing = false;
                    ended.push_back(s.name);
                    continue;
                }
            }
        }
        s.clip->Sample(gameObject(), SampleTime(s));
    }
    // Once-clips rest at their end pose but rewind, so the next Play starts over.
    for (const std::string& n : ended)
        if (AnimationState* s = Find(n)) s->time = 0.0f;
    // A listener may destroy this component; the reference then turns false, and no member may be
    // touched after that.
    const Ref<Animation> self(this);
    for (const ClipEvent& e : fired) {
        onClipEvent.Invoke(e);
        if (auto it = _handlers.find(e.function); it != _handlers.end()) {
            const Event<> handlers = it->second;  // a handler may add handlers
            handlers.Invoke();
        }
        if (!self) return;
    }
    for (const std::string& n : ended) {
        onClipEnded.Invoke(n);
        if (!self) return;
    }
    if (!isPlaying() && !_queue.empty()) {
        const std::string next = _queue.front();
        _queue.pop_front();
        if (AnimationState* s = Find(next)) {
            Start(*s);
            // Shows the first pose in this same frame. The time stays 0, so events placed at 0
            // fire in the next Animate.
            s->clip->Sample(gameObject(), 0.0f);
        }
    }
}

}  // namespace engine
