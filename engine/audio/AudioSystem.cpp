#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Resampler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng::audio {
namespace {
AudioSystem* g_current = nullptr;

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

struct AudioSystem::Chunk {
    std::vector<std::int16_t> pcm;  // owned here: the mixer chunk only points at it
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

AudioSystem::AudioSystem(bool openDevice, bool followGameTime) {
    g_current = this;
    _playing.resize(MixerChannels);
    if (!openDevice) return;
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
    if (!Mix_QuerySpec(&_rate, &format, &_channels) || format != AUDIO_S16SYS) {
        Log::Info("audio device has an unusable format, sound is off");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(MixerChannels);
    Mix_SetPostMix(&AudioSystem::CountMixed, this);
    _device = true;
    if (followGameTime) {
        // The mixer keeps its device id to itself: it is the one open device of the process.
        for (std::uint32_t id = 64; id >= 1 && !_deviceId; --id)
            if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) _deviceId = id;
        if (_deviceId) {
            _follow = true;
            SDL_LockAudioDevice(_deviceId);  // the device mixes only while a frame lets it
        } else {
            Log::Error("audio device not found; sound runs on the wall clock");
        }
    }
}

void AudioSystem::CountMixed(void* self, std::uint8_t*, int bytes) {
    auto* system = static_cast<AudioSystem*>(self);
    const int frameBytes = system->_channels * static_cast<int>(sizeof(std::int16_t));
    if (frameBytes > 0) system->_mixedFrames += static_cast<std::uint64_t>(bytes / frameBytes);
}

void AudioSystem::EndFrame() {
    if (!_device || !_follow) return;
    const auto target = static_cast<std::uint64_t>(static_cast<double>(Time::RealTime()) * _rate);
    if (_mixedFrames.load() >= target) return;
    SDL_UnlockAudioDevice(_deviceId);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(FollowTimeout);
    while (_mixedFrames.load() < target) {
        if (std::chrono::steady_clock::now() > deadline) {
            Log::Error("audio device does not keep up; sound now runs on the wall clock");
            _follow = false;
            return;
        }
        std::this_thread::yield();
    }
    SDL_LockAudioDevice(_deviceId);
}

AudioSystem::~AudioSystem() {
    if (_device) {
        if (_follow) SDL_UnlockAudioDevice(_deviceId);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        _chunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() { return g_current; }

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
    const int channel = Mix_PlayChannel(-1, chunk->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= MixerChannels) return;  // all channels busy: this one stays silent
    Mix_Volume(channel, MixVolume(source.volume * volumeScale));
    _playing[static_cast<std::size_t>(channel)] = {Ref<AudioSource>(source), volumeScale, main};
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
    Engine* engine = Engine::Current();
    const bool paused = engine && engine->Paused();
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
