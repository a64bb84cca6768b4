#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::audio {

class AudioClip;

// Pitch is played by resampling: pitch 2 plays twice as fast, in half the time, an octave up.
// Pitches are rounded to buckets so one resampled copy serves nearby pitches.
class Resampler {
public:
    static constexpr float MinPitch = 0.1f;
    static constexpr float MaxPitch = 4.f;
    static constexpr float BucketStep = 0.02f;

    static int PitchBucket(float pitch);
    static float BucketPitch(int bucket);
    // Frames of the clip after resampling from fromRate to toRate at the bucket's pitch.
    static std::size_t ResampledFrames(std::size_t frames, int fromRate, int toRate, int bucket);
    // Seconds the clip sounds at that pitch.
    static float PlayLength(const AudioClip& clip, float pitch);
    // 16-bit interleaved samples for an output of toRate and toChannels (linear interpolation;
    // mono is copied to every channel, more channels are averaged down to mono first).
    static std::vector<std::int16_t> Resample(const AudioClip& clip, int toRate, int toChannels, int bucket);
};

}  // namespace eng::audio
