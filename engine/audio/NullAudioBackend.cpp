/*
 * Simulates playback by counting down each voice's remaining clip length, so callers see voices
 * end on time without a sound device. Ids start at 1, leaving 0 free to mean no voice.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

VoiceId NullAudioBackend::Start(AudioClip& clip, bool loop, float gain, float pitch) {
    const VoiceId id = _next++;
    _voices[id] = Voice{clip.length(), std::fabs(pitch), gain, loop};
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    _voices.erase(voice);
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.gain = gain;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    return _voices.count(voice) > 0;
}

float NullAudioBackend::GainOf(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? -1.0f : it->second.gain;
}

void NullAudioBackend::Update(float unscaledDelta) {
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& v = it->second;
        // A clip of length 2 at pitch 2 ends after 1 second of updates. Start stores the absolute
        // pitch, so a negative one counts down too, and a voice at pitch 0 never ends by itself.
        v.remaining -= unscaledDelta * v.pitch;
        if (v.remaining <= 0.0f && !v.loop) {
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
