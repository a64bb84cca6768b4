/*
 * Plays audio sources on SDL_mixer channels. Start fetches a resampled chunk from the cache, puts
 * it on a free channel and records the source in _playing under that channel's number. AfterUpdate
 * walks those records to free finished channels, cut sounds whose source is gone and reapply
 * volume, while BeginFrame follows the engine's pause. Without a device these calls return early.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Resampler.h"
#include "engine/core/Log.h"

namespace eng::audio {
namespace {
AudioSystem* g_current = nullptr;

// The product of volume and scale may exceed 1; it is held at full. 0.5 gives 64 of the mixer's
// 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

// The destructor body runs before pcm is released, so the mixer chunk goes before the samples it
// points at.
struct AudioSystem::Chunk {
    std::vector<std::int16_t> pcm;  // owned here: the mixer chunk only points at it
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

AudioSystem::AudioSystem(bool openDevice) {
    g_current = this;
    _playing.resize(MixerChannels);
    if (openDevice) OpenDevice();
}

void AudioSystem::OpenDevice() {
    // A failed attempt counts too and is not repeated.
    if (_deviceTried) return;
    _deviceTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("no audio device, sound is off: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info(std::string("no audio device, sound is off: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    // The device may open with another rate or channel count than asked for, so the real ones are
    // read back for the resampler. The format must be 16-bit because the chunks are.
    if (!Mix_QuerySpec(&_rate, &format, &_channels) || format != AUDIO_S16SYS) {
        Log::Info("audio device has an unusable format, sound is off");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(MixerChannels);
    // Hooked up after _channels is known, since the callback divides by it: 4096 bytes in stereo
    // are 1024 frames.
    Mix_SetPostMix(&AudioSystem::CountMixed, this);
    _device = true;
}

// On the device's thread, after each mixed buffer.
void AudioSystem::CountMixed(void* self, std::uint8_t*, int bytes) {
    auto* system = static_cast<AudioSystem*>(self);
    const int frameBytes = system->_channels * static_cast<int>(sizeof(std::int16_t));
    if (frameBytes > 0) system->_mixedFrames += static_cast<std::uint64_t>(bytes / frameBytes);
}

AudioSystem::~AudioSystem() {
    if (_device) {
        // The callback uses this object, so it is unhooked first. Channels are halted and chunks
        // freed while the mixer is still open.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        _chunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Destroying an older system must not unset a newer one.
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() { return g_current; }

// A clip that resamples to nothing is cached as well, with a null mixer chunk that Start checks
// for, so the work is not repeated.
AudioSystem::Chunk* AudioSystem::ChunkFor(const AudioClip& clip, int bucket) {
    auto key = std::make_pair(clip.InstanceId(), bucket);
    auto it = _chunks.find(key);
    if (it != _chunks.end()) return it->second.get();
    auto chunk = std::make_unique<Chunk>();
    chunk->pcm = Resampler::Resample(clip, _rate, _channels, bucket);
    if (!chunk->pcm.empty())
        chunk->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk->pcm.data()),
                                         static_cast<Uint32>(chunk->pcm.size() * sizeof(std::int16_t)));
    return _chunks.emplace(key, std::move(chunk)).first->second.get();
}

void AudioSystem::Start(AudioSource& source, const AudioClip& clip, float volumeScale, bool loop, bool main) {
    if (!_device) return;
    Chunk* chunk = ChunkFor(clip, Resampler::PitchBucket(source.pitch));
    if (!chunk->chunk) return;
    // The first -1 asks for any free channel; as a loop count, -1 repeats endlessly and 0 plays
    // once.
    const int channel = Mix_PlayChannel(-1, chunk->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= MixerChannels) return;  // all channels busy: this one stays silent
    Mix_Volume(channel, MixVolume(source.volume * volumeScale));
    _playing[static_cast<std::size_t>(channel)] = {Ref<AudioSource>(source), volumeScale, main};
    // A sound started during a pause waits for the Mix_Resume in BeginFrame.
    if (_paused) Mix_Pause(channel);
}

void AudioSystem::Halt(int channel) {
    Mix_HaltChannel(channel);
    _playing[static_cast<std::size_t>(channel)] = {};
}

void AudioSystem::StopMain(AudioSource& source) {
    if (!_device) return;
    for (int ch = 0; ch < MixerChannels; ++ch) {
        const Channel& c = _playing[static_cast<std::size_t>(ch)];
        if (c.main && c.source.Raw() == &source) Halt(ch);
    }
}

void AudioSystem::StopAll(AudioSource& source) {
    if (!_device) return;
    for (int ch = 0; ch < MixerChannels; ++ch)
        if (_playing[static_cast<std::size_t>(ch)].source.Raw() == &source) Halt(ch);
}

void AudioSystem::BeginFrame(float) {
    if (!_device) return;
    const bool paused = _engine && _engine->Paused();
    // The mixer is told only when the pause state changes.
    if (paused == _paused) return;
    _paused = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void AudioSystem::AfterUpdate(float, float) {
    if (!_device) return;
    for (int ch = 0; ch < MixerChannels; ++ch) {
        Channel& c = _playing[static_cast<std::size_t>(ch)];
        if (!c.source.Raw()) continue;
        // Mix_Playing also counts paused channels, so a pause does not lose their records.
        if (!Mix_Playing(ch)) {
            c = {};
            continue;
        }
        AudioSource* s = c.source.Get();
        if (!s || s->PendingDestroy()) {
            Halt(ch);
            continue;
        }
        Mix_Volume(ch, MixVolume(s->volume * c.volumeScale));
    }
}

}  // namespace eng::audio
