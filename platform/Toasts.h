#pragma once

#include <string>
#include <vector>

namespace platform {

// Short messages over the game (Android toasts): shown at the bottom of the window for their
// length; headless they are only recorded.
class Toasts {
  public:
    // Any thread.
    static void Show(std::string text, float seconds);
    // Every toast shown since the engine started, in order.
    static std::vector<std::string> Shown();
    static void Step();
    static void Reset();
};

}  // namespace platform
