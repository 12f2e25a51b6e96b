#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;

// What makes the sound: SDL2_mixer in the window, a clock-only null backend headless.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual bool makesSound() const = 0;
    // A voice playing the clip from its start; 0 when it cannot play. Gain is linear.
    virtual VoiceId Start(AudioClip& clip, bool loop, float gain, float pitch) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once a frame with the unscaled delta: sound goes on whatever the time scale.
    virtual void Update(float unscaledDelta) = 0;
    // The backend's own notion of the gain a voice has now (for tests); -1 when unknown.
    virtual float GainOf(VoiceId voice) const = 0;

    // The installed backend; a null backend when none was installed.
    static AudioBackend& Current();
    static void Install(std::unique_ptr<AudioBackend> backend);
    static void Reset();
};

}  // namespace engine
