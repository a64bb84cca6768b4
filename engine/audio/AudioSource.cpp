/*
 * Keeps a source's busy state by game time and asks the current AudioSystem, if there is one, for
 * the sound. The end times are computed here from clip length and pitch, so IsPlaying never
 * consults the mixer.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Resampler.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng::audio {

void AudioSource::Play() {
    AudioClip* c = clip.Get();
    AudioSystem* system = AudioSystem::Current();
    // Comes before the clip check, so Play with no clip still silences the previous one.
    if (system) system->StopMain(*this);
    _mainPlaying = false;
    if (!c) return;
    _mainPlaying = true;
    ++_playsStarted;
    _mainLoops = loop;
    _mainEnd = Time::GameTime() + Resampler::PlayLength(*c, pitch);
    if (system) system->Start(*this, *c, 1.f, loop, true);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Error("PlayOneShot without a clip on " + GetEntity().Name());
        return;
    }
    ++_playsStarted;
    // The latest end wins: with one-shots running to 5 s, one ending at 3 s leaves 5.
    _oneShotsEnd = std::max(_oneShotsEnd, Time::GameTime() + Resampler::PlayLength(*oneShot, pitch));
    if (AudioSystem* system = AudioSystem::Current()) system->Start(*this, *oneShot, volumeScale, false, false);
}

void AudioSource::Stop() {
    _mainPlaying = false;
    _oneShotsEnd = 0;
    if (AudioSystem* system = AudioSystem::Current()) system->StopAll(*this);
}

bool AudioSource::IsPlaying() const {
    const float now = Time::GameTime();
    if (_mainPlaying && (_mainLoops || now < _mainEnd)) return true;
    return now < _oneShotsEnd;
}

}  // namespace eng::audio
