#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

// A configured sound: a clip, whether it loops, and whether it is an effect or music.
struct Sound {
    bool Loop = false;
    std::shared_ptr<engine::AudioClip> Clip;
    bool SFXOrMusic = true;
    engine::Ref<engine::AudioSource> AudioSource;

    // Takes the output once; later calls keep the first.
    void InitAudioSource(engine::AudioSource* output, engine::AudioMixerGroup* group) {
        if (AudioSource || output == nullptr) return;
        AudioSource = engine::Ref<engine::AudioSource>(output);
        output->loop = Loop;
        output->outputAudioMixerGroup = group;
    }
};
