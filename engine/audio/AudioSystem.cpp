#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

std::vector<AudioSource*>& AudioSystem::sources() {
    static std::vector<AudioSource*> list;
    return list;
}

void AudioSystem::EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::RegisterModule(
        "audio",
        [] {
            Engine::AddPhaseHandler(
                FramePhase::LateUpdate, [] { Tick(Time::unscaledDeltaTime()); }, 100);
        },
        [] {
            // Clips are read again on the next run (tests change the assets folder).
            AudioClips::Reset();
        });
}

void AudioSystem::Register(AudioSource* source) {
    EnsureHooked();
    sources().push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(sources(), source);
}

void AudioSystem::Tick(float unscaledDelta) {
    AudioBackend::Current().Update(unscaledDelta);
    // Copy: a refresh never adds sources, but a backend callback might one day.
    const std::vector<AudioSource*> list = sources();
    for (AudioSource* s : list)
        s->Refresh();
}

}  // namespace engine
