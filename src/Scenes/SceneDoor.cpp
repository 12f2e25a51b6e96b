/*
 * Fades a full-screen cover in or out as a coroutine, chosen by a state name. Play stops the
 * running fade and starts the matching one, and both fades step the cover's alpha once per frame
 * through SetCover. The closing fade ends by telling the scene switcher that the animation is
 * over, while the opening one clears the closed flag only when it has finished.
 */
#include "Scenes/SceneDoor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/template/TemplateFields.h"
#include "mScript/Level/SceneTransitor.h"

namespace {

VI_TEMPLATE_COMPONENT(SceneDoor, f.Field("cover", &SceneDoor::cover);
                      f.Field("closeTime", &SceneDoor::closeTime); f.Field("openTime", &SceneDoor::openTime));

}  // namespace

void SceneDoor::Play(const std::string& state) {
    if (!isActiveAndEnabled()) return;
    _state = state;
    // Two fades at once would both write the alpha. An unknown state therefore stops the current
    // fade and starts none.
    if (_running) StopRoutine(_running);
    if (state == "DoorClose") {
        _running = StartRoutine(Close(closeTime));
    } else if (state == "DoorOpen") {
        _running = StartRoutine(Open(openTime));
    }
}

void SceneDoor::SetCover(float alpha) {
    if (!cover) return;
    cover->gameObject()->SetActive(alpha > 0.0f);
    auto c = cover->color();
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    cover->SetColor(c);
}

engine::Routine SceneDoor::Close(float seconds) {
    _closed = true;
    if (seconds < 0.0f) {
        // A door that never reports its end; the switcher's time-out carries the load on.
        SetCover(1.0f);
        bool never = false;
        co_await engine::Wait::Until(never);
    }
    // With a length of 0 the body never runs and the cover turns opaque at once.
    for (float t = 0.0f; t < seconds; t += engine::Time::deltaTime()) {
        SetCover(seconds > 0.0f ? t / seconds : 1.0f);
        co_await engine::Wait::Frame();
    }
    SetCover(1.0f);
    if (SceneTransitor* transitor = Singleton<SceneTransitor>::Instance()) transitor->SetAnimationFinished();
}

engine::Routine SceneDoor::Open(float seconds) {
    for (float t = 0.0f; t < seconds; t += engine::Time::deltaTime()) {
        SetCover(1.0f - t / seconds);
        co_await engine::Wait::Frame();
    }
    SetCover(0.0f);
    _closed = false;
}
