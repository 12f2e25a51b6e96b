#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* output)
    : _mixer(mixer), _name(std::move(name)), _output(output) {}

float AudioMixerGroup::DbToGain(float dB) {
    if (dB <= -80.0f) return 0.0f;
    return std::pow(10.0f, dB / 20.0f);
}

float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    // A routing loop would be a content mistake; the depth cap keeps it from hanging the frame.
    int depth = 0;
    for (const AudioMixerGroup* g = this; g && depth < 32; g = g->_output, ++depth)
        gain *= DbToGain(g->_volumeDb);
    return gain;
}

}  // namespace engine
