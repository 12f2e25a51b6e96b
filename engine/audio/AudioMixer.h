#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

// A mixer asset: a tree of groups under "Master" and exposed parameters, each bound to one group's
// volume in dB. Groups live as long as the mixer; hold the mixer in a shared_ptr.
class AudioMixer {
  public:
    explicit AudioMixer(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return _name; }
    AudioMixerGroup* master() const { return _groups.front().get(); }
    // A new group feeding `output` (the master when null).
    AudioMixerGroup* AddGroup(const std::string& name, AudioMixerGroup* output = nullptr);
    AudioMixerGroup* FindGroup(const std::string& name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return _groups; }
    // The mixer's master feeds a group of another mixer.
    void SetOutput(AudioMixerGroup* output) { master()->SetOutput(output); }

    // Binds a parameter name to a group's volume; the group takes `initialDb`.
    void ExposeVolume(const std::string& parameter, AudioMixerGroup* group, float initialDb = 0.0f);
    // False (and nothing changes) for a name that is not exposed.
    bool SetFloat(const std::string& parameter, float value);
    bool GetFloat(const std::string& parameter, float& value) const;
    bool HasParameter(const std::string& parameter) const { return _exposed.count(parameter) > 0; }

  private:
    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::unordered_map<std::string, AudioMixerGroup*> _exposed;
};

}  // namespace engine
