#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mScript/Audio/Sound.h"

// Plays the game's sounds by name and switches music and effects through the mixers.
class AudioManager : public engine::Component {
  public:
    std::string musicVol = "musicVol";
    std::string sfxVol = "sfxVol";
    std::string BGMBundleName;
    engine::Ref<engine::AudioSource> SFXAudioSource;
    engine::Ref<engine::AudioSource> MusicAudioSource;
    engine::AudioMixerGroup* SFXGroup = nullptr;
    engine::AudioMixerGroup* MusicGroup = nullptr;
    std::shared_ptr<engine::AudioMixer> MasterMixer;
    // Owns the mixer of SFXGroup and MusicGroup.
    std::shared_ptr<engine::AudioMixer> GroupsMixer;
    std::vector<Sound> StartingSounds;
    std::map<std::string, Sound> _soundsDict;
    float LowestBound = -80.0f;

    // Null, with a log line, until a manager has started.
    static AudioManager* Instance();

    void Play(const std::string& name);
    void PlayMainBGM() { Play("bgm"); }
    void PauseMainBGM() {}
    void SetMusic(bool on);
    void SetSFX(bool on);
    void SetSFXVolume(float volume);
    void SetMusicVolume(float volume);
    void MuteSFX() { SetSFXVolume(LowestBound); }
    void MuteMusic() { SetMusicVolume(LowestBound); }
    void AddSoundFromBundle(const std::string& name);
    void RemoveSound(const std::string& name);

    // Every sound name the game plays.
    static std::vector<std::string> GameSoundNames();
    static void ResetStatics();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    static AudioManager* _instance;
};
