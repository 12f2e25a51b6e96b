#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioMixerGroup;

// A component that plays clips: one main clip (Play/Stop, optionally looping) plus any number of
// overlapping one-shots. Its gain follows volume, mute and the output group's chain every frame.
class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool playOnAwake = false;
    // Not owned: groups live as long as their mixer, which outlives the sources using it.
    AudioMixerGroup* outputAudioMixerGroup = nullptr;

    // Restarts the main clip from its beginning (whatever it played before stops).
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Plays over whatever already sounds; does not touch the main clip.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // The main clip or a one-shot is sounding.
    bool isPlaying() const;
    // Voices sounding now: the main clip and the one-shots.
    int voiceCount() const;
    // The linear gain a voice of this source gets now.
    float EffectiveGain(float scale = 1.0f) const;

    // Once a frame (AudioSystem): follows the gains and forgets voices that ended.
    void Refresh();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    const std::type_info* quietClass() const override { return &typeid(AudioSource); }

  private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    VoiceId _main = 0;
    std::vector<OneShot> _oneShots;
};

}  // namespace engine
