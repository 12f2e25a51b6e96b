#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace platform {

// The stand-in advertisement: a full-screen window with a close button over every canvas, made on
// the game loop when the mediation shows an ad. While it is in front game time stands still
// (the time scale is 0); frames and input to the overlay go on.
class AdOverlay {
  public:
    enum class Kind { Interstitial, Rewarded };
    struct Presentation {
        Kind kind = Kind::Interstitial;
        // Rewarded: seconds of play before the video counts as watched.
        float videoSeconds = 5.0f;
        // Runs once when the player closes it, with whether the video was watched to the end.
        std::function<void(bool watched)> closed;
    };

    static constexpr const char* kTemplate = "Ad - Overlay";

    // Game thread only.
    static void Present(Presentation presentation);
    static bool IsShowing();
    static Kind kind();
    // Unscaled seconds since it appeared.
    static float Elapsed();
    static bool Watched();
    // The close button.
    static void Close();
    static engine::GameObject* Root();

    // Per frame: the play time and the countdown.
    static void Step();
    // Drops a shown overlay without reporting (engine shutdown).
    static void Reset();
};

}  // namespace platform
