/*
 * Runs tests in a real window: OpenWindow replaces the running engine with a windowed one, then
 * Frame pumps the window's events and steps the engine, and Frames and RunUntil repeat that.
 * DistinctColours works apart from the window, on a saved picture.
 */
#include "tests/support/WindowTest.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <set>

#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"

namespace engine::test {

// Samples every eighth pixel both ways and keeps 5 bits a channel, so close shades merge: 200 and
// 207 both become 25. A file that cannot be loaded or converted counts as 0.
int DistinctColours(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (s == nullptr) return 0;
    std::set<Uint32> seen;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; y += 8)
        for (int x = 0; x < s->w; x += 8) {
            const Uint8* p = px + y * s->pitch + x * 4;
            seen.insert((Uint32(p[0] >> 3) << 10) | (Uint32(p[1] >> 3) << 5) | Uint32(p[2] >> 3));
        }
    SDL_FreeSurface(s);
    return static_cast<int>(seen.size());
}

void WindowTest::OpenWindow(const char* title) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display";
    Engine::Shutdown();
    EngineConfig config;
    config.headless = false;
    config.seed = options().seed;
    Engine::Init(config);
    RenderModule::Register();
    WindowOptions window;
    window.title = title;
    window.vsync = false;
    ASSERT_TRUE(_window.Open(window)) << title;
}

// The base class tears down first, while the window is still open.
void WindowTest::TearDown() {
    EngineTest::TearDown();
    _window.Close();
}

void WindowTest::Frame() {
    _window.PumpEvents();
    Engine::StepWith(1.0 / 64.0);
}

void WindowTest::Frames(int n) {
    for (int i = 0; i < n; ++i)
        Frame();
}

// Asks pred before each frame and once more after the last, so a budget of 0 still asks once.
bool WindowTest::RunUntil(const std::function<bool()>& pred, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (pred()) return true;
        Frame();
    }
    return pred();
}

std::string WindowTest::ScreenshotDir() const {
    const char* dir = std::getenv("VI_SCREENSHOT_DIR");
    return dir != nullptr ? dir : dataDir();
}

}  // namespace engine::test
