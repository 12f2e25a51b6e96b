#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

struct AppEvents : Component {
    std::vector<int> log;  // 1 paused, 0 resumed, 11 focused, 10 unfocused
    void OnApplicationPause(bool paused) override { log.push_back(paused ? 1 : 0); }
    void OnApplicationFocus(bool focused) override { log.push_back(focused ? 11 : 10); }
};

class WindowEventsTest : public test::EngineTest {};

void Push(Uint8 windowEvent, Uint32 windowId) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    e.window.windowID = windowId;
    SDL_PushEvent(&e);
}

// SDL's offscreen "dummy" display gives a real window and event queue without a screen.
TEST_F(WindowEventsTest, MinimiseAndRestorePauseThenResume) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Window window;
    WindowOptions options;
    options.driver = "software";
    ASSERT_TRUE(window.Open(options));
    window.PumpEvents();
    auto* events = GameObject::Create("Listener")->AddComponent<AppEvents>();
    Uint32 id = SDL_GetWindowID(window.sdl());
    Push(SDL_WINDOWEVENT_FOCUS_LOST, id);
    Push(SDL_WINDOWEVENT_MINIMIZED, id);
    Push(SDL_WINDOWEVENT_MINIMIZED, id);  // twice: still one pause
    Push(SDL_WINDOWEVENT_RESTORED, id);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED, id);
    window.PumpEvents();
    EXPECT_EQ(events->log, (std::vector<int>{10, 1, 0, 11}));

    // Keys arrive through the same queue and count in the next frame.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    window.PumpEvents();
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    window.Close();
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
