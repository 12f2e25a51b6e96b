/*
 * Sends the app to the background through a replaceable function, or minimises the current SDL
 * window when none is set.
 */
#include "platform/AppWindow.h"

#include <SDL.h>

#include "engine/core/StaticReset.h"
#include "engine/render/Window.h"

namespace platform {

namespace {

std::function<void()>& Minimiser() {
    static std::function<void()> fn;
    return fn;
}

// Hooks Reset() into the engine's static reset, so a replacement does not outlive it.
engine::StaticReset::Registrar s_reset{[] { AppWindow::Reset(); }};

}  // namespace

void AppWindow::MoveTaskToBack() {
    if (auto& fn = Minimiser()) {
        fn();
        return;
    }
    engine::Window* w = engine::Window::current();
    if (w && w->isOpen()) SDL_MinimizeWindow(w->sdl());
}

void AppWindow::SetMinimiser(std::function<void()> minimise) {
    Minimiser() = std::move(minimise);
}

void AppWindow::Reset() {
    Minimiser() = nullptr;
}

}  // namespace platform
