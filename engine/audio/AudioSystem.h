#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace eng::audio {

class AudioClip;
class AudioSource;

// Makes the sound of the audio sources through SDL_mixer when an audio device opens; otherwise it stays
// silent (headless), and the sources still keep their busy state on game time. Pitch is made by
// resampling each clip once per pitch bucket into a cached chunk at the device's rate.
// Sound pauses while the engine is paused.
class AudioSystem final : public EngineSystem {
public:
    static constexpr int MixerChannels = 32;
    // openDevice false: silent until OpenDevice().
    explicit AudioSystem(bool openDevice);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system the audio sources use (the last one made that still exists).
    static AudioSystem* Current();

    // Opens the sound device (once; sound stays off when there is none). Sounds started before play
    // nothing.
    void OpenDevice();
    bool HasDevice() const { return _device; }
    int DeviceRate() const { return _rate; }
    int DeviceChannels() const { return _channels; }
    // Sample frames the device has mixed since it opened (read from any thread).
    std::uint64_t MixedFrames() const { return _mixedFrames.load(); }
    int CachedChunkCount() const { return static_cast<int>(_chunks.size()); }

    void BeginFrame(float unscaledDt) override;
    void Attached(Engine& engine) override { _engine = &engine; }
    void Detached() override { _engine = nullptr; }
    void AfterUpdate(float dt, float unscaledDt) override;

    // Used by AudioSource.
    void Start(AudioSource& source, const AudioClip& clip, float volumeScale, bool loop, bool main);
    void StopMain(AudioSource& source);
    void StopAll(AudioSource& source);

private:
    struct Chunk;
    struct Channel {
        Ref<AudioSource> source;
        float volumeScale = 1;
        bool main = false;
    };
    Chunk* ChunkFor(const AudioClip& clip, int bucket);
    void Halt(int channel);

    static void CountMixed(void* self, std::uint8_t* stream, int bytes);

    bool _device = false;
    bool _deviceTried = false;
    bool _paused = false;
    Engine* _engine = nullptr;  // whose pause the mixer follows
    std::atomic<std::uint64_t> _mixedFrames{0};
    int _rate = 0, _channels = 0;
    std::map<std::pair<std::uint64_t, int>, std::unique_ptr<Chunk>> _chunks;
    std::vector<Channel> _playing;
};

}  // namespace eng::audio
