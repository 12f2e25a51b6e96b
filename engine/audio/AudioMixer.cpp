/*
 * Owns a set of groups and lets callers change their volumes in decibels through exposed parameter
 * names. Unknown parameters are reported by a false result.
 */
#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
    _groups.push_back(std::make_unique<AudioMixerGroup>(this, "Master", nullptr));
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* output) {
    // Each group is allocated separately, so pointers handed out stay valid when the list grows.
    _groups.push_back(std::make_unique<AudioMixerGroup>(this, name, output ? output : master()));
    return _groups.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    // With duplicate names the group added first wins.
    for (const auto& g : _groups)
        if (g->name() == name) return g.get();
    return nullptr;
}

void AudioMixer::ExposeVolume(const std::string& parameter, AudioMixerGroup* group, float initialDb) {
    if (!group) return;
    // Exposing a name again redirects it to the new group; the old group keeps its volume.
    _exposed[parameter] = group;
    group->SetVolumeDb(initialDb);
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    auto it = _exposed.find(parameter);
    if (it == _exposed.end()) return false;
    it->second->SetVolumeDb(value);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    auto it = _exposed.find(parameter);
    if (it == _exposed.end()) return false;
    value = it->second->volumeDb();
    return true;
}

}  // namespace engine
