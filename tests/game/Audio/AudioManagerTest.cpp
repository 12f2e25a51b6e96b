/*
 * Runs AudioManager in a stepped engine scene with hand-built mixers, sources and sounds. Make
 * assembles what the manager expects to find on its object, and the first Step starts it, after
 * which it registers itself as the instance and fills its sound table. The tests then check
 * playback by counting voices, volume by reading mixer parameters, and failures by looking for log
 * lines.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "mScript/Audio/AudioManager.h"
#include "tests/support/Harness.h"

namespace {

class AudioManagerTest : public engine::test::EngineTest {
  protected:
    // Builds the manager with two chained mixers: the Music and SFX groups of GroupsMixer feed the
    // groups of the same name in MasterMixer, and each mixer exposes its own volume parameters. A
    // caller must Step before using the result, because the setup here is done before the manager
    // starts.
    AudioManager* Make(const char* name = "AudioManager") {
        auto* root = engine::GameObject::Create(name);
        auto* audio = root->AddComponent<AudioManager>();
        audio->MasterMixer = std::make_shared<engine::AudioMixer>("Master");
        auto* music = audio->MasterMixer->AddGroup("Music");
        auto* sfx = audio->MasterMixer->AddGroup("SFX");
        audio->MasterMixer->ExposeVolume("MusicVolume", music);
        audio->MasterMixer->ExposeVolume("SFXVolume", sfx);
        audio->GroupsMixer = std::make_shared<engine::AudioMixer>("Groups");
        audio->MusicGroup = audio->GroupsMixer->AddGroup("Music", music);
        audio->SFXGroup = audio->GroupsMixer->AddGroup("SFX", sfx);
        audio->GroupsMixer->ExposeVolume("musicVol", audio->MusicGroup);
        audio->GroupsMixer->ExposeVolume("sfxVol", audio->SFXGroup);
        audio->SFXAudioSource =
            engine::GameObject::Create("SFX", root->transform())->AddComponent<engine::AudioSource>();
        audio->MusicAudioSource =
            engine::GameObject::Create("Music", root->transform())->AddComponent<engine::AudioSource>();
        for (const std::string& n : AudioManager::GameSoundNames()) {
            Sound s;
            s.Clip = engine::AudioClips::Get(n);
            // "bgm" is the one sound that loops and the one marked as music; the others are
            // effects.
            s.Loop = n == "bgm";
            s.SFXOrMusic = n != "bgm";
            audio->StartingSounds.push_back(s);
        }
        return audio;
    }
    static float Param(engine::AudioMixer& m, const char* p) {
        // An implausible start value, so a parameter name the mixer does not know cannot pass for
        // a real level such as 0 or -80.
        float v = 1234.0f;
        m.GetFloat(p, v);
        return v;
    }
};

TEST_F(AudioManagerTest, InstanceOnlyAfterStartAndEverySoundIsConfigured) {
    auto* audio = Make();
    // Asking for the instance before the first Step gives null and logs a reminder.
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    EXPECT_TRUE(log().Contains("Please Initialize AudioManager in the start of the game"));
    Step();
    ASSERT_EQ(AudioManager::Instance(), audio);
    for (const std::string& n : AudioManager::GameSoundNames()) {
        SCOPED_TRACE(n);
        ASSERT_EQ(audio->_soundsDict.count(n), 1u);
    }
    EXPECT_EQ(audio->_soundsDict.at("combo21").AudioSource.get(), audio->SFXAudioSource.get());
    EXPECT_EQ(audio->_soundsDict.at("bgm").AudioSource.get(), audio->MusicAudioSource.get());

    // Held through a Ref because the duplicate is destroyed during the steps below; the Ref then
    // tests false, where a raw pointer would dangle.
    engine::Ref<AudioManager> second(Make("Second"));
    Step();
    Step();
    EXPECT_TRUE(log().Contains("Duplicate AudioManager Destroying the new one"));
    EXPECT_EQ(AudioManager::Instance(), audio);
    EXPECT_FALSE(second);
}

TEST_F(AudioManagerTest, EffectsOverlapMusicRestartsUnknownNamesWarn) {
    auto* audio = Make();
    Step();
    audio->Play("Flip");
    audio->Play("CardFly");
    // Two effects on the shared source sound together as two voices, whereas starting the music
    // twice leaves one voice, since the second start replaces the first.
    EXPECT_EQ(audio->SFXAudioSource->voiceCount(), 2);
    audio->PlayMainBGM();
    audio->PlayMainBGM();
    EXPECT_TRUE(audio->MusicAudioSource->isPlaying());
    EXPECT_TRUE(audio->MusicAudioSource->loop);
    EXPECT_EQ(audio->MusicAudioSource->voiceCount(), 1);
    audio->Play("NoSuchSound");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "NoSuchSound does not exist in Audio Manager"));

    // Removing one effect leaves its shared output to the others.
    audio->RemoveSound("Flip");
    // The second removal finds no entry and logs that instead of failing.
    audio->RemoveSound("Flip");
    EXPECT_TRUE(log().Contains("Flip does not exist"));
    audio->Play("Grass");
    EXPECT_GE(audio->SFXAudioSource->voiceCount(), 1);
}

TEST_F(AudioManagerTest, SwitchesAndLevelsAreSeparateParameters) {
    auto* audio = Make();
    Step();
    // Muting writes the level in GroupsMixer, while SetMusic and SetSFX write the switch in
    // MasterMixer. Switching music on therefore leaves the muted -80 in place, and setting the
    // effects level to -6 leaves the switched-off SFXVolume at -80.
    audio->MuteMusic();
    audio->SetMusic(true);
    EXPECT_FLOAT_EQ(Param(*audio->GroupsMixer, "musicVol"), -80.0f);
    EXPECT_FLOAT_EQ(Param(*audio->MasterMixer, "MusicVolume"), 0.0f);
    audio->SetSFX(false);
    audio->SetSFXVolume(-6.0f);
    EXPECT_FLOAT_EQ(Param(*audio->MasterMixer, "SFXVolume"), -80.0f);
    EXPECT_FLOAT_EQ(Param(*audio->GroupsMixer, "sfxVol"), -6.0f);
    audio->MuteSFX();
    audio->SetSFX(true);
    EXPECT_FLOAT_EQ(Param(*audio->GroupsMixer, "sfxVol"), -80.0f);
}

TEST_F(AudioManagerTest, MissingMusicBundleOrClip) {
    auto* audio = Make();
    Step();
    // Two separate failures: first the bundle itself is missing, then the bundle is found but has
    // no such clip. Each has its own message, and neither may leave an entry in the sound table.
    audio->BGMBundleName = "nosuchbundle";
    audio->AddSoundFromBundle("bgm2");
    EXPECT_TRUE(log().Contains("nosuchbundle bundle does not exist"));
    audio->BGMBundleName = "musicbundle";
    audio->AddSoundFromBundle("bgm2");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "bgm2 BGM does not exist in musicbundle"));
    EXPECT_EQ(audio->_soundsDict.count("bgm2"), 0u);
}

}  // namespace
