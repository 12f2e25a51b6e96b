#pragma once

namespace engine {

// Drawable size of the window in pixels (the null device's size headless).
class Screen {
  public:
    static int width();
    static int height();
    // Headless: resizes the null device. In the window: resizes the window.
    static void SetResolution(int width, int height);
};

}  // namespace engine
