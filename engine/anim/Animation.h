#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Event.h"

namespace engine {

// Plays clips by name on its object. One clip plays at a time: Play stops the others; PlayQueued
// starts a clip when the playing one ends. Clips advance, pose, fire their events and end in the
// frame's Animation phase, never inside Play.
class Animation : public AnimatedComponent {
  public:
    // Plays the default clip when the component is enabled.
    bool playAutomatically = false;

    // Under `name`, or the clip's own name.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name = {});
    void RemoveClip(const std::string& name);
    AnimationClip* GetClip(const std::string& name) const;
    int GetClipCount() const { return int(_states.size()); }
    // The default clip (also added under its name).
    void SetClip(std::shared_ptr<AnimationClip> clip);
    AnimationClip* clip() const;

    // The default clip; false when there is none.
    bool Play();
    // Stops the others; a clip that already plays goes on from where it is. False when there is no such clip.
    bool Play(const std::string& name);
    // Blending is not modelled: the clip takes over at once.
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    // Starts when the playing clip ends (at once when none plays).
    bool PlayQueued(const std::string& name);
    // Stops every clip and the queue; the pose stays as it is. No end event.
    void Stop();
    void Stop(const std::string& name);
    void Rewind(const std::string& name);

    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Null when there is no such clip.
    AnimationState* operator[](const std::string& name);
    AnimationState* GetState(const std::string& name) { return (*this)[name]; }

    // Poses the clip's end now and ends it (with its end event) in the next Animation phase; events on
    // the way are skipped.
    void JumpToEnd(const std::string& name);
    // Poses the object as the clip has it at `time`, without playing it or firing events.
    void SampleAt(const std::string& name, float time);
    // Poses every playing clip at its current time.
    void Sample();

    // Raised with the clip's name when a clip that does not loop reaches its end.
    Event<const std::string&> onClipEnded;
    // Raised for every clip event.
    Event<const ClipEvent&> onClipEvent;
    // The handlers of clip events that call `function` (the original bound them by method name).
    Event<>& OnEvent(const std::string& function) { return _handlers[function]; }

    void Animate(float deltaTime) override;

  protected:
    void OnEnable() override;

  private:
    AnimationState* Find(const std::string& name);
    const AnimationState* Find(const std::string& name) const;
    void Start(AnimationState& s);
    static float SampleTime(const AnimationState& s);

    std::vector<AnimationState> _states;
    std::string _default;
    std::deque<std::string> _queue;
    std::unordered_map<std::string, Event<>> _handlers;
    std::unordered_set<std::string> _warned;

  protected:
    const std::type_info* quietClass() const override { return &typeid(Animation); }
};

}  // namespace engine
