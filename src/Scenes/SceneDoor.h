#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The door that hides a scene change: "DoorClose" ends by telling the scene switcher.
class SceneDoor : public engine::Component {
  public:
    void Play(const std::string& state);
    const std::string& CurrentState() const { return _state; }
    bool Closed() const { return _closed; }

    // Seconds of the closing animation; a negative value never ends.
    float closeTime = 0.5f;
    float openTime = 0.5f;
    // The full-screen cover it fades in and out; may be empty.
    engine::Ref<engine::Image> cover;

  private:
    engine::Routine Close(float seconds);
    engine::Routine Open(float seconds);
    void SetCover(float alpha);

    std::string _state;
    bool _closed = false;
    engine::RoutineHandle _running;
};
