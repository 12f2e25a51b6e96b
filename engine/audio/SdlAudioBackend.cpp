/*
 * Plays voices through SDL_mixer channels, with _channelVoice mapping each channel index to the
 * voice id it carries, or 0 when free. Channels are reused but ids are not, so once a channel has
 * a new sound, the old id no longer finds it and cannot stop or change that sound. Update releases
 * the entries of sounds that ended by themselves.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
constexpr int kStartChannels = 16;

// Full volume in SDL_mixer is 128, so a gain of 0.5 gives 64. Gains above 1, possible with a
// boosted group, are cut to 128.
int ToMixVolume(float gain) {
    return std::clamp(int(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device: ") + Mix_GetError());
        // Balances the SDL_InitSubSystem above, since there is no backend object yet whose
        // destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
    // Sized by the count SDL_mixer returns, because its channel numbers index this vector.
    backend->_channelVoice.assign(size_t(Mix_AllocateChannels(kStartChannels)), 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlAudioBackend::Start(AudioClip& clip, bool loop, float gain, float pitch) {
    (void)pitch;
    // Each clip is decoded once; the chunk stays on the clip and later starts share it.
    if (!clip.backendData) {
        // A clip read from a file keeps no bytes: they are read for this one decode.
        std::vector<std::uint8_t> read;
        const std::vector<std::uint8_t>* bytes = &clip.bytes();
        if (bytes->empty()) bytes = &(read = clip.ReadBytes());
        SDL_RWops* rw = bytes->empty() ? nullptr : SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
        // The 1 makes SDL_mixer close rw itself. The chunk holds its own decoded samples, so the
        // bytes may go once this block ends.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::Warning("Sound \"" + clip.name() + "\" could not be decoded: " + Mix_GetError());
            return 0;
        }
        clip.backendData =
            std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    }
    auto* chunk = static_cast<Mix_Chunk*>(clip.backendData.get());
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // every channel busy: overlapping one-shots must still sound
        const int grown = Mix_AllocateChannels(int(_channelVoice.size()) * 2);
        // Added channels begin as free: the first growth takes 16 entries to 32.
        _channelVoice.resize(size_t(grown), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return 0;
    }
    // A channel keeps the volume of its previous sound, so each start has to set it.
    Mix_Volume(channel, ToMixVolume(gain));
    const VoiceId id = _next++;
    _channelVoice[size_t(channel)] = id;
    _gain[id] = gain;
    return id;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    // Free channels hold 0, so without this check voice 0 would match the first free one.
    if (voice == 0) return -1;
    auto it = std::find(_channelVoice.begin(), _channelVoice.end(), voice);
    return it == _channelVoice.end() ? -1 : int(it - _channelVoice.begin());
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        _channelVoice[size_t(ch)] = 0;
    }
    _gain.erase(voice);
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_Volume(ch, ToMixVolume(gain));
    _gain[voice] = gain;
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioBackend::Update(float) {
    for (size_t ch = 0; ch < _channelVoice.size(); ++ch) {
        if (_channelVoice[ch] != 0 && Mix_Playing(int(ch)) == 0) {
            _gain.erase(_channelVoice[ch]);
            _channelVoice[ch] = 0;
        }
    }
}

float SdlAudioBackend::GainOf(VoiceId voice) const {
    auto it = _gain.find(voice);
    return it == _gain.end() ? -1.0f : it->second;
}

}  // namespace engine
