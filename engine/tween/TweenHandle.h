#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// The settings and controls shared by tweens and sequences. A handle names one tween by slot and
// generation: once that tween is killed the handle goes inactive, even when its slot is reused.
// Setters return the handle so calls chain; settings are meant for before the tween starts.
template <class Self>
class TweenHandle {
  public:
    using Callback = std::function<void()>;

    TweenHandle() = default;

    Self& SetDelay(float seconds);
    Self& SetEase(Ease ease);
    Self& SetEase(const AnimationCurve& curve);
    // loops -1 plays forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetId(const TweenId& id);
    // A destroyed target ends the tween silently.
    Self& SetTarget(const Object* target);
    // An untargeted value tween (or the value tweens in this sequence) outlives the scene it was made in.
    Self& SetKeepAcrossScenes(bool keep = true);
    Self& SetUpdate(bool ignoreTimeScale);
    // A tween kept alive after it completes can be restarted.
    Self& SetAutoKill(bool autoKill = true);
    // The end value is an offset from the value the tween starts with.
    Self& SetRelative(bool relative = true);

    // Callbacks; with an owner they are dropped once the owner is destroyed.
    Self& OnStart(Callback fn) { return SetCallback(Which::Start, nullptr, std::move(fn)); }
    Self& OnStart(const Object* owner, Callback fn) {
        return SetCallback(Which::Start, owner, std::move(fn));
    }
    Self& OnUpdate(Callback fn) { return SetCallback(Which::Update, nullptr, std::move(fn)); }
    Self& OnUpdate(const Object* owner, Callback fn) {
        return SetCallback(Which::Update, owner, std::move(fn));
    }
    Self& OnStepComplete(Callback fn) { return SetCallback(Which::StepComplete, nullptr, std::move(fn)); }
    Self& OnStepComplete(const Object* owner, Callback fn) {
        return SetCallback(Which::StepComplete, owner, std::move(fn));
    }
    Self& OnComplete(Callback fn) { return SetCallback(Which::Complete, nullptr, std::move(fn)); }
    Self& OnComplete(const Object* owner, Callback fn) {
        return SetCallback(Which::Complete, owner, std::move(fn));
    }
    Self& OnKill(Callback fn) { return SetCallback(Which::Kill, nullptr, std::move(fn)); }
    Self& OnKill(const Object* owner, Callback fn) { return SetCallback(Which::Kill, owner, std::move(fn)); }
    template <class T>
    Self& OnStart(T* owner, void (T::*fn)()) {
        return OnStart(owner, Bind(owner, fn));
    }
    template <class T>
    Self& OnUpdate(T* owner, void (T::*fn)()) {
        return OnUpdate(owner, Bind(owner, fn));
    }
    template <class T>
    Self& OnStepComplete(T* owner, void (T::*fn)()) {
        return OnStepComplete(owner, Bind(owner, fn));
    }
    template <class T>
    Self& OnComplete(T* owner, void (T::*fn)()) {
        return OnComplete(owner, Bind(owner, fn));
    }
    template <class T>
    Self& OnKill(T* owner, void (T::*fn)()) {
        return OnKill(owner, Bind(owner, fn));
    }

    Self& Play();
    Self& Pause();
    Self& TogglePause();
    // From the start again (its delay included), playing.
    Self& Restart();
    // Back to the start, paused.
    Self& Rewind();
    // To a time (loops included), without callbacks.
    Self& Goto(float position, bool andPlay = false);
    // Jumps to the end running its callbacks now; endless loops are left alone.
    void Complete();
    // Ends it; only OnKill runs (after OnComplete when asked to complete first).
    void Kill(bool complete = false);

    // A killed tween (auto-killed at its end too) is inactive and reports nothing: wait with UntilDone.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Elapsed(bool includeLoops = true) const;
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;

    // `co_await tween.UntilDone();` resumes once the tween has completed or was killed.
    WaitAwaiter UntilDone() const;

    explicit operator bool() const { return IsActive(); }
    std::uint32_t slot() const { return _index; }
    std::uint32_t generation() const { return _generation; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a._index == b._index && a._generation == b._generation;
    }

  protected:
    TweenHandle(std::uint32_t index, std::uint32_t generation) : _index(index), _generation(generation) {}

    enum class Which { Start, Update, StepComplete, Complete, Kill };
    Self& SetCallback(Which which, const Object* owner, Callback fn);
    template <class T>
    static Callback Bind(T* owner, void (T::*fn)()) {
        // The owner check runs before this, so the pointer is never used after the owner is gone.
        return [owner, fn] { (owner->*fn)(); };
    }
    Self& self() { return static_cast<Self&>(*this); }

    std::uint32_t _index = 0xFFFFFFFFu;
    std::uint32_t _generation = 0;
};

}  // namespace engine
