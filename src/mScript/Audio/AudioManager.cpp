/*
 * Keeps a dictionary of sounds keyed by clip name and plays them through one source for effects
 * and one for music. Start makes the first manager the shared instance and fills the dictionary
 * from StartingSounds; AddSoundFromBundle and RemoveSound change it later, and Play looks names up
 * in it. Volume goes through mixer parameters, separately from the dictionary. Until Start has
 * run, Instance returns null.
 */
#include "mScript/Audio/AudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"

AudioManager* AudioManager::_instance = nullptr;

namespace {
// Registers the reset during static initialisation, so nothing here has to call it by hand.
engine::StaticReset::Registrar s_reset{[] { AudioManager::ResetStatics(); }};
}

void AudioManager::ResetStatics() {
    _instance = nullptr;
}

AudioManager* AudioManager::Instance() {
    if (_instance == nullptr) engine::Log::Info("Please Initialize AudioManager in the start of the game");
    return _instance;
}

void AudioManager::Start() {
    // The first manager to start wins. A later one destroys its whole game object and returns
    // before it touches the instance or loads sounds.
    if (_instance != nullptr && _instance != this) {
        engine::Log::Info("Duplicate AudioManager Destroying the new one");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    _instance = this;
    for (Sound& s : StartingSounds) {
        if (!s.Clip) continue;
        if (s.SFXOrMusic) {
            s.InitAudioSource(SFXAudioSource.get(), SFXGroup);
        } else {
            s.InitAudioSource(MusicAudioSource.get(), MusicGroup);
        }
        // Stores a copy, so the output has to be set up before this line. When two clips share a
        // name, the later one replaces the earlier.
        _soundsDict[s.Clip->name()] = s;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AudioManager::OnDestroy() {
    // The check matters for duplicates: destroying one must not clear the pointer to the manager
    // still in use.
    if (_instance == this) _instance = nullptr;
}

void AudioManager::Play(const std::string& name) {
    const auto it = _soundsDict.find(name);
    if (it == _soundsDict.end()) {
        engine::Log::Warning(name + " does not exist in Audio Manager");
        return;
    }
    Sound& s = it->second;
    engine::AudioSource* out = s.AudioSource.get();
    if (out == nullptr || !s.Clip) return;
    // A looping sound takes over the source's clip, so starting a second loop on the same source
    // replaces the first. Other sounds are passed as one-shots and leave the assigned clip and
    // loop flag unset here.
    if (s.Loop) {
        out->loop = true;
        out->clip = s.Clip;
        out->Play();
    } else {
        out->PlayOneShot(s.Clip);
    }
}

void AudioManager::SetMusic(bool on) {
    // Values are in decibels: 0 leaves the level unchanged and -80 is practically silent. This
    // parameter is separate from the one SetMusicVolume writes, so neither call overwrites the
    // other's value.
    if (MasterMixer) MasterMixer->SetFloat("MusicVolume", on ? 0.0f : -80.0f);
}

void AudioManager::SetSFX(bool on) {
    if (MasterMixer) MasterMixer->SetFloat("SFXVolume", on ? 0.0f : -80.0f);
}

// The volume is passed on unscaled, on the same scale as LowestBound, so it is not a 0 to 1
// fraction. Without a group or its mixer the call does nothing.
void AudioManager::SetSFXVolume(float volume) {
    if (SFXGroup != nullptr && SFXGroup->audioMixer() != nullptr)
        SFXGroup->audioMixer()->SetFloat(sfxVol, volume);
}

void AudioManager::SetMusicVolume(float volume) {
    if (MusicGroup != nullptr && MusicGroup->audioMixer() != nullptr)
        MusicGroup->audioMixer()->SetFloat(musicVol, volume);
}

// Loads a clip by name from the BGM bundle and adds it as music. A name already in the dictionary
// returns early, so repeated calls do not open the bundle again.
void AudioManager::AddSoundFromBundle(const std::string& name) {
    if (_soundsDict.count(name) != 0) return;
    auto bundle = DUtility::AssetBundleManager::Instance().LoadFromFile(BGMBundleName, false);
    if (!bundle) {
        engine::Log::Info(BGMBundleName + " bundle does not exist");
        return;
    }
    std::shared_ptr<engine::AudioClip> clip;
    if (bundle->Contains(name)) {
        if (auto bytes = bundle->LoadBytes(name)) clip = engine::AudioClip::FromWav(name, std::move(*bytes));
    }
    // Reached with no clip when the bundle lacks the name, its bytes cannot be loaded or no clip
    // could be made from them. The dictionary is then left as it was.
    if (!clip) {
        engine::Log::Error(name + " BGM does not exist in " + BGMBundleName);
        return;
    }
    Sound s;
    s.Clip = clip;
    s.SFXOrMusic = false;
    s.InitAudioSource(MusicAudioSource.get(), MusicGroup);
    _soundsDict[clip->name()] = s;
}

// After removal, Play only warns about the name, and AddSoundFromBundle may load it again.
void AudioManager::RemoveSound(const std::string& name) {
    const auto it = _soundsDict.find(name);
    if (it == _soundsDict.end()) {
        engine::Log::Info(name + " does not exist");
        return;
    }
    // The output is shared by the other sounds of its kind, so it keeps playing.
    _soundsDict.erase(it);
}

std::vector<std::string> AudioManager::GameSoundNames() {
    std::vector<std::string> names = {
        "bgm",   "ClickError", "CardFly",  "Flip",  "MissCard", "UseWild", "UseLightning", "WaterSplash",
        "Grass", "GetCoins",   "pointsup", "Star1", "Star2",    "Star3",   "Stage3",       "LevelFinish"};
    // Adds combo1 to combo21 without zero padding, which with the 16 names above makes 37.
    for (int i = 1; i <= 21; ++i)
        names.push_back("combo" + std::to_string(i));
    return names;
}
