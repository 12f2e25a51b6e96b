/*
 * Runs tweens and sequences from one pool of slots, each addressed by index and generation. Once a
 * frame Update steps the top-level slots: Step uses up the delay, Startup captures the start
 * value, Advance walks through the loops, and ApplyAt eases the time and either writes the value
 * or drives a sequence's children, which go through Advance in turn. Callbacks may kill, restart
 * or seek a tween in the middle of this, so the stepping code compares alive, generation and epoch
 * after running them. Killed slots are only marked, and Guard recycles them when the outermost
 * call ends.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

constexpr int kDefaultTweens = 200;
constexpr int kDefaultSequences = 50;
// Reset puts this seed back, so the same shakes started in the same order get the same offsets
// after each Reset.
constexpr std::uint32_t kShakeSeed = 0x5eed7;
// Straight pieces per curved path segment: a path of 3 points has 2 segments and becomes 2 * 16 +
// 1 = 33 points.
constexpr int kCurveSamples = 16;

// Every path that reads or writes a tween's value has checked its target first (TargetGone, DriveChild),
// and destroys only happen at the frame's destroy step, so the alive check is not repeated here.
Transform* TransformOf(TweenSlot& s) {
    // Meant for properties other than Custom: the cast relies on SetTarget refusing anything but a
    // Transform for those.
    return static_cast<Transform*>(s.target.unchecked());
}

Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}
void FromVector(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    // Values travel as four floats, so a vector must fill the last one too.
    out[3] = 0.0f;
}

// On failure out is left untouched. CaptureStart ignores the result and then works with whatever
// start already held.
bool ReadValue(TweenSlot& s, float* out) {
    if (s.property == TweenProperty::Custom) {
        if (!s.getter) return false;
        s.getter(out);
        return true;
    }
    Transform* t = TransformOf(s);
    if (!t) return false;
    switch (s.property) {
        case TweenProperty::Position:
            FromVector(t->position(), out);
            break;
        case TweenProperty::LocalPosition:
            FromVector(t->localPosition(), out);
            break;
        case TweenProperty::Rotation:
            FromVector(t->eulerAngles(), out);
            break;
        case TweenProperty::LocalRotation:
            FromVector(t->localEulerAngles(), out);
            break;
        case TweenProperty::LocalScale:
            FromVector(t->localScale(), out);
            break;
        case TweenProperty::Custom:
            break;
    }
    return true;
}

void WriteValue(TweenSlot& s, const float* v) {
    float merged[4];
    // Bit i of the mask allows component i. With mask 0x2 the current value is read, y is
    // replaced, and x and z are written back as they were. If the value cannot be read, nothing is
    // written.
    if (s.axisMask != 0xF) {
        // Single-axis tweens leave the other components to whoever else moves them.
        if (!ReadValue(s, merged)) return;
        for (int i = 0; i < 4; ++i)
            if (s.axisMask & (1u << i)) merged[i] = v[i];
        v = merged;
    }
    if (s.property == TweenProperty::Custom) {
        if (s.setter) s.setter(v);
        return;
    }
    Transform* t = TransformOf(s);
    if (!t) return;
    switch (s.property) {
        case TweenProperty::Position:
            t->SetPosition(ToVector(v));
            break;
        case TweenProperty::LocalPosition:
            t->SetLocalPosition(ToVector(v));
            break;
        case TweenProperty::Rotation:
            t->SetEulerAngles(ToVector(v));
            break;
        case TweenProperty::LocalRotation:
            t->SetLocalEulerAngles(ToVector(v));
            break;
        case TweenProperty::LocalScale:
            t->SetLocalScale(ToVector(v));
            break;
        case TweenProperty::Custom:
            break;
    }
}

// Works on the quaternion itself, so that the Shortest rotate mode can slerp without a detour
// through Euler angles.
Quaternion ReadRotation(TweenSlot& s) {
    Transform* t = TransformOf(s);
    if (!t) return Quaternion::identity();
    return s.property == TweenProperty::Rotation ? t->rotation() : t->localRotation();
}

void WriteRotation(TweenSlot& s, const Quaternion& q) {
    Transform* t = TransformOf(s);
    if (!t) return;
    if (s.property == TweenProperty::Rotation)
        t->SetRotation(q);
    else
        t->SetLocalRotation(q);
}

// Decaying wave that leaves its rest value and comes back to it; elasticity scales the swings past rest.
float PunchWave(float t, int vibrato, float elasticity) {
    // Both ends return exactly 0, so the punched value lands on its rest value without a rounding
    // error from the sine.
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    // Vibrato counts half waves. With 4, t = 0.125 is the first peak: sin(PI / 2) * 0.875 = 0.875.
    // At t = 0.375 the wave is at -1, and an elasticity of 0.5 makes that -0.5 * 0.625 = -0.3125.
    float w = std::sin(t * Mathf::PI * static_cast<float>(std::max(1, vibrato)));
    if (w < 0.0f) w *= elasticity;
    return w * (1.0f - t);
}

// Gives p1 at t = 0 and p2 at t = 1, so neighbouring segments meet. The outer points p0 and p3
// only bend the curve between them.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

// Keeps slots from being recycled while any tween code is on the stack.
class TweenManager::Guard {
  public:
    explicit Guard(TweenManager& m) : _m(m) { ++_m._depth; }
    ~Guard() {
        // Only the outermost guard flushes. When Update runs a callback that kills a tween, the
        // depth is above 1 there, so indices and slot contents stay usable until Update itself
        // returns.
        if (--_m._depth == 0) _m.Flush();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

  private:
    TweenManager& _m;
};

TweenManager& TweenManager::Instance() {
    static TweenManager* instance = [] {
        auto* m = new TweenManager();
        // Registration happens once, on the first use of the singleton. Reset runs before the
        // hooks are added, so they attach to an empty pool.
        Engine::RegisterModule(
            "tweens",
            [m] {
                m->Reset();
                SceneManager::sceneUnloaded().Add([m](const Scene& old) { m->SceneEnded(old.handle); });
                Engine::AddPhaseHandler(FramePhase::Tweens,
                                        [m] { m->Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
            },
            [m] { m->Reset(); });
        return m;
    }();
    return *instance;
}

TweenManager::TweenManager() : _rng(kShakeSeed) {
    SetCapacity(kDefaultTweens, kDefaultSequences);
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    // At least 1, because Create grows a capacity by doubling it and zero would stay zero.
    _tweenCapacity = std::max(tweens, 1);
    _sequenceCapacity = std::max(sequences, 1);
    const std::size_t want = static_cast<std::size_t>(_tweenCapacity + _sequenceCapacity);
    // The pool only grows: a lower capacity removes no slots, it just makes Create warn and double
    // sooner.
    while (_slots.size() < want) {
        _free.push_back(static_cast<std::uint32_t>(_slots.size()));
        _slots.emplace_back();
    }
    // Newest free slots are taken last, so low indices are reused first.
    std::sort(_free.begin(), _free.end(), std::greater<>());
    _active.reserve(want);
    _pendingFree.reserve(want);
}

// Climbs the parent chain, so a tween inside nested sequences is kept when any sequence above it
// has a target or the keep flag. A destroyed target still counts here, since Step and DriveChild
// deal with that case.
bool TweenManager::HasOwner(std::uint32_t index) const {
    // A nested tween without a target of its own goes with its sequence's.
    for (std::uint32_t i = index; i != kNoSlot; i = _slots[i].parent) {
        if (_slots[i].hasTarget || _slots[i].keepAcrossScenes) return true;
    }
    return false;
}

// Walks the slots and not _active, because nested tweens are dropped from _active. Tweens that end
// here do so without OnKill. Children of a sequence killed earlier in the loop are no longer alive
// and are skipped.
void TweenManager::SceneEnded(int sceneHandle) {
    Guard guard(*this);
    for (std::uint32_t i = 0; i < _slots.size(); ++i) {
        TweenSlot& s = _slots[i];
        if (!s.alive || s.scene != sceneHandle || HasOwner(i)) continue;
        if (s.parent == kNoSlot) {
            KillSlot(i, false);
        } else {
            // A sequence owns its slots: this one stays, with a gone target, so the sequence skips it.
            s.hasTarget = true;
            s.target = Ref<Object>();
        }
    }
}

// Drops every tween without running callbacks. The slots go back to the free list with their
// raised generations, so handles from before the reset stay inactive.
void TweenManager::Reset() {
    for (std::uint32_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].alive) MarkDead(i);
    _depth = 0;
    Flush();
    _rng.InitState(kShakeSeed);
    _tweenCapacity = kDefaultTweens;
    _sequenceCapacity = kDefaultSequences;
}

TweenKey TweenManager::Create(bool sequence) {
    Guard guard(*this);
    int& live = sequence ? _liveSequences : _liveTweens;
    int& capacity = sequence ? _sequenceCapacity : _tweenCapacity;
    // The capacity is a warning threshold, not a limit: with 200 live tweens the next one logs a
    // warning and raises it to 400.
    if (live + 1 > capacity) {
        const int grown = capacity * 2;
        Log::Warning("Tween capacity of " + std::to_string(capacity) + (sequence ? " sequences" : " tweens") +
                     " reached: raised to " + std::to_string(grown));
        capacity = grown;
        _active.reserve(static_cast<std::size_t>(_tweenCapacity + _sequenceCapacity));
        _pendingFree.reserve(_active.capacity());
    }
    ++live;
    std::uint32_t index;
    if (_free.empty()) {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    } else {
        // Right after SetCapacity the back holds the lowest free index. Slots freed later are
        // pushed on top and so are reused first.
        index = _free.back();
        _free.pop_back();
    }
    TweenSlot& s = _slots[index];
    // Only a few fields are set here: the rest rely on Flush having put the slot back to its
    // defaults.
    s.alive = true;
    s.isSequence = sequence;
    if (sequence) s.ease = Ease::Linear;  // a sequence keeps its children's timing unless told otherwise
    _active.push_back(index);
    return {index, s.generation};
}

// MarkDead raises the generation, so a key {5, 2} stops matching once that tween is killed, even
// when slot 5 is alive again for another one. The index of a default handle fails the range check.
TweenSlot* TweenManager::Find(TweenKey key) {
    if (key.index >= _slots.size()) return nullptr;
    TweenSlot& s = _slots[key.index];
    return s.alive && s.generation == key.generation ? &s : nullptr;
}

const TweenSlot* TweenManager::Find(TweenKey key) const {
    if (key.index >= _slots.size()) return nullptr;
    const TweenSlot& s = _slots[key.index];
    return s.alive && s.generation == key.generation ? &s : nullptr;
}

void TweenManager::Flush() {
    // Must come before the indices are freed: an index left in _active and then reused would be
    // listed twice and stepped twice a frame. Nested tweens leave the list as well, since their
    // sequence drives them.
    if (_compact) {
        std::erase_if(_active, [this](std::uint32_t i) {
            const TweenSlot& s = _slots[i];
            return !s.alive || s.parent != kNoSlot;
        });
        _compact = false;
    }
    for (std::uint32_t i : _pendingFree) {
        TweenSlot& s = _slots[i];
        const std::uint32_t generation = s.generation;
        // Reuse the slot's buffers: keeps a steady state free of allocations.
        std::vector<Vector3> points = std::move(s.points);
        std::vector<float> lengths = std::move(s.lengths);
        std::vector<SequenceItem> items = std::move(s.items);
        std::string textId = std::move(s.textId);
        points.clear();
        lengths.clear();
        items.clear();
        textId.clear();
        s = TweenSlot{};
        // The generation has to survive the wipe, or an old handle could match a later tween in
        // this slot.
        s.generation = generation;
        s.points = std::move(points);
        s.lengths = std::move(lengths);
        s.items = std::move(items);
        s.textId = std::move(textId);
        _free.push_back(i);
    }
    _pendingFree.clear();
}

// The callback is empty while it runs, so a call that leads back to it does not run it again
// inside itself. Afterwards it is put back, unless it installed a replacement. One whose owner is
// gone is skipped.
void TweenManager::Invoke(TweenCallback& callback) {
    if (!callback.fn) return;
    if (callback.hasOwner && !callback.owner.get()) return;
    // Moved out while it runs, so the callback may replace itself or kill its tween.
    std::function<void()> fn = std::move(callback.fn);
    callback.fn = nullptr;
    fn();
    if (!callback.fn) callback.fn = std::move(fn);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    Guard guard(*this);
    // Tweens created by callbacks during this pass start stepping next frame.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        const TweenSlot& s = _slots[index];
        // A callback earlier in this pass may have killed this tween or put it into a sequence. It
        // stays listed until the flush, so both are checked here.
        if (!s.alive || s.parent != kNoSlot) continue;
        Step(index, s.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
}

// Takes one top-level tween through a frame. The slot reference stays usable after callbacks
// because Update holds a Guard.
void TweenManager::Step(std::uint32_t index, float delta) {
    if (TargetGone(index)) return;
    TweenSlot& s = _slots[index];
    // With a zero time scale delta is 0, and then neither the delay nor the start makes progress.
    if (!s.playing || s.complete || delta <= 0.0f) return;
    const std::uint32_t generation = s.generation;
    if (!s.delayDone) {
        s.delayElapsed += delta;
        if (s.delayElapsed < s.delay) return;
        // Time beyond the delay goes into the motion: with a delay of 0.5, 0.48 elapsed and a step
        // of 0.03, the tween starts 0.01 in.
        delta = s.delayElapsed - s.delay;
        s.delayDone = true;
    }
    if (!s.started) {
        // OnStart may kill, move or pause the tween. In each case the rest of this step is
        // dropped.
        if (!Startup(index, true) || s.generation != generation || !s.playing) return;
    }
    Advance(index, delta, true);
    // Without autoKill a finished tween stays alive and complete, ready for Restart.
    if (s.alive && s.generation == generation && s.complete && s.autoKill) KillSlot(index, true);
}

// Returns whether the caller may go on, which is false when OnStart killed or moved the tween.
// Nothing clears started again before the slot is recycled, so a restarted tween keeps its first
// start value and does not run OnStart a second time.
bool TweenManager::Startup(std::uint32_t index, bool callbacks) {
    TweenSlot& s = _slots[index];
    if (s.started) return true;
    // Set before the callback, so an OnStart that completes or seeks its own tween does not start
    // it again.
    s.started = true;
    s.delayDone = true;
    // A time of -1 lies before the first item, so callbacks placed at time 0 still count as
    // crossed on the first step.
    if (s.isSequence)
        s.seqTime = -1.0f;
    else
        CaptureStart(s);
    if (!callbacks) return true;
    const std::uint32_t generation = s.generation;
    const std::uint32_t epoch = s.epoch;
    Invoke(s.onStart);
    return s.alive && s.generation == generation && s.epoch == epoch;
}

// Infinity for an endless tween, which lets Goto cap its position with a plain min.
float TweenManager::TotalDuration(const TweenSlot& s) const {
    if (s.loops < 0) return std::numeric_limits<float>::infinity();
    return s.duration * static_cast<float>(std::max(1, s.loops));
}

float TweenManager::ToEnd(const TweenSlot& s) const {
    // More than what is left, so float rounding can never stop a tween just short of its end.
    return TotalDuration(s) - FullPosition(s) + s.duration + 1.0f;
}

float TweenManager::FullPosition(const TweenSlot& s) const {
    return s.duration * static_cast<float>(s.loopIndex) + s.loopPos;
}

// Moves the tween forward by delta and applies each loop it passes at that loop's exact end. With
// duration 1, 3 loops, loopPos 0.8 and delta 0.5, pos is 1.3: loop 0 is applied at 1,
// OnStepComplete runs, and loop 1 goes on at 0.3.
void TweenManager::Advance(std::uint32_t index, float delta, bool callbacks) {
    TweenSlot& s = _slots[index];
    const std::uint32_t generation = s.generation;
    const std::uint32_t epoch = s.epoch;
    // The generation changes when a callback kills the tween, the epoch when it restarts, rewinds,
    // seeks or completes it. Either way the position held in this call is out of date and must not
    // be written.
    auto same = [&] { return s.alive && s.generation == generation && s.epoch == epoch; };
    const bool infinite = s.loops < 0;
    const int loops = std::max(1, s.loops);
    float pos = s.loopPos + delta;
    if (s.duration <= 0.0f) {
        // Nothing to play: each step ends one loop (all of them when the count is finite).
        if (!infinite) {
            s.loopIndex = loops - 1;
            pos = 0.0f;
        }
    }
    // A finite tween stays in its last loop however large delta is. The end of that loop is
    // handled below, where it also completes the tween.
    while ((s.duration > 0.0f ? pos >= s.duration : infinite) && (infinite || s.loopIndex < loops - 1)) {
        ApplyAt(index, s.loopIndex, s.duration, callbacks);
        if (!same()) return;
        pos = s.duration > 0.0f ? pos - s.duration : 0.0f;
        ++s.loopIndex;
        // Set before OnStepComplete, so a callback that asks for the elapsed time sees the start
        // of the next loop.
        s.loopPos = 0.0f;
        if (callbacks) {
            Invoke(s.onStepComplete);
            if (!same()) return;
        }
        BeginLoop(index);
        if (!same()) return;
        // An endless tween of zero length would keep this loop running forever, so it ends one
        // loop per step.
        if (s.duration <= 0.0f) break;
    }
    const bool finished = !infinite && s.loopIndex == loops - 1 && pos >= s.duration;
    // Cuts off the overshoot, so the last value is written for exactly the full duration.
    if (finished) pos = s.duration;
    s.loopPos = pos;
    ApplyAt(index, s.loopIndex, pos, callbacks);
    if (!same()) return;
    if (callbacks) {
        Invoke(s.onUpdate);
        if (!same()) return;
    }
    if (finished) {
        // Set before the last callbacks so they see the tween as complete. If OnStepComplete
        // restarts it, the epoch differs and OnComplete does not run.
        s.complete = true;
        s.playing = false;
        if (callbacks) {
            Invoke(s.onStepComplete);
            if (!same()) return;
            Invoke(s.onComplete);
        }
    }
}

float TweenManager::EaseOf(const TweenSlot& s, float t) const {
    if (s.hasCurve && s.curve.length() > 0) {
        const auto& keys = s.curve.keys();
        // Stretches 0..1 over the curve's own time range: with keys from time 2 to 4, t = 0.25 is
        // evaluated at 2.5. A curve without keys falls back to the ease.
        const float first = keys.front().time;
        const float last = keys.back().time;
        return s.curve.Evaluate(first + (last - first) * t);
    }
    return EvaluateEase(s.ease, t);
}

void TweenManager::ApplyAt(std::uint32_t index, int loop, float loopPos, bool callbacks) {
    TweenSlot& s = _slots[index];
    // A tween of zero length is at its end at once.
    float t = s.duration > 0.0f ? loopPos / s.duration : 1.0f;
    // Odd loops run backward: a quarter into loop 1 gives t = 0.75. The flip comes before the
    // easing, so the way back mirrors the way out.
    if (s.loopType == LoopType::Yoyo && (loop % 2) == 1) t = 1.0f - t;
    const float eased = EaseOf(s, t);
    // For a sequence the ease bends time, not a value: an eased progress of 0.5 in a sequence of 4
    // seconds drives its children to second 2, where their own eases apply.
    if (s.isSequence)
        DriveSequence(index, eased * s.duration, callbacks);
    else
        WriteProgress(s, eased, loop);
}

// Puts the children of a sequence back to their start without callbacks before the next loop, and
// re-arms callbacks at time 0. A yoyo loop plays back from where it is, and a plain tween works
// out its value from the loop position alone.
void TweenManager::BeginLoop(std::uint32_t index) {
    TweenSlot& s = _slots[index];
    if (s.isSequence && s.loopType != LoopType::Yoyo) {
        DriveSequence(index, 0.0f, false);
        s.seqTime = -1.0f;
    }
}

// Moves the children from the last driven time to the given one. Time can also run backward: in
// yoyo loops, on a rewind, or under an ease that swings back.
void TweenManager::DriveSequence(std::uint32_t index, float time, bool callbacks) {
    TweenSlot& s = _slots[index];
    const float prev = s.seqTime;
    if (time == prev) return;
    const std::uint32_t generation = s.generation;
    const std::uint32_t epoch = s.epoch;
    auto same = [&] { return s.alive && s.generation == generation && s.epoch == epoch; };
    if (time > prev) {
        // Forward in time order, so a tween that follows another on the same value starts where it ended.
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            SequenceItem& item = s.items[i];
            if (item.slot == kNoSlot) {
                // The range excludes prev and includes time: a callback at 1.0 runs on the step
                // from 0.9 to 1.0 and not again on the step from 1.0 to 1.1.
                if (callbacks && prev < item.time && item.time <= time) {
                    Invoke(item.callback);
                    if (!same()) return;
                }
                continue;
            }
            if (time < item.time) continue;
            // Past its end (same sum as the sequence's duration): finish it exactly, whatever the rounding.
            const bool atEnd = time >= item.time + item.span;
            DriveChild(item.slot, atEnd ? item.span : std::min(time - item.time, item.span), true, callbacks,
                       atEnd);
            if (!same()) return;
        }
    } else {
        // Backward goes from last to first, so when several tweens share a value the earliest one
        // writes last and its value stands. Items not reached yet have nothing to undo, and
        // callbacks do not run in this direction.
        for (std::size_t i = s.items.size(); i-- > 0;) {
            SequenceItem& item = s.items[i];
            if (item.slot == kNoSlot || prev < item.time) continue;
            DriveChild(item.slot, std::clamp(time - item.time, 0.0f, item.span), false, false, false);
        }
    }
    s.seqTime = time;
}

// local counts from the item's start and includes the child's own delay. Finished children are not
// auto-killed here, because a later loop or rewind of the sequence needs them again.
void TweenManager::DriveChild(std::uint32_t index, float local, bool forward, bool callbacks, bool toEnd) {
    TweenSlot& c = _slots[index];
    // A child whose target is gone is skipped while the rest of the sequence plays on.
    if (!c.alive || (c.hasTarget && !c.target.get())) return;
    const float pos = local - c.delay;
    if (pos < 0.0f) {
        // Going back into the delay puts a started child on its start value.
        if (!forward && c.started) SetPosition(index, 0.0f);
        return;
    }
    if (!c.started) {
        // A child that has not started has no captured value, so going backward leaves it alone.
        if (!forward || !Startup(index, callbacks)) return;
    }
    if (!forward) {
        SetPosition(index, pos);
        return;
    }
    if (c.complete) return;
    // Turns a position into the step Advance expects: local 1.2 with a delay of 0.2 is position
    // 1.0, so a child standing at 0.7 advances by 0.3.
    Advance(index, toEnd ? ToEnd(c) : std::max(0.0f, pos - FullPosition(c)), callbacks);
}

// Places the tween directly, without walking the loops and without callbacks.
void TweenManager::SetPosition(std::uint32_t index, float position) {
    TweenSlot& s = _slots[index];
    const bool infinite = s.loops < 0;
    const int loops = std::max(1, s.loops);
    position = std::max(0.0f, position);
    int loop = 0;
    float pos = 0.0f;
    if (s.duration > 0.0f) {
        // With duration 2 and 3 loops, position 5 is loop 2 at 1.0. Position 6 would be the start
        // of a fourth loop, so it becomes the end of loop 2 instead.
        loop = static_cast<int>(std::floor(position / s.duration));
        pos = position - static_cast<float>(loop) * s.duration;
        if (!infinite && loop >= loops) {
            loop = loops - 1;
            pos = s.duration;
        }
    } else if (position > 0.0f) {
        // With zero length, any position above 0 means the end and 0 means the start.
        loop = infinite ? 0 : loops - 1;
    }
    s.loopIndex = loop;
    s.loopPos = pos;
    s.complete = !infinite && loop == loops - 1 && (s.duration <= 0.0f ? position > 0.0f : pos >= s.duration);
    // The exact start of a sequence goes through RewindToStart so that seqTime becomes -1. At 0,
    // callbacks placed at time 0 would not run on the next play.
    if (s.isSequence && loop == 0 && pos == 0.0f) {
        RewindToStart(index);
        return;
    }
    ApplyAt(index, loop, pos, false);
}

// Leaves the delay and the playing flag to the caller: Restart and Rewind set them differently.
void TweenManager::RewindToStart(std::uint32_t index) {
    TweenSlot& s = _slots[index];
    s.loopIndex = 0;
    s.loopPos = 0.0f;
    s.complete = false;
    // Before the start there is no captured value to write back.
    if (!s.started) return;
    if (s.isSequence) {
        DriveSequence(index, 0.0f, false);
        s.seqTime = -1.0f;
    } else {
        ApplyAt(index, 0, 0.0f, false);
    }
}

// Fixes the start and end values when the tween starts, so the value it leaves from is the one
// present after the delay. From may have done this earlier, which startCaptured tells.
void TweenManager::CaptureStart(TweenSlot& s) {
    float current[4] = {};
    switch (s.motion) {
        case TweenMotion::None:
            return;
        case TweenMotion::Lerp:
            if (!s.startCaptured) {
                ReadValue(s, s.start);
                // With a start of 3 and a relative end of 2, the end becomes 5 and the change 2.
                if (s.relative)
                    for (int i = 0; i < 4; ++i)
                        s.end[i] += s.start[i];
            }
            break;
        case TweenMotion::Rotate:
            if (!s.startCaptured) {
                ReadValue(s, s.start);
                if (s.relative) s.rotateMode = RotateMode::Add;
                // The end angles are an amount to turn by here, so they become absolute by adding
                // the start.
                if (s.rotateMode == RotateMode::Add)
                    for (int i = 0; i < 3; ++i)
                        s.end[i] += s.start[i];
                s.startRotation = ReadRotation(s);
            } else {
                // After From the start exists only as angles, and the transform's rotation may
                // have changed since, so it is built from them.
                s.startRotation = Quaternion::Euler(ToVector(s.start));
            }
            s.endRotation = Quaternion::Euler(ToVector(s.end));
            break;
        case TweenMotion::Jump:
            ReadValue(s, s.start);
            if (s.relative)
                for (int i = 0; i < 3; ++i)
                    s.end[i] += s.start[i];
            break;
        case TweenMotion::Punch:
            // For a punch or a shake, end holds the size of the swing and not a value to arrive
            // at, so it stays as given.
            ReadValue(s, s.start);
            break;
        case TweenMotion::Shake: {
            ReadValue(s, s.start);
            // Offsets fixed at the start: each swing turns about half a turn, give or take the randomness.
            const int segments =
                std::max(2, static_cast<int>(std::lround(static_cast<float>(s.count) * s.duration)));
            // Count acts as swings per second: 10 over 0.5 seconds makes 5 segments and 6 points.
            // The first and last point stay zero, so the shake begins and ends at rest, and the
            // minimum of 2 segments leaves at least one point between them to move.
            s.points.assign(static_cast<std::size_t>(segments + 1), Vector3::zero());
            float angle[3];
            for (float& a : angle)
                a = s.randomness > 0.0f ? _rng.Range(0.0f, 360.0f) : 0.0f;
            for (int k = 1; k < segments; ++k) {
                const float fade =
                    s.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(segments) : 1.0f;
                Vector3& p = s.points[static_cast<std::size_t>(k)];
                for (int i = 0; i < 3; ++i) {
                    angle[i] +=
                        180.0f + (s.randomness > 0.0f ? _rng.Range(-s.randomness, s.randomness) : 0.0f);
                    // With strength 10, no randomness, fading and 5 segments, the angles are 180,
                    // 360 and so on: the first point is 10 * -1 * 0.8 = -8 and the second 10 * 1 *
                    // 0.6 = 6.
                    p[i] = s.end[i] * std::cos(angle[i] * Mathf::Deg2Rad) * fade;
                }
            }
            break;
        }
        case TweenMotion::Path: {
            ReadValue(s, current);
            const Vector3 origin = ToVector(current);
            std::vector<Vector3>& pts = s.points;
            if (s.relative)
                for (Vector3& p : pts)
                    p += origin;
            // The path begins where the target is now. This comes after the relative shift, or the
            // origin would be added to itself.
            pts.insert(pts.begin(), origin);
            if (s.pathType == PathType::Curved && pts.size() > 2) {
                // Sample the curve once so the walk along it keeps an even speed.
                const std::size_t n = pts.size();
                std::vector<Vector3> control = pts;
                pts.clear();
                for (std::size_t i = 0; i + 1 < n; ++i) {
                    // The ends have no neighbour outside the path, so the first and last points
                    // stand in for the missing ones.
                    const Vector3& p0 = control[i == 0 ? 0 : i - 1];
                    const Vector3& p3 = control[std::min(i + 2, n - 1)];
                    // Stops short of the segment's end, which is the first sample of the next
                    // segment. The very last point is added after the loop.
                    for (int k = 0; k < kCurveSamples; ++k)
                        pts.push_back(CatmullRom(p0, control[i], control[i + 1], p3,
                                                 static_cast<float>(k) / static_cast<float>(kCurveSamples)));
                }
                pts.push_back(control.back());
            }
            // Running distance from the start: pieces of length 3 and 4 give 0, 3, 7.
            // WriteProgress searches this to turn a distance into a place.
            s.lengths.assign(pts.size(), 0.0f);
            for (std::size_t i = 1; i < pts.size(); ++i)
                s.lengths[i] = s.lengths[i - 1] + Vector3::Distance(pts[i - 1], pts[i]);
            break;
        }
    }
    for (int i = 0; i < 4; ++i)
        s.change[i] = s.end[i] - s.start[i];
    s.startCaptured = true;
}

void TweenManager::WriteProgress(TweenSlot& s, float eased, int loop) {
    float v[4] = {};
    // Eases may leave 0..1. Lerp, Rotate and the straight part of Jump follow the raw value, while
    // hops, waves and point lookups need it in range.
    const float clamped = std::clamp(eased, 0.0f, 1.0f);
    switch (s.motion) {
        case TweenMotion::None:
            return;
        case TweenMotion::Lerp: {
            // Incremental loops go on from where the last one ended: start 0, change 10, loop 2
            // and progress 0.5 give 25.
            const float offset = s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
            for (int i = 0; i < 4; ++i) {
                v[i] = s.start[i] + s.change[i] * (eased + offset);
                if (s.rounding) v[i] = std::nearbyint(v[i]);  // halves to even, as the game rounds
            }
            break;
        }
        case TweenMotion::Rotate:
            if (s.rotateMode == RotateMode::Shortest) {
                // Written as a quaternion, so this mode bypasses WriteValue and its axis mask. The
                // other modes interpolate the angles, which keeps turns beyond 360 degrees.
                WriteRotation(s, Quaternion::SlerpUnclamped(s.startRotation, s.endRotation, eased));
                return;
            }
            for (int i = 0; i < 3; ++i) {
                const float offset = s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
                v[i] = s.start[i] + s.change[i] * (eased + offset);
            }
            break;
        case TweenMotion::Jump: {
            // With 2 hops, progress 0.25 gives hops = 0.5 and f = 0.5, the top of the first arc:
            // power * 4 * 0.25 = power. Each arc is back at zero when f is 0.
            const float hops = clamped * static_cast<float>(std::max(1, s.count));
            const float f = hops - std::floor(hops);
            for (int i = 0; i < 3; ++i)
                v[i] = s.start[i] + s.change[i] * eased;
            if (clamped < 1.0f) v[1] += s.power * 4.0f * f * (1.0f - f);
            break;
        }
        case TweenMotion::Punch: {
            const float w = PunchWave(clamped, s.count, s.elasticity);
            for (int i = 0; i < 3; ++i)
                v[i] = s.start[i] + s.end[i] * w;
            break;
        }
        case TweenMotion::Shake: {
            const std::size_t segments = s.points.size() - 1;
            const float at = clamped * static_cast<float>(segments);
            // At progress 1 the division would land on the last point. Capping k at the last
            // segment keeps k + 1 in range and gives that point with a fraction of 1.
            const std::size_t k = std::min(static_cast<std::size_t>(at), segments - 1);
            const Vector3 offset =
                Vector3::LerpUnclamped(s.points[k], s.points[k + 1], at - static_cast<float>(k));
            for (int i = 0; i < 3; ++i)
                v[i] = s.start[i] + offset[i];
            break;
        }
        case TweenMotion::Path: {
            const std::vector<Vector3>& pts = s.points;
            Vector3 p = pts.back();
            const float total = s.lengths.back();
            if (clamped < 1.0f && total > 0.0f) {
                const float d = clamped * total;
                // Finds the first point beyond the distance. With lengths 0, 3, 7 and progress
                // 0.5, d is 3.5 and k is 2, so p lies (3.5 - 3) / 4 = 0.125 of the way from point
                // 1 to point 2.
                const auto it = std::upper_bound(s.lengths.begin(), s.lengths.end(), d);
                const std::size_t k =
                    static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - s.lengths.begin()));
                const float a = s.lengths[k - 1];
                const float span = s.lengths[k] - a;
                p = span > 0.0f ? Vector3::LerpUnclamped(pts[k - 1], pts[k], (d - a) / span) : pts[k];
            } else if (clamped <= 0.0f) {
                p = pts.front();
            }
            FromVector(p, v);
            break;
        }
    }
    WriteValue(s, v);
}

// Ends the tween without OnKill when its target was destroyed; true tells the caller to stop. A
// tween that had no target set is not affected.
bool TweenManager::TargetGone(std::uint32_t index) {
    TweenSlot& s = _slots[index];
    if (!s.hasTarget || s.target.get()) return false;
    KillSlot(index, false);
    return true;
}

void TweenManager::KillSlot(std::uint32_t index, bool callOnKill) {
    TweenSlot& s = _slots[index];
    // The killing flag stops an OnKill that kills its own tween from recursing. The slot is still
    // alive during that callback, so handles to it still work there.
    if (!s.alive || s.killing) return;
    Guard guard(*this);
    s.killing = true;
    if (callOnKill) Invoke(s.onKill);
    MarkDead(index);
}

// Invalidates the slot but leaves its contents until Flush, since a DriveSequence further up the
// stack may still be walking its items. The alive check keeps an index from entering _pendingFree
// twice and so being handed out twice.
void TweenManager::MarkDead(std::uint32_t index) {
    TweenSlot& s = _slots[index];
    if (!s.alive) return;
    s.alive = false;
    s.killing = false;
    ++s.generation;
    ++s.epoch;
    --(s.isSequence ? _liveSequences : _liveTweens);
    _pendingFree.push_back(index);
    _compact = true;
    // Children die with their sequence, without their own OnKill.
    for (const SequenceItem& item : s.items)
        if (item.slot != kNoSlot) MarkDead(item.slot);
}

// A nested tween ignores this and the other playback controls, because its sequence decides its
// time. A complete tween needs Restart, as there is nothing left to play.
void TweenManager::Play(TweenKey key) {
    if (TweenSlot* s = Find(key); s && s->parent == kNoSlot && !s->complete) s->playing = true;
}

void TweenManager::Pause(TweenKey key) {
    if (TweenSlot* s = Find(key); s && s->parent == kNoSlot) s->playing = false;
}

void TweenManager::TogglePause(TweenKey key) {
    if (TweenSlot* s = Find(key); s && s->parent == kNoSlot && !s->complete) s->playing = !s->playing;
}

void TweenManager::RestartSlot(std::uint32_t index) {
    Guard guard(*this);
    if (TargetGone(index)) return;
    TweenSlot& s = _slots[index];
    // Tells an Advance or DriveSequence further up the stack, whose callback led here, to stop
    // instead of writing its old position.
    ++s.epoch;
    s.playing = true;
    s.delayElapsed = 0.0f;
    s.delayDone = s.delay <= 0.0f;
    RewindToStart(index);
}

void TweenManager::Restart(TweenKey key) {
    if (TweenSlot* s = Find(key); s && s->parent == kNoSlot) RestartSlot(key.index);
}

void TweenManager::Rewind(TweenKey key) {
    TweenSlot* s = Find(key);
    if (!s || s->parent != kNoSlot) return;
    Guard guard(*this);
    if (TargetGone(key.index)) return;
    ++s->epoch;
    s->playing = false;
    s->delayElapsed = 0.0f;
    s->delayDone = s->delay <= 0.0f;
    RewindToStart(key.index);
}

void TweenManager::Goto(TweenKey key, float position, bool andPlay) {
    TweenSlot* s = Find(key);
    if (!s || s->parent != kNoSlot) return;
    Guard guard(*this);
    if (TargetGone(key.index)) return;
    ++s->epoch;
    // Seeking skips the delay and counts as the start. Startup runs without callbacks here, so
    // OnStart will not run for this tween later either.
    s->delayDone = true;
    if (!s->started) Startup(key.index, false);
    // Going back in a sequence returns the children to their start first and then drives them
    // forward to the new time, in item order.
    if (s->isSequence && s->seqTime >= 0.0f && position < FullPosition(*s)) RewindToStart(key.index);
    SetPosition(key.index, std::min(position, TotalDuration(*s)));
    // Arriving at the end leaves the tween complete, so it cannot be set playing.
    s->playing = andPlay && !s->complete;
}

void TweenManager::CompleteSlot(std::uint32_t index) {
    TweenSlot& s = _slots[index];
    // An endless tween has no end to jump to.
    if (s.loops < 0 || s.complete) return;
    Guard guard(*this);
    if (TargetGone(index)) return;
    ++s.epoch;
    const std::uint32_t generation = s.generation;
    s.delayDone = true;
    // A tween that has not started yet gets its start value and OnStart first, so its callbacks
    // run in the usual order.
    if (!Startup(index, true) || s.generation != generation) return;
    Advance(index, ToEnd(s), true);
    if (s.alive && s.generation == generation && s.complete && s.autoKill) KillSlot(index, true);
}

void TweenManager::Complete(TweenKey key) {
    if (TweenSlot* s = Find(key); s && s->parent == kNoSlot) CompleteSlot(key.index);
}

void TweenManager::Kill(TweenKey key, bool complete) {
    TweenSlot* s = Find(key);
    if (!s || s->parent != kNoSlot) return;
    Guard guard(*this);
    if (TargetGone(key.index)) return;  // it ends as it would at its next step: silently
    if (complete) CompleteSlot(key.index);
    // Completing may already have auto-killed the tween. The key then finds nothing, and OnKill
    // does not run twice.
    if (Find(key)) KillSlot(key.index, true);
}

// Swaps the direction: the given end becomes the start and the current value the end. With a
// current value of 10 and an end of 3 it runs from 3 to 10, or from 13 to 10 when relative.
void TweenManager::From(TweenKey key, bool relative) {
    TweenSlot* s = Find(key);
    if (!s || s->started || s->isSequence ||
        (s->motion != TweenMotion::Lerp && s->motion != TweenMotion::Rotate))
        return;
    // ReadValue does not check the target, so it has to be done here.
    if (s->hasTarget && !s->target.get()) return;
    float current[4] = {};
    if (!ReadValue(*s, current)) return;
    for (int i = 0; i < 4; ++i) {
        s->start[i] = relative ? current[i] + s->end[i] : s->end[i];
        s->end[i] = current[i];
    }
    // Keeps CaptureStart from reading the value again, which by then is the one written below.
    s->startCaptured = true;
    s->relative = false;
    // The end is an absolute angle now and no longer an amount to add.
    if (s->motion == TweenMotion::Rotate && s->rotateMode == RotateMode::Add)
        s->rotateMode = RotateMode::Beyond360;
    // Written at once, so the target already shows the start value during the delay.
    WriteValue(*s, s->start);
}

float TweenManager::Elapsed(TweenKey key, bool includeLoops) const {
    const TweenSlot* s = Find(key);
    if (!s) return 0.0f;
    // The delay is in neither figure.
    return includeLoops ? FullPosition(*s) : s->loopPos;
}

float TweenManager::Duration(TweenKey key, bool includeLoops) const {
    const TweenSlot* s = Find(key);
    if (!s) return 0.0f;
    return includeLoops ? TotalDuration(*s) : s->duration;
}

// Gives the slot for building, or null for a dead key, a plain tween or a sequence that has
// started, whose items and duration must no longer change.
TweenSlot* TweenManager::Sequence(TweenKey key) {
    TweenSlot* s = Find(key);
    if (!s || !s->isSequence) return nullptr;
    if (s->started) {
        Log::Warning("A sequence cannot be changed once it has started");
        return nullptr;
    }
    return s;
}

void TweenManager::Insert(TweenKey sequence, float time, TweenKey child) {
    TweenSlot* s = Sequence(sequence);
    TweenSlot* c = Find(child);
    if (!s || !c) return;
    if (child.index == sequence.index || c->parent != kNoSlot || c->started) {
        Log::Warning("A tween that has started or is already nested cannot be added to a sequence");
        return;
    }
    if (c->loops < 0) {
        Log::Warning("An endless tween inside a sequence plays one loop");
        // An endless child would have an infinite span, and the sequence would get an infinite
        // duration from it.
        c->loops = 1;
    }
    time = std::max(0.0f, time);
    // From here on the sequence drives the child. Setting _compact makes the next flush take it
    // off the active list.
    c->parent = sequence.index;
    c->playing = true;
    _compact = true;
    SequenceItem item;
    item.time = time;
    item.slot = child.index;
    // Delay 0.5, duration 2 and 2 loops give a span of 4.5. It is taken once, so the child's delay
    // and loops need to be set before it is added.
    item.span = c->delay + TotalDuration(*c);
    // Placed after items with the same time, so those run in the order they were added.
    auto at = std::upper_bound(s->items.begin(), s->items.end(), time,
                               [](float t, const SequenceItem& i) { return t < i.time; });
    const float end = item.time + item.span;
    s->items.insert(at, std::move(item));
    s->duration = std::max(s->duration, end);
    s->lastJoinTime = time;
}

void TweenManager::Append(TweenKey sequence, TweenKey child) {
    // Duration is the current end, trailing intervals included.
    if (TweenSlot* s = Sequence(sequence)) Insert(sequence, s->duration, child);
}

void TweenManager::Join(TweenKey sequence, TweenKey child) {
    TweenSlot* s = Sequence(sequence);
    if (!s) return;
    // Joined tweens share the start of the last one added, so several joins in a row run side by
    // side. Callbacks and appended intervals do not move this time.
    const float at = s->lastJoinTime;
    Insert(sequence, at, child);
    if (TweenSlot* again = Find(sequence)) again->lastJoinTime = at;
}

void TweenManager::AppendInterval(TweenKey sequence, float seconds) {
    if (TweenSlot* s = Sequence(sequence)) s->duration += std::max(0.0f, seconds);
}

void TweenManager::PrependInterval(TweenKey sequence, float seconds) {
    TweenSlot* s = Sequence(sequence);
    if (!s) return;
    seconds = std::max(0.0f, seconds);
    s->duration += seconds;
    for (SequenceItem& item : s->items) {
        item.time += seconds;
        // Adding to the time and to the duration can round differently. The duration must not fall
        // below any item's end, or DriveSequence would not see that item finish.
        s->duration = std::max(s->duration, item.time + item.span);
    }
    s->lastJoinTime += seconds;
}

void TweenManager::InsertCallback(TweenKey sequence, float time, TweenCallback callback) {
    TweenSlot* s = Sequence(sequence);
    if (!s) return;
    time = std::max(0.0f, time);
    // No slot is set on the item, which is how DriveSequence tells a callback from a tween.
    SequenceItem item;
    item.time = time;
    item.callback = std::move(callback);
    auto at = std::upper_bound(s->items.begin(), s->items.end(), time,
                               [](float t, const SequenceItem& i) { return t < i.time; });
    s->items.insert(at, std::move(item));
    s->duration = std::max(s->duration, time);
}

void TweenManager::AppendCallback(TweenKey sequence, TweenCallback callback) {
    if (TweenSlot* s = Sequence(sequence)) InsertCallback(sequence, s->duration, std::move(callback));
}

bool TweenManager::Matches(const TweenSlot& s, const TweenId& id) const {
    // Without the empty check, an empty id would match every tween that has no object tag, since
    // both hold 0.
    if (!s.alive || s.parent != kNoSlot || id.empty()) return false;
    if (id.isText()) return s.hasTextId && s.textId == id.text();
    return s.objectId == id.object() || (s.hasTarget && s.target.id() == id.object());
}

// Takes the length before the loop, so tweens created by fn are not visited. Returns the number of
// matches, whether or not fn changed anything.
int TweenManager::ForEachMatch(const TweenId& id, const std::function<void(std::uint32_t)>& fn) {
    Guard guard(*this);
    int n = 0;
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        if (!Matches(_slots[index], id)) continue;
        ++n;
        fn(index);
    }
    return n;
}

int TweenManager::Kill(const TweenId& id, bool complete) {
    return ForEachMatch(id, [this, complete](std::uint32_t i) {
        // Passes a key with the slot's present generation, so the check after completing can tell
        // whether this very tween is still there.
        Kill(TweenKey{i, _slots[i].generation}, complete);
    });
}

int TweenManager::Complete(const TweenId& id) {
    return ForEachMatch(id, [this](std::uint32_t i) { CompleteSlot(i); });
}

int TweenManager::Pause(const TweenId& id) {
    return ForEachMatch(id, [this](std::uint32_t i) { _slots[i].playing = false; });
}

int TweenManager::Play(const TweenId& id) {
    return ForEachMatch(id, [this](std::uint32_t i) {
        if (!_slots[i].complete) _slots[i].playing = true;
    });
}

int TweenManager::Restart(const TweenId& id) {
    return ForEachMatch(id, [this](std::uint32_t i) { RestartSlot(i); });
}

bool TweenManager::IsTweening(const TweenId& id, bool playingOnly) const {
    for (std::uint32_t index : _active) {
        const TweenSlot& s = _slots[index];
        // Without playingOnly, paused tweens and completed ones that are still kept count as well.
        if (Matches(s, id) && (!playingOnly || (s.playing && !s.complete))) return true;
    }
    return false;
}

std::vector<TweenKey> TweenManager::Playing(const TweenId& id) const {
    std::vector<TweenKey> out;
    for (std::uint32_t index : _active) {
        const TweenSlot& s = _slots[index];
        if (Matches(s, id) && s.playing && !s.complete) out.push_back({index, s.generation});
    }
    return out;
}

int TweenManager::KillAll(bool complete) {
    Guard guard(*this);
    int n = 0;
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        const TweenSlot& s = _slots[index];
        // A nested tween is neither killed nor counted on its own: it goes with its sequence.
        if (!s.alive || s.parent != kNoSlot) continue;
        ++n;
        Kill(TweenKey{index, s.generation}, complete);
    }
    return n;
}

int TweenManager::CompleteAll() {
    Guard guard(*this);
    int n = 0;
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _active[i];
        const TweenSlot& s = _slots[index];
        // Leaves out what CompleteSlot would refuse, so the result counts just the tweens it was
        // able to act on.
        if (!s.alive || s.parent != kNoSlot || s.loops < 0 || s.complete) continue;
        ++n;
        CompleteSlot(index);
    }
    return n;
}

int TweenManager::TotalPlaying() const {
    int n = 0;
    for (std::uint32_t index : _active) {
        const TweenSlot& s = _slots[index];
        if (s.alive && s.parent == kNoSlot && s.playing && !s.complete) ++n;
    }
    return n;
}

int TweenManager::TotalActive() const {
    // Counts nested, paused and completed tweens that are still alive: a sequence of three tweens
    // adds 4.
    return _liveTweens + _liveSequences;
}

}  // namespace engine
