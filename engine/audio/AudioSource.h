#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::audio {

// Plays clips on its entity. Busy (IsPlaying) from the moment a play is asked, within the same frame,
// until the clip has sounded for its length at the pitch, counted in game time; a looping clip stays
// busy until stopped. One-shots overlap the main clip and each other and keep the source busy too.
// This holds with or without an audio device; the AudioSystem only makes the sound.
// Pitch is taken when a play starts; volume changes apply to what is sounding.
class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;

    template <class B>
    static void Describe(B& b) {
        b.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("pitch", &AudioSource::pitch)
            .Field("loop", &AudioSource::loop);
    }

    // Starts the assigned clip from the beginning (restarting it if it sounds); one-shots go on.
    void Play();
    // Plays a clip once over whatever sounds, at volume x volumeScale.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    // Silences the main clip and the one-shots.
    void Stop();
    bool IsPlaying() const;
    // Plays started so far, main clip and one-shots (meters, tests).
    int GetPlaysStarted() const { return _playsStarted; }

    void OnDisable() override { Stop(); }

private:
    bool _mainPlaying = false;
    bool _mainLoops = false;
    float _mainEnd = 0;
    float _oneShotsEnd = 0;
    int _playsStarted = 0;
};

}  // namespace eng::audio
