#pragma once

#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Window";
    // SDL render driver ("software", "opengl", ...); empty chooses for the machine (RendererChoice).
    std::string driver;
    bool vsync = true;
};

// The desktop window: owns the SDL window, installs its renderer, turns SDL events into input.
class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Open(const WindowOptions& options);
    void Close();
    bool isOpen() const { return _window != nullptr; }
    // Feeds pending SDL events to Input; false once the user asked to quit.
    bool PumpEvents();
    void SetVSync(bool on);

    // Minimising and restoring pause and resume the application (Engine::SendApplicationPause);
    // focus follows the window (Engine::SendApplicationFocus).

    SDL_Window* sdl() const { return _window; }
    static Window* current() { return s_current; }

  private:
    void Handle(const SDL_Event& e);

    SDL_Window* _window = nullptr;
    bool _quit = false;
    bool _minimised = false;
    static inline Window* s_current = nullptr;
};

}  // namespace engine
