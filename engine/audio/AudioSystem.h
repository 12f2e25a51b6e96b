#pragma once

#include <vector>

namespace engine {

class AudioSource;

// Runs the audio side of each frame: advances the backend and lets every source follow its gains.
// Hooks itself into the engine the first time a source is made.
class AudioSystem {
  public:
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    // What the frame runs; exposed for tests that drive audio without a frame loop.
    static void Tick(float unscaledDelta);

  private:
    static std::vector<AudioSource*>& sources();
    static void EnsureHooked();
};

}  // namespace engine
