#pragma once

#include <string>

namespace platform {

// The phone's side as stand-ins: the Java classes of the bridge (activity, toasts, the native SDK,
// the update checker) and the threads they run on. Installed fresh at every engine start; the
// threads start on first use and are joined when the engine shuts down.
class StandIns {
  public:
    // Registers the platform with the engine (once) and installs the stand-ins when needed.
    static void Ensure();
    // The platform's frame step: the SDK's clock, its due callbacks, posts to the game loop and the
    // advertisement overlay.
    static void FrameStep();

    // Which of the phone's threads this is: "game", "ui", "sdk" or "other" (for journals).
    static std::string ThreadName();

    // The engine class that holds the current activity in its static field "currentActivity".
    static constexpr const char* kPlayerClass = "com.vantrel.engine.GamePlayer";
};

}  // namespace platform
