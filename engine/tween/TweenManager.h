#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/tween/TweenId.h"
#include "engine/tween/TweenSlot.h"
#include "engine/util/Rng.h"

namespace engine {

struct TweenKey {
    std::uint32_t index = kNoSlot;
    std::uint32_t generation = 0;
};

// Owns every tween and sequence: a pool of recycled slots, stepped once per frame in the tweens phase.
// Slots live in a deque so callbacks may create tweens while others are being stepped.
class TweenManager {
  public:
    static TweenManager& Instance();

    TweenKey Create(bool sequence);
    // The slot a handle names, or null once that tween was killed (its slot may hold a newer one).
    TweenSlot* Find(TweenKey key);
    const TweenSlot* Find(TweenKey key) const;
    TweenSlot& Slot(std::uint32_t index) { return _slots[index]; }

    void Update(float deltaTime, float unscaledDeltaTime);

    void Play(TweenKey key);
    void Pause(TweenKey key);
    void TogglePause(TweenKey key);
    void Restart(TweenKey key);
    void Rewind(TweenKey key);
    void Goto(TweenKey key, float position, bool andPlay);
    void Complete(TweenKey key);
    void Kill(TweenKey key, bool complete);
    // Makes a value tween start from `end` and go to the present value.
    void From(TweenKey key, bool relative);
    float Elapsed(TweenKey key, bool includeLoops) const;
    float Duration(TweenKey key, bool includeLoops) const;

    void Append(TweenKey sequence, TweenKey child);
    void Join(TweenKey sequence, TweenKey child);
    void Insert(TweenKey sequence, float time, TweenKey child);
    void AppendInterval(TweenKey sequence, float seconds);
    void PrependInterval(TweenKey sequence, float seconds);
    void InsertCallback(TweenKey sequence, float time, TweenCallback callback);
    // At the present end of the sequence.
    void AppendCallback(TweenKey sequence, TweenCallback callback);

    // Id queries look at top-level tweens and sequences only (nested ones belong to their sequence).
    int Kill(const TweenId& id, bool complete);
    int Complete(const TweenId& id);
    int Pause(const TweenId& id);
    int Play(const TweenId& id);
    int Restart(const TweenId& id);
    bool IsTweening(const TweenId& id, bool playingOnly) const;
    std::vector<TweenKey> Playing(const TweenId& id) const;
    int KillAll(bool complete);
    int CompleteAll();
    int TotalPlaying() const;
    int TotalActive() const;

    // A reservation: going past it grows it (with one warning each time), it never refuses a tween.
    void SetCapacity(int tweens, int sequences);
    int tweenCapacity() const { return _tweenCapacity; }
    int sequenceCapacity() const { return _sequenceCapacity; }

    // Ends the untargeted value tweens of a scene that is gone, without callbacks.
    void SceneEnded(int sceneHandle);

    // Drops every tween without callbacks and restores the default capacity.
    void Reset();

    // Owner-aware call; a callback whose owner is gone does nothing.
    static void Invoke(TweenCallback& callback);

  private:
    TweenManager();

    class Guard;
    void Flush();
    void Step(std::uint32_t index, float delta);
    bool Startup(std::uint32_t index, bool callbacks);
    void Advance(std::uint32_t index, float delta, bool callbacks);
    void ApplyAt(std::uint32_t index, int loop, float loopPos, bool callbacks);
    void DriveSequence(std::uint32_t index, float time, bool callbacks);
    void DriveChild(std::uint32_t index, float local, bool forward, bool callbacks, bool toEnd);
    void SetPosition(std::uint32_t index, float position);
    void RewindToStart(std::uint32_t index);
    void BeginLoop(std::uint32_t index);
    // Kills the tween silently when its target was destroyed.
    bool TargetGone(std::uint32_t index);
    void KillSlot(std::uint32_t index, bool callOnKill);
    // It has a target or was told to keep across scenes, itself or through its sequences.
    bool HasOwner(std::uint32_t index) const;
    void MarkDead(std::uint32_t index);
    void CompleteSlot(std::uint32_t index);
    void RestartSlot(std::uint32_t index);
    TweenSlot* Sequence(TweenKey key);
    float TotalDuration(const TweenSlot& s) const;
    float FullPosition(const TweenSlot& s) const;
    float ToEnd(const TweenSlot& s) const;
    bool Matches(const TweenSlot& s, const TweenId& id) const;
    int ForEachMatch(const TweenId& id, const std::function<void(std::uint32_t)>& fn);

    void CaptureStart(TweenSlot& s);
    void WriteProgress(TweenSlot& s, float eased, int loop);
    float EaseOf(const TweenSlot& s, float t) const;

    std::deque<TweenSlot> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;  // top-level slots in creation order
    std::vector<std::uint32_t> _pendingFree;
    int _depth = 0;
    bool _compact = false;
    int _tweenCapacity = 0;
    int _sequenceCapacity = 0;
    int _liveTweens = 0;
    int _liveSequences = 0;
    Rng _rng;
};

}  // namespace engine
