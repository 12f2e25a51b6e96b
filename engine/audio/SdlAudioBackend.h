#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// SDL2_mixer: one mixer channel per voice, more channels when all are busy. Pitch is not applied
// (the game plays every sound at pitch 1).
class SdlAudioBackend final : public AudioBackend {
  public:
    // Null when no audio device opens; the caller keeps the null backend then.
    static std::unique_ptr<SdlAudioBackend> Create();
    ~SdlAudioBackend() override;

    bool makesSound() const override { return true; }
    VoiceId Start(AudioClip& clip, bool loop, float gain, float pitch) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(float unscaledDelta) override;
    float GainOf(VoiceId voice) const override;

  private:
    SdlAudioBackend() = default;
    int ChannelOf(VoiceId voice) const;

    std::vector<VoiceId> _channelVoice;
    std::unordered_map<VoiceId, float> _gain;
    VoiceId _next = 1;
};

}  // namespace engine
