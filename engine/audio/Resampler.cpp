/*
 * Converts clips to 16-bit samples at a device's rate and channel count, with pitch made by
 * stepping through the source faster or slower. Pitch is first rounded to a bucket so that
 * near-equal pitches can share one result. PlayLength goes through the same bucket and frame
 * count, which keeps a source's busy time in line with what is heard.
 */
#include "engine/audio/Resampler.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace eng::audio {

int Resampler::PitchBucket(float pitch) {
    // NaN would pass through clamp unchanged, so it is replaced first.
    if (!(pitch == pitch)) pitch = 1;  // NaN
    pitch = std::clamp(pitch, MinPitch, MaxPitch);
    return static_cast<int>(std::lround(pitch / BucketStep));
}

float Resampler::BucketPitch(int bucket) { return static_cast<float>(bucket) * BucketStep; }

std::size_t Resampler::ResampledFrames(std::size_t frames, int fromRate, int toRate, int bucket) {
    // Source frames advanced per output frame: 22050 Hz to 44100 Hz at pitch 1 gives 0.5, so 100
    // frames become 200.
    const double step = static_cast<double>(fromRate) * BucketPitch(bucket) / static_cast<double>(toRate);
    if (frames == 0 || step <= 0) return 0;
    // Rounds up so a partial last step still gets a frame; the small subtraction stops
    // floating-point error from adding another.
    return static_cast<std::size_t>(std::ceil(static_cast<double>(frames) / step - 1e-9));
}

float Resampler::PlayLength(const AudioClip& clip, float pitch) {
    const std::size_t out = ResampledFrames(clip.Frames(), clip.SampleRate(), clip.SampleRate(), PitchBucket(pitch));
    return static_cast<float>(out) / static_cast<float>(clip.SampleRate());
}

std::vector<std::int16_t> Resampler::Resample(const AudioClip& clip, int toRate, int toChannels, int bucket) {
    const std::size_t inFrames = clip.Frames();
    const std::size_t outFrames = ResampledFrames(inFrames, clip.SampleRate(), toRate, bucket);
    const int ch = clip.Channels();
    const auto& s = clip.Samples();
    toChannels = std::max(toChannels, 1);
    auto sampleAt = [&](std::size_t frame, int c) {
        if (ch == toChannels) return s[frame * static_cast<std::size_t>(ch) + static_cast<std::size_t>(c)];
        if (ch == 1) return s[frame];
        float sum = 0;  // average down to mono, then spread
        for (int k = 0; k < ch; ++k) sum += s[frame * static_cast<std::size_t>(ch) + static_cast<std::size_t>(k)];
        return sum / static_cast<float>(ch);
    };
    std::vector<std::int16_t> out(outFrames * static_cast<std::size_t>(toChannels));
    const double step = static_cast<double>(clip.SampleRate()) * BucketPitch(bucket) / static_cast<double>(toRate);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double pos = static_cast<double>(i) * step;
        // inFrames - 1 cannot wrap, since an empty clip has no output frames and never enters the
        // loop.
        const std::size_t f0 = std::min(static_cast<std::size_t>(pos), inFrames - 1);
        const std::size_t f1 = std::min(f0 + 1, inFrames - 1);
        const float t = static_cast<float>(pos - static_cast<double>(f0));
        for (int c = 0; c < toChannels; ++c) {
            // Linear blend of neighbours: position 2.5 takes half of frame 2 and half of frame 3.
            // At the last frame both are the same.
            const float v = sampleAt(f0, c) + (sampleAt(f1, c) - sampleAt(f0, c)) * t;
            out[i * static_cast<std::size_t>(toChannels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
        }
    }
    return out;
}

}  // namespace eng::audio
