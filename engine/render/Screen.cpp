/*
 * Asks the current render device for its size on each call and keeps no copy. A resize goes to the
 * null device when that is current, otherwise to the window if there is one.
 */
#include "engine/render/Screen.h"

#include <SDL.h>

#include "engine/render/NullDevice.h"
#include "engine/render/Window.h"

namespace engine {

int Screen::width() {
    int w = 0, h = 0;
    RenderDevice::Current().OutputSize(w, h);
    return w;
}

int Screen::height() {
    int w = 0, h = 0;
    RenderDevice::Current().OutputSize(w, h);
    return h;
}

void Screen::SetResolution(int width, int height) {
    if (auto* null = dynamic_cast<NullDevice*>(&RenderDevice::Current())) {
        null->Resize(width, height);
        return;
    }
    if (Window* w = Window::current()) SDL_SetWindowSize(w->sdl(), width, height);
}

}  // namespace engine
