/*
 * Turns calls on a handle into work on the slot that its index and generation name in the one
 * TweenManager. Setters look the slot up on each call and write its fields directly, while
 * playback controls and time queries pass the key on to the manager. Once the key no longer
 * matches a live slot, setters do nothing and still return the handle, and queries report false or
 * zero. UntilDone packs the same key into one integer, which StillRunning unpacks to look the slot
 * up again.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

TweenManager& M() {
    return TweenManager::Instance();
}

// The index sits in the low 32 bits and the generation in the high 32: slot 5 at generation 2
// arrives as 0x200000005. A killed, reused or completed slot answers false, so a wait also ends
// for a tween that is kept alive after completing.
bool StillRunning(void*, std::uint64_t key) {
    const TweenKey k{static_cast<std::uint32_t>(key & 0xFFFFFFFFu), static_cast<std::uint32_t>(key >> 32)};
    const TweenSlot* s = M().Find(k);
    return s && !s->complete;
}

}  // namespace

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    // Step has used up the delay by the time the tween starts, so later changes are ignored.
    // Negative values become 0.
    if (TweenSlot* s = M().Find({_index, _generation}); s && !s->started) {
        s->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (TweenSlot* s = M().Find({_index, _generation})) {
        s->ease = ease;
        // The last SetEase call wins: the old curve stays stored, but EaseOf skips it while this
        // flag is off.
        s->hasCurve = false;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(const AnimationCurve& curve) {
    if (TweenSlot* s = M().Find({_index, _generation})) {
        s->curve = curve;
        s->hasCurve = true;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (TweenSlot* s = M().Find({_index, _generation}); s && !s->started) {
        // Any negative count becomes -1 and 0 becomes 1, so -7 plays forever, 0 plays once and 3
        // plays three times.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetId(const TweenId& id) {
    if (TweenSlot* s = M().Find({_index, _generation})) {
        // All three fields are overwritten, so a text id replaces an earlier object id and the
        // other way round.
        s->hasTextId = id.isText();
        s->textId = id.text();
        s->objectId = id.object();
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetKeepAcrossScenes(bool keep) {
    if (TweenSlot* s = M().Find({_index, _generation})) s->keepAcrossScenes = keep;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const Object* target) {
    if (TweenSlot* s = M().Find({_index, _generation})) {
        // A tween of a transform's value writes to that transform: another target would be read as one.
        if (s->property != TweenProperty::Custom && dynamic_cast<const Transform*>(target) == nullptr) {
            // A null target fails the cast too, so a transform's tween cannot be detached from its
            // transform.
            Log::Warning("A transform's tween keeps its transform as its target");
            return self();
        }
        // Kept apart from the reference so that "no target was set" differs from "the target was
        // destroyed", which ends the tween.
        s->hasTarget = target != nullptr;
        s->target = Ref<Object>(const_cast<Object*>(target));
    }
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool ignoreTimeScale) {
    if (TweenSlot* s = M().Find({_index, _generation})) s->ignoreTimeScale = ignoreTimeScale;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
    if (TweenSlot* s = M().Find({_index, _generation})) s->autoKill = autoKill;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    // CaptureStart folds the offset into the end value, and From settles both values early, so the
    // flag can change nothing after either.
    if (TweenSlot* s = M().Find({_index, _generation}); s && !s->started && !s->startCaptured)
        s->relative = relative;
    return self();
}

template <class Self>
Self& TweenHandle<Self>::SetCallback(Which which, const Object* owner, Callback fn) {
    TweenSlot* s = M().Find({_index, _generation});
    if (!s) return self();
    // The switch covers each value of Which, so cb is set before its use below. A new value needs
    // its own case.
    TweenCallback* cb = nullptr;
    switch (which) {
        case Which::Start:
            cb = &s->onStart;
            break;
        case Which::Update:
            cb = &s->onUpdate;
            break;
        case Which::StepComplete:
            cb = &s->onStepComplete;
            break;
        case Which::Complete:
            cb = &s->onComplete;
            break;
        case Which::Kill:
            cb = &s->onKill;
            break;
    }
    cb->fn = std::move(fn);
    // Lets Invoke tell a callback without an owner, which runs, from one whose owner is gone,
    // which is skipped.
    cb->hasOwner = owner != nullptr;
    cb->owner = Ref<Object>(const_cast<Object*>(owner));
    return self();
}

template <class Self>
Self& TweenHandle<Self>::Play() {
    M().Play({_index, _generation});
    return self();
}

template <class Self>
Self& TweenHandle<Self>::Pause() {
    M().Pause({_index, _generation});
    return self();
}

template <class Self>
Self& TweenHandle<Self>::TogglePause() {
    M().TogglePause({_index, _generation});
    return self();
}

template <class Self>
Self& TweenHandle<Self>::Restart() {
    M().Restart({_index, _generation});
    return self();
}

template <class Self>
Self& TweenHandle<Self>::Rewind() {
    M().Rewind({_index, _generation});
    return self();
}

template <class Self>
Self& TweenHandle<Self>::Goto(float position, bool andPlay) {
    M().Goto({_index, _generation}, position, andPlay);
    return self();
}

template <class Self>
void TweenHandle<Self>::Complete() {
    M().Complete({_index, _generation});
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    M().Kill({_index, _generation}, complete);
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return M().Find({_index, _generation}) != nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    const TweenSlot* s = M().Find({_index, _generation});
    // A tween still waiting out its delay counts as playing.
    return s && s->playing && !s->complete;
}

template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    const TweenSlot* s = M().Find({_index, _generation});
    return s && s->complete;
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
    return M().Elapsed({_index, _generation}, includeLoops);
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    return M().Duration({_index, _generation}, includeLoops);
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    const TweenSlot* s = M().Find({_index, _generation});
    if (!s) return 0;
    // The index stays on the last loop at the end, so one is added: three finished loops leave
    // loopIndex at 2 and report 3.
    return s->complete ? s->loopIndex + 1 : s->loopIndex;
}

template <class Self>
int TweenHandle<Self>::Loops() const {
    const TweenSlot* s = M().Find({_index, _generation});
    return s ? s->loops : 0;
}

template <class Self>
WaitAwaiter TweenHandle<Self>::UntilDone() const {
    const std::uint64_t key = (static_cast<std::uint64_t>(_generation) << 32) | _index;
    return Wait::WhileRunning(&StillRunning, nullptr, key);
}

// The member templates are defined here and not in the header, so each Self type needs an
// instantiation here to link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace engine
