/*
 * Holds decoded sound and loads it from WAV files. LoadWav changes only the sample format, to
 * float; channel count and rate stay as recorded, and the resampler adapts them later.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace eng::audio {

// Channels and rate are raised to at least 1 because Frames() and Length() divide by them.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _channels(std::max(channels, 1)),
      _sampleRate(std::max(sampleRate, 1)) {
    // Seven samples in stereo make 3 frames, so the odd seventh is cut.
    _samples.resize(Frames() * static_cast<std::size_t>(_channels));  // whole frames only
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& file, std::string name) {
    SDL_AudioSpec wavSpec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wavSpec, &buffer, &length)) {
        Log::Error("cannot load sound " + name + " from " + file + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavSpec.format, wavSpec.channels, wavSpec.freq, AUDIO_F32SYS, wavSpec.channels, wavSpec.freq) < 0) {
        Log::Error("cannot convert sound " + name + ": " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the input.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("cannot convert sound " + name + ": " + SDL_GetError());
        return nullptr;
    }
    // len_cvt is filled in by the conversion; data that was float already keeps its loaded length.
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    std::vector<float> samples(static_cast<std::size_t>(bytes) / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return std::make_unique<AudioClip>(std::move(name), std::move(samples), wavSpec.channels, wavSpec.freq);
}

}  // namespace eng::audio
