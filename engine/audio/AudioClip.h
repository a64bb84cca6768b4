#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/FileResourceRef.h"
#include "engine/core/Object.h"

namespace eng::audio {

// Decoded sound: float samples, interleaved by channel, at the clip's own rate.
class AudioClip : public Object {
public:
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    // Reads a WAV file; logs an error and gives nullptr when it cannot.
    static std::unique_ptr<AudioClip> LoadWav(const std::string& file, std::string name);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    std::size_t Frames() const { return _samples.size() / static_cast<std::size_t>(_channels); }
    // Seconds at pitch 1.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(_sampleRate); }
    const std::vector<float>& Samples() const { return _samples; }

private:
    std::string _name;
    std::vector<float> _samples;
    int _channels;
    int _sampleRate;
};

}  // namespace eng::audio

namespace eng {
namespace audio {
AudioClip* LoadClipResource(std::string_view resourcePath);
}
template <>
struct FieldTraits<Ref<audio::AudioClip>> : FileResourceRefTraits<audio::AudioClip, &audio::LoadClipResource> {};
template <>
struct FieldTraits<std::vector<Ref<audio::AudioClip>>>
    : FileResourceRefListTraits<audio::AudioClip, &audio::LoadClipResource> {};
}  // namespace eng
