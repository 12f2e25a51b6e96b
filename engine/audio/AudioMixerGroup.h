#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioMixer;

// A bus of a mixer. Its gain is its own volume (in dB, from the mixer's exposed parameters or set
// directly) times every group it feeds, which may belong to another mixer.
class AudioMixerGroup {
  public:
    AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* output);

    const std::string& name() const { return _name; }
    AudioMixer* audioMixer() const { return _mixer; }
    AudioMixerGroup* output() const { return _output; }
    void SetOutput(AudioMixerGroup* output) { _output = output; }

    float volumeDb() const { return _volumeDb; }
    // Kept within the usual fader range of -80 (silence) to +20 dB.
    void SetVolumeDb(float dB) { _volumeDb = dB < -80.0f ? -80.0f : (dB > 20.0f ? 20.0f : dB); }
    // Linear gain through the whole chain; -80 dB and below is silence.
    float Gain() const;

    static float DbToGain(float dB);

  private:
    AudioMixer* _mixer;
    std::string _name;
    AudioMixerGroup* _output;
    float _volumeDb = 0.0f;
};

}  // namespace engine
