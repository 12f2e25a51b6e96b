#include "Scenes/SceneDoor.h"

#include "mScript/Level/SceneTransitor.h"

void SceneDoor::Play(const std::string& state) {
    if (!isActiveAndEnabled()) return;
    _state = state;
    if (_running) StopRoutine(_running);
    if (state == "DoorClose") {
        _running = StartRoutine(Close(closeTime));
    } else if (state == "DoorOpen") {
        _running = StartRoutine(Open(openTime));
    }
}

engine::Routine SceneDoor::Close(float seconds) {
    _closed = true;
    if (seconds < 0.0f) {
        // A door that never reports its end; the switcher's time-out carries the load on.
        bool never = false;
        co_await engine::Wait::Until(never);
    }
    co_await engine::Wait::Seconds(seconds);
    if (SceneTransitor* transitor = Singleton<SceneTransitor>::Instance()) transitor->SetAnimationFinished();
}

engine::Routine SceneDoor::Open(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    _closed = false;
}
