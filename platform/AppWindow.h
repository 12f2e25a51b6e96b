#pragma once

#include <functional>

namespace platform {

// What the phone's task switcher gave the game: sending the app to the background. On the desktop
// that minimises the window, which raises the application pause; headless there is nothing to do.
class AppWindow {
  public:
    // The activity's moveTaskToBack(true).
    static void MoveTaskToBack();
    // Replaces the default (minimise the open window); empty restores it. Tests record the call here.
    static void SetMinimiser(std::function<void()> minimise);
    static void Reset();
};

}  // namespace platform
