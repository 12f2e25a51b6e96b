#pragma once

namespace platform {

// The Android side the game reaches through the bridge: the engine's player class with the current
// activity, the activity (runOnUiThread, application and context, moveTaskToBack, startActivity,
// the package manager), toasts, Java strings, and the intents of IntentStandIns.
class AndroidStandIns {
  public:
    static void Install();
};

}  // namespace platform
