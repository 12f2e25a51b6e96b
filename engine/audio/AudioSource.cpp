/*
 * Turns a component's settings into backend voices and keeps their handles, with 0 meaning no main
 * voice. Play and PlayOneShot start voices, the per-frame Refresh pushes new gains and drops ended
 * handles, and Stop runs on disable, destroy and destruction so that voices do not outlast their
 * source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::AudioSource() {
    AudioSystem::Register(this);
}

AudioSource::~AudioSource() {
    Stop();
    AudioSystem::Unregister(this);
}

// Volume is capped at 1, but scale and the group's gain may exceed it: volume 0.5, scale 2 and a
// group at -20 dB give 0.5 * 2 * 0.1 = 0.1.
float AudioSource::EffectiveGain(float scale) const {
    if (mute) return 0.0f;
    const float group = outputAudioMixerGroup ? outputAudioMixerGroup->Gain() : 1.0f;
    return std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, scale) * group;
}

void AudioSource::Play() {
    AudioBackend& backend = AudioBackend::Current();
    // The old voice stops before the clip and enabled checks, so a Play that cannot start still
    // silences it.
    if (_main) backend.Stop(_main);
    _main = 0;
    if (!clip || !isActiveAndEnabled()) return;
    _main = backend.Start(*clip, loop, EffectiveGain(), pitch);
}

void AudioSource::Stop() {
    AudioBackend& backend = AudioBackend::Current();
    if (_main) backend.Stop(_main);
    _main = 0;
    for (const OneShot& s : _oneShots)
        backend.Stop(s.voice);
    _oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    const VoiceId v = AudioBackend::Current().Start(*oneShot, false, EffectiveGain(volumeScale), pitch);
    // The scale is kept so Refresh can recompute this voice's gain.
    if (v) _oneShots.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
    return voiceCount() > 0;
}

int AudioSource::voiceCount() const {
    const AudioBackend& backend = AudioBackend::Current();
    // Asks the backend because a handle stays set until the first Refresh after its voice ends.
    int n = (_main && backend.IsPlaying(_main)) ? 1 : 0;
    for (const OneShot& s : _oneShots)
        n += backend.IsPlaying(s.voice) ? 1 : 0;
    return n;
}

void AudioSource::Refresh() {
    AudioBackend& backend = AudioBackend::Current();
    if (_main) {
        if (backend.IsPlaying(_main)) {
            backend.SetGain(_main, EffectiveGain());
        } else {
            _main = 0;
        }
    }
    std::erase_if(_oneShots, [&](const OneShot& s) { return !backend.IsPlaying(s.voice); });
    for (const OneShot& s : _oneShots)
        backend.SetGain(s.voice, EffectiveGain(s.scale));
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
