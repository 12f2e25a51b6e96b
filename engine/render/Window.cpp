/*
 * Opens the SDL window, settles on a renderer and passes SDL events on to Input, Engine and
 * RenderPipeline. Open follows a plan from RendererChoice, falls back to software when that fails,
 * and installs the result as the RenderDevice. From then on PumpEvents drains the queue through
 * Handle, which needs both the window and the device to convert coordinates. Close resets the
 * device before it destroys the window.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/SdlDevice.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Ranges are mapped by offset, so KeyCode must list letters, digits and F keys in unbroken runs as
// SDL does: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2.
KeyCode Translate(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        // The back key of Android devices acts as Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

// The GL_RENDERER text of the context SDL's OpenGL renderer left current; empty when unknown.
std::string GlRendererName() {
    // With no current context, as under a renderer that is not OpenGL, there is nothing to ask.
    if (!SDL_GL_GetCurrentContext()) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up through SDL, so the program need not link against OpenGL for one call.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// SDL numbers the middle button 2 and the right one 3, so the order has to be swapped. Other
// buttons give -1, which Handle ignores.
int Button(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

Window::~Window() {
    Close();
}

bool Window::Open(const WindowOptions& o) {
    RendererChoice::Plan plan = RendererChoice::Decide(o.driver, RendererChoice::GlForcedToSoftware(),
                                                       RendererChoice::GpuDevicePresent());
    // SDL reads the hint when the renderer is created, so it must be set before that.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, plan.driver.c_str());
    // The software renderer draws straight into the window surface; no GL context for it.
    if (plan.driver == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Could not start the video system: ") + SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    _window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                               o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!_window) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(_window, 320, 180);
    const bool software = plan.driver == "software";
    uint32_t flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    // Vsync is only requested of an accelerated renderer.
    if (o.vsync && !software) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(_window, -1, flags);
    // The driver's name can be read only after SDL has made the renderer and its context, so this
    // check comes after creation.
    if (r && plan.checkGl) {
        const std::string gl = GlRendererName();
        if (RendererChoice::IsSoftwareRasteriser(gl)) {
            // A window takes one renderer at a time; this one must go before the software one can
            // be created.
            SDL_DestroyRenderer(r);
            r = nullptr;
            plan.reason = "the OpenGL driver, " + gl + ", rasterises in software";
        } else {
            plan.reason = gl.empty() ? "hardware OpenGL" : gl;
        }
    } else if (!r && !software) {
        // The error text is taken now, before later SDL calls can replace it.
        plan.reason = o.driver.empty() ? std::string("no usable OpenGL: ") + SDL_GetError()
                                       : o.driver + " unavailable: " + SDL_GetError();
        // Only a driver asked for by name earns a warning; an automatic choice falls back with
        // just the reason in the renderer line.
        if (!o.driver.empty()) Log::Warning("Render driver " + plan.reason + "; using software");
    }
    // Reached when creation failed or the OpenGL found was rejected above. If software was the
    // plan already, a second try is skipped.
    if (!r && !software) {
        // The software renderer always works.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Set again because the plan was for another driver, so the earlier call was passed over.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Error(std::string("Could not create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0)
        Log::Info(std::string("Renderer: ") + info.name + " (" + plan.reason + ")");
    RenderDevice::Install(std::make_unique<SdlDevice>(r));
    // Set last, so current() never names a window whose Open failed.
    s_current = this;
    return true;
}

void Window::Close() {
    if (!_window) return;
    // Another window may have been opened since, and it stays current.
    if (s_current == this) s_current = nullptr;
    // The device goes first, while the window its renderer draws to still exists.
    RenderDevice::Reset();
    SDL_StopTextInput();
    SDL_DestroyWindow(_window);
    _window = nullptr;
    // SDL counts starts per subsystem; this balances the one in Open.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::SetVSync(bool on) {
    if (!_window) return;
    if (SDL_Renderer* r = SDL_GetRenderer(_window)) SDL_RenderSetVSync(r, on ? 1 : 0);
}

bool Window::PumpEvents() {
    SDL_Event e;
    // The queue is emptied even after a quit event. _quit is not cleared again, so later calls
    // return false too.
    while (SDL_PollEvent(&e))
        Handle(e);
    return !_quit;
}

void Window::Handle(const SDL_Event& e) {
    int winH = 0, outW = 0, outH = 0, winW = 0;
    // Asked anew for each event, since a resize may come between two of them.
    SDL_GetWindowSize(_window, &winW, &winH);
    RenderDevice::Current().OutputSize(outW, outH);
    // For a 1280 by 720 window with a 2560 by 1440 output both factors are 2, so the point (100,
    // 50) becomes (200, 1440 - 100) = (200, 1340). The test avoids dividing by zero.
    float sx = winW > 0 ? static_cast<float>(outW) / winW : 1.0f;
    float sy = winH > 0 ? static_cast<float>(outH) / winH : 1.0f;
    // Window points (y down) to drawable pixels (y up).
    auto screen = [&](int x, int y) { return Vector2(x * sx, outH - y * sy); };
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (Button(e.button.button) >= 0)
                Input::SimulatePointerDown(screen(e.button.x, e.button.y), Button(e.button.button));
            break;
        case SDL_MOUSEBUTTONUP:
            if (Button(e.button.button) >= 0)
                Input::SimulatePointerUp(screen(e.button.x, e.button.y), Button(e.button.button));
            break;
        case SDL_MOUSEMOTION:
            Input::SimulatePointerMove(screen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            // These are window points, as in the motion events, so the same conversion applies.
            SDL_GetMouseState(&mx, &my);
            Input::SimulateScroll(e.wheel.preciseY, screen(mx, my));
            break;
        }
        case SDL_KEYDOWN:
            // A held key counts as one press; repeated characters still arrive as SDL_TEXTINPUT.
            if (!e.key.repeat) Input::SimulateKeyDown(Translate(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            Input::SimulateKeyUp(Translate(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            Input::SimulateText(e.text.text);
            break;
        // After a reset the contents of render targets are lost, so a partial redraw would build
        // on nothing.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            RenderPipeline::RedrawWhole();
            break;
        case SDL_WINDOWEVENT:
            // Uncovered, resized, shown again or refocused: the window may need its whole picture again.
            if (e.window.event != SDL_WINDOWEVENT_MOVED && e.window.event != SDL_WINDOWEVENT_ENTER &&
                e.window.event != SDL_WINDOWEVENT_LEAVE)
                RenderPipeline::RedrawWhole();
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!_minimised) {
                        _minimised = true;
                        Engine::SendApplicationPause(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    // SDL also reports a window as shown when it was never minimised; the flag
                    // keeps each resume paired with a pause.
                    if (_minimised) {
                        _minimised = false;
                        Engine::SendApplicationPause(false);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Engine::SendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Engine::SendApplicationFocus(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
