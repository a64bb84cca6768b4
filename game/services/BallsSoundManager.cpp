/*
 * Plays a random clip for a ball knock, choosing source, clips and repeat flag by squared speed.
 * The flags and the sources' playing state together limit how often a bracket repeats.
 */
#include "game/services/BallsSoundManager.h"

#include "game/services/SoundsManager.h"

namespace game {

void BallsSoundManager::OnCreate() {
    if (auto* s = firstAudioSource.Get()) s->volume = 0.4f;
    if (auto* s = secondAudioSource.Get()) s->volume = 0.6f;
    if (auto* s = thirdAudioSource.Get()) s->volume = 1.0f;
}

void BallsSoundManager::PlayBallSound(float sqrSpeed) {
    eng::audio::AudioSource* source;
    const std::vector<eng::Ref<eng::audio::AudioClip>>* clips;
    bool* canPlay;
    // A squared speed of 99 is quiet, 100 is already medium, and 225 is already loud.
    if (sqrSpeed < MediumSqrSpeed) {
        source = firstAudioSource.Get(), clips = &firstClips, canPlay = &_isFirst;
    } else if (sqrSpeed < LoudSqrSpeed) {
        source = secondAudioSource.Get(), clips = &secondClips, canPlay = &_isSecond;
    } else {
        source = thirdAudioSource.Get(), clips = &thirdClips, canPlay = &_isThird;
    }
    if (!source || clips->empty()) return;
    // An idle source plays at once, even while its flag is false; the flag matters only while the
    // source is still playing.
    if (source->IsPlaying() && !*canPlay) return;
    eng::Rng& rng = SoundsManager::Random();
    source->pitch = rng.Range(0.9f, 1.5f);
    const auto& clip = (*clips)[static_cast<std::size_t>(rng.Range(0, static_cast<int>(clips->size())))];
    if (clip) source->PlayOneShot(clip.Get());
    *canPlay = false;
    // The flag reopens after 0.01 to 0.05 seconds. The pointer targets a member, so the other
    // brackets are unaffected.
    StartRoutine(SoundsManager::SoundDelayWait(rng.Range(MinSoundDelay, MaxSoundDelay), [canPlay] { *canPlay = true; }));
}

}  // namespace game
