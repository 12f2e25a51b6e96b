#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatedComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

// Stands in for a skeletal character: the animations are procedural motions of one body (the child
// "Body", else this object) chosen by animation name, played on tracks with mixing and a queue.
// "newAnimation" hops in, "wuruchang" cheers, "idle" breathes; other names get a gentle bob.
class SkeletonAnimation : public AnimatedComponent {
  public:
    enum class Motion { Idle, Jump, Cheer, Wave, Bob };

    float timeScale = 1.0f;
    // Seconds one animation blends into the next when not said otherwise.
    float defaultMix = 0.2f;
    // Height of a hop and similar moves, in the body's parent units.
    float motionScale = 60.0f;

    void DefineAnimation(const std::string& name, float duration, Motion motion);
    bool HasAnimation(const std::string& name) const { return _data.count(name) > 0; }

    // Replaces what the track plays (blending from it over the mix time).
    void SetAnimation(int track, const std::string& name, bool loop);
    // Plays after the track's current animation completes (and `delay` more seconds).
    void AddAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    // Track 0 fades to `name` over fadeTime, played `playTimes` times (0: forever).
    void FadeIn(const std::string& name, float fadeTime, int playTimes = 1);
    void ClearTrack(int track);
    void ClearTracks();

    // Empty when the track plays nothing.
    std::string CurrentAnimation(int track = 0) const;
    bool IsPlaying(int track = 0) const;

    // Raised with the animation's name: when it starts, at each completed play, and when it is replaced or
    // cleared.
    Event<const std::string&> onStart;
    Event<const std::string&> onComplete;
    Event<const std::string&> onEnd;

    void Animate(float deltaTime) override;

  protected:
    void Awake() override;

  private:
    struct Data {
        float duration = 1.0f;
        Motion motion = Motion::Bob;
    };
    struct Offsets {
        float dy = 0.0f;
        float rotation = 0.0f;
        float scale = 1.0f;
    };
    struct Pending {
        std::string name;
        bool loop = false;
        int playTimes = 1;
        float delay = 0.0f;
        float mix = 0.0f;
    };
    struct Track {
        std::string name;
        Data data;
        int playTimes = 1;  // 0 loops forever
        int played = 0;
        float time = 0.0f;
        float mix = 0.0f;
        float mixTime = 0.0f;
        Offsets from;
        bool held = false;     // finished, resting on its last pose
        bool waiting = false;  // a play completed; the queue's delay runs
        float waitQueued = 0.0f;
        std::deque<Pending> queue;
    };

    Track& TrackAt(int track);
    void Begin(Track& t, const Pending& p);
    Offsets Evaluate(const Track& t) const;
    static Offsets MotionAt(Motion m, float u, float scaleOfMove);
    void ApplyPose();
    Transform* Body() const;

    std::unordered_map<std::string, Data> _data;
    std::unordered_set<std::string> _warned;
    std::vector<Track> _tracks;
    bool _restKnown = false;
    Vector3 _restPosition;
    Vector3 _restScale{1.0f, 1.0f, 1.0f};
    float _restRotation = 0.0f;

  protected:
    const std::type_info* quietClass() const override { return &typeid(SkeletonAnimation); }
};

}  // namespace engine
