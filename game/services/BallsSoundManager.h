#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Ball knocks in three loudness brackets by impact speed, each with its own source and clips; a busy
// bracket repeats at most once per short random delay.
class BallsSoundManager : public eng::Component {
public:
    static constexpr float MinSoundDelay = 0.01f;
    static constexpr float MaxSoundDelay = 0.05f;
    // Squared speeds where the medium and the loud brackets begin (speeds 10 and 15).
    static constexpr float MediumSqrSpeed = 100.f;
    static constexpr float LoudSqrSpeed = 225.f;

    eng::Ref<eng::audio::AudioSource> firstAudioSource, secondAudioSource, thirdAudioSource;
    std::vector<eng::Ref<eng::audio::AudioClip>> firstClips, secondClips, thirdClips;

    template <class B>
    static void Describe(B& b) {
        b.Field("firstAudioSource", &BallsSoundManager::firstAudioSource)
            .Field("secondAudioSource", &BallsSoundManager::secondAudioSource)
            .Field("thirdAudioSource", &BallsSoundManager::thirdAudioSource)
            .Field("firstClips", &BallsSoundManager::firstClips)
            .Field("secondClips", &BallsSoundManager::secondClips)
            .Field("thirdClips", &BallsSoundManager::thirdClips);
    }

    void OnCreate() override;
    void PlayBallSound(float sqrSpeed);

private:
    bool _isFirst = false;
    bool _isSecond = false;
    bool _isThird = false;
};

}  // namespace game
