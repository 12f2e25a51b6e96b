/*
 * Checks clips, sources, mixers and the two audio backends without needing a sound device. Wav
 * builds silent clips of a known length, and the fixture installs a backend that plays nothing, so
 * voices end by engine time and a test can step to the moment it wants. Sounds pass from a clip to
 * a source's voices, and their loudness is the source's volume multiplied by the gain of each
 * mixer group along its output chain. The SDL test stands apart from the fixture and talks to its
 * backend directly.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

// A silent 16-bit mono PCM WAV of the given length.
std::vector<std::uint8_t> Wav(float seconds, int rate = 8000) {
    // Two bytes a sample: 0.5 s at 8000 Hz is 4000 samples, so 8000 bytes follow the 44-byte
    // header.
    const std::uint32_t data = std::uint32_t(seconds * float(rate)) * 2;
    std::vector<std::uint8_t> b(44 + data, 0);
    // WAV numbers are little-endian, so the lowest byte goes first whatever machine runs this.
    auto put32 = [&](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    auto put16 = [&](size_t at, std::uint16_t v) {
        b[at] = std::uint8_t(v);
        b[at + 1] = std::uint8_t(v >> 8);
    };
    std::memcpy(b.data(), "RIFF", 4);
    // The size field leaves out itself and the four letters before it: 44 + data - 8 = 36 + data.
    put32(4, 36 + data);
    std::memcpy(b.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    // Format 1 is PCM. The test for refused clips overwrites this byte to make a file of another
    // format.
    put16(20, 1);
    put16(22, 1);
    put32(24, std::uint32_t(rate));
    // Bytes per second: one channel of two-byte samples.
    put32(28, std::uint32_t(rate * 2));
    put16(32, 2);
    put16(34, 16);
    std::memcpy(b.data() + 36, "data", 4);
    put32(40, data);
    return b;
}

class AudioTest : public test::EngineTest {
  protected:
    AudioTest() : EngineTest({.fixedStep = 0.25}) {}
    void SetUp() override {
        // Installed before the base class sets up, so the engine starts with this backend in
        // place.
        AudioBackend::Install(std::make_unique<NullAudioBackend>());
        EngineTest::SetUp();
    }
    void TearDown() override {
        // The engine goes down first, while its backend still exists. The clip registry is reset
        // as well, or clips added by one test could be found by the next.
        EngineTest::TearDown();
        AudioBackend::Reset();
        AudioClips::Reset();
    }
    AudioSource* MakeSource() { return GameObject::Create("speaker")->AddComponent<AudioSource>(); }
};

TEST(AudioClipTest, ReadsLengthAndRefusesWhatIsNotPcmWav) {
    auto clip = AudioClip::FromWav("tick", Wav(0.5f));
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->channels(), 1);

    std::vector<std::uint8_t> truncated = Wav(0.5f);
    truncated.resize(30);  // cut inside the format chunk
    std::vector<std::uint8_t> notPcm = Wav(0.5f);
    notPcm[20] = 3;  // float samples
    // The first two have no complete header at all: no bytes, and the opening letters alone.
    const std::vector<std::vector<std::uint8_t>> bad = {{}, {'R', 'I', 'F', 'F'}, truncated, notPcm};
    for (const auto& bytes : bad)
        EXPECT_FALSE(AudioClip::FromWav("bad", bytes)) << bytes.size();
}

// A clip read from a file keeps what its header says, not its bytes: they are read again for the
// one decode a backend makes.
TEST_F(AudioTest, AClipFromAFileKeepsItsHeaderAndReadsItsBytesWhenAsked) {
    const std::vector<std::uint8_t> wav = Wav(0.5f);
    const std::string path = DataFile("tick.wav");
    ASSERT_TRUE(Files::WriteAllBytes(path, wav));
    auto clip = AudioClip::FromWavFile("tick", path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tick");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_TRUE(clip->bytes().empty());
    // The whole file comes back, header included, and not just the samples.
    EXPECT_EQ(clip->ReadBytes(), wav);

    const std::string notWav = DataFile("noise.wav");
    // The opening letters are right but the rest is not, so the refusal has to come from reading
    // the header when the clip is made.
    ASSERT_TRUE(Files::WriteAllBytes(notWav, {'R', 'I', 'F', 'F', 1, 2, 3}));
    EXPECT_FALSE(AudioClip::FromWavFile("noise", notWav));
    EXPECT_FALSE(AudioClip::FromWavFile("gone", DataFile("gone.wav")));

    // One made from bytes gives those.
    EXPECT_EQ(AudioClip::FromWav("tock", wav)->ReadBytes(), wav);
}

TEST_F(AudioTest, OneShotsOverlapAndEndWithTheirClips) {
    AudioClips::Add(AudioClip::FromWav("coin", Wav(0.5f)));
    AudioClips::Add(AudioClip::FromWav("fanfare", Wav(1.0f)));
    AudioSource* src = MakeSource();
    src->PlayOneShot(AudioClips::Get("coin"));
    src->PlayOneShot(AudioClips::Get("fanfare"));
    src->PlayOneShot(AudioClips::Get("coin"));
    // The same clip played twice gives two voices; the second does not cut off the first.
    EXPECT_EQ(src->voiceCount(), 3);
    Engine::StepWith(0.25);
    EXPECT_EQ(src->voiceCount(), 3);
    // At 0.75 s both half-second clips are over and the one-second clip has a quarter left.
    Engine::StepWith(0.5);  // the short ones are over
    EXPECT_EQ(src->voiceCount(), 1);
    EXPECT_TRUE(src->isPlaying());
    Engine::StepWith(0.5);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, PlayRestartsTheMainClipAndLoopsKeepSounding) {
    AudioSource* src = MakeSource();
    src->clip = AudioClip::FromWav("bgm", Wav(1.0f));
    src->loop = true;
    src->Play();
    src->PlayOneShot(AudioClip::FromWav("tick", Wav(0.25f)));
    // A voice is replaced here, not added, so the count below is 2 and not 3.
    src->Play();  // replaces the main voice only
    EXPECT_EQ(src->voiceCount(), 2);
    // The one-shot ended long ago, while the one-second loop has gone round three times.
    Engine::StepWith(3.0);
    EXPECT_EQ(src->voiceCount(), 1);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    // A disabled source goes quiet and cannot start.
    src->Play();
    src->SetEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, ExposedParametersAreSeparateVolumesAlongTheChain) {
    // The master mixer and the groups' mixer, the way the game routes music and effects.
    auto master = std::make_shared<AudioMixer>("MasterMixer");
    AudioMixerGroup* music = master->AddGroup("Music");
    AudioMixerGroup* sfx = master->AddGroup("SFX");
    master->ExposeVolume("MusicVolume", music);
    master->ExposeVolume("SFXVolume", sfx);
    auto groups = std::make_shared<AudioMixer>("Groups");
    AudioMixerGroup* musicGroup = groups->AddGroup("MusicGroup");
    AudioMixerGroup* sfxGroup = groups->AddGroup("SFXGroup");
    // The second mixer's own master leads nowhere; its two groups are routed by hand into groups
    // of the first mixer.
    groups->master()->SetOutput(nullptr);
    musicGroup->SetOutput(music);
    sfxGroup->SetOutput(sfx);
    // Parameter names belong to the mixer that exposes them, so "musicVol" and "MusicVolume" are
    // two volumes in one chain.
    groups->ExposeVolume("musicVol", musicGroup);
    groups->ExposeVolume("sfxVol", sfxGroup);

    // One change and the gains both chains must show after it.
    struct Case {
        AudioMixer* mixer;
        const char* parameter;
        float dB;
        float musicGain;
        float sfxGain;
    };
    // Applied in order: each row's gains hold after its change.
    const Case steps[] = {
        {master.get(), "MusicVolume", -80.0f, 0.0f, 1.0f},
        {groups.get(), "sfxVol", -6.0f, 0.0f, 0.501187f},
        {master.get(), "MusicVolume", 0.0f, 1.0f, 0.501187f},
        {groups.get(), "musicVol", -80.0f, 0.0f, 0.501187f},
        {master.get(), "MusicVolume", 0.0f, 0.0f, 0.501187f},  // switching music on keeps the group muted
        {master.get(), "SFXVolume", -20.0f, 0.0f, 0.0501187f},
    };
    for (const Case& c : steps) {
        ASSERT_TRUE(c.mixer->SetFloat(c.parameter, c.dB)) << c.parameter;
        // Starts at a value that no row uses, so a GetFloat that wrote nothing would be noticed.
        float read = 1.0f;
        ASSERT_TRUE(c.mixer->GetFloat(c.parameter, read));
        EXPECT_FLOAT_EQ(read, c.dB);
        // Decibels become a factor of 10^(dB/20), and factors multiply along the chain: -6 dB
        // gives 0.501187, and -20 dB more gives 0.0501187. By that formula -80 dB would be 0.0001,
        // which is outside the tolerance, so it has to count as full silence.
        EXPECT_NEAR(musicGroup->Gain(), c.musicGain, 1e-5f) << c.parameter << " " << c.dB;
        EXPECT_NEAR(sfxGroup->Gain(), c.sfxGain, 1e-5f) << c.parameter << " " << c.dB;
    }
    float unused = 0.0f;
    EXPECT_FALSE(master->SetFloat("musicVol", 0.0f));  // exposed on the other mixer
    EXPECT_FALSE(groups->GetFloat("Nothing", unused));

    // A playing voice follows its group from the next frame on.
    AudioSource* src = MakeSource();
    src->outputAudioMixerGroup = sfxGroup;
    src->volume = 0.5f;
    src->PlayOneShot(AudioClip::FromWav("tick", Wav(1.0f)));
    // Both volumes change after the voice has started. The source's own 0.5 is then all that is
    // left to lower it.
    groups->SetFloat("sfxVol", 0.0f);
    master->SetFloat("SFXVolume", 0.0f);
    Engine::StepWith(0.25);
    EXPECT_NEAR(src->EffectiveGain(), 0.5f, 1e-5f);
    // Mute shows in the gain at once, without a step.
    src->mute = true;
    EXPECT_EQ(src->EffectiveGain(), 0.0f);
}

TEST_F(AudioTest, AMissingSoundPlaysNothingAndWarnsOnce) {
    AudioSource* src = MakeSource();
    for (const char* name : {"NoSuchSound", "NoSuchSound", "../../etc/passwd"}) {
        // Whatever Get returns for an unknown name goes straight in, so PlayOneShot has to cope
        // with having no clip.
        src->PlayOneShot(AudioClips::Get(name));
    }
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(log().CountOf("NoSuchSound"), 1u);
    EXPECT_EQ(log().CountOf("passwd"), 1u);
}

TEST_F(AudioTest, GeneratedSoundsAreThereForTheGamesNames) {
    for (const char* name : {"ClickError", "Flip", "LevelFinish", "combo1", "combo21", "bgm"}) {
        // The test adds none of these clips, so Find has to supply them by itself.
        auto clip = AudioClips::Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.05f) << name;
        EXPECT_EQ(clip->frequency(), 44100) << name;
    }
}

TEST(SdlAudioBackendTest, OneShotsBeyondTheStartingChannelsAllSound) {
    // SDL's dummy driver mixes without a device, so this runs on any machine.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = SdlAudioBackend::Create();
    if (!backend) GTEST_SKIP() << "SDL2_mixer could not open even the dummy driver";
    // Five seconds is long enough that no voice runs out while the others are being started and
    // checked.
    auto clip = AudioClip::FromWav("long", Wav(5.0f, 44100));
    ASSERT_TRUE(clip);
    std::vector<VoiceId> voices;
    // SDL2_mixer starts with 8 channels by default, so 24 voices need the backend to add more.
    for (int i = 0; i < 24; ++i)
        voices.push_back(backend->Start(*clip, false, 0.5f, 1.0f));
    for (VoiceId v : voices) {
        // A voice id of 0 means that nothing was started.
        ASSERT_NE(v, 0u);
        EXPECT_TRUE(backend->IsPlaying(v));
    }
    EXPECT_FLOAT_EQ(backend->GainOf(voices[3]), 0.5f);
    backend->Stop(voices[3]);
    EXPECT_FALSE(backend->IsPlaying(voices[3]));
    // Its neighbour plays on, so stopping works on a single voice.
    EXPECT_TRUE(backend->IsPlaying(voices[4]));
}

}  // namespace
}  // namespace engine
