/*
 * Caches clips by name and also remembers names that failed, so a missing sound is not looked for
 * on disk again until Reset, while Add can still supply it. Get relies on Find and adds the
 * warning.
 */
#include "engine/audio/AudioClips.h"

#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

namespace engine {

AudioClips::State& AudioClips::state() {
    static State s;
    return s;
}

std::shared_ptr<AudioClip> AudioClips::Find(const std::string& name) {
    State& s = state();
    if (auto it = s.byName.find(name); it != s.byName.end()) return it->second;
    if (s.missing.count(name)) return nullptr;
    // A name is never a path: it may come from data.
    if (Files::IsPlainFileName(name)) {
        const std::string path = Files::Combine(Files::Combine(Paths::assetsPath(), "sounds"), name + ".wav");
        if (auto clip = AudioClip::FromWavFile(name, path)) {
            s.byName[name] = clip;
            return clip;
        }
    }
    s.missing.insert(name);
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClips::Get(const std::string& name) {
    auto clip = Find(name);
    if (!clip && state().warned.insert(name).second)
        Log::Warning("Sound \"" + name + "\" not found; nothing plays");
    return clip;
}

void AudioClips::Add(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    State& s = state();
    s.missing.erase(clip->name());
    // The name is read as the key before the assignment takes over the pointer, since std::move by
    // itself moves nothing.
    s.byName[clip->name()] = std::move(clip);
}

void AudioClips::Reset() {
    // Forgets failures and warnings too; clips still held elsewhere stay alive.
    state() = State{};
}

}  // namespace engine
