#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing but keeps each voice's clock, so a one-shot stops being "playing" after its length.
class NullAudioBackend final : public AudioBackend {
  public:
    bool makesSound() const override { return false; }
    VoiceId Start(AudioClip& clip, bool loop, float gain, float pitch) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(float unscaledDelta) override;
    float GainOf(VoiceId voice) const override;

  private:
    struct Voice {
        float remaining = 0.0f;
        float pitch = 1.0f;
        float gain = 1.0f;
        bool loop = false;
    };
    std::unordered_map<VoiceId, Voice> _voices;
    VoiceId _next = 1;
};

}  // namespace engine
