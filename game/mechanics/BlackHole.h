/*
 * Declares the hole component, whose trigger callback works from a position and an audio source
 * cached at creation.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::audio {
class AudioSource;
}

namespace game {

// Swallows balls, bombs and weights that enter its trigger.
class BlackHole : public eng::Component {
public:
    float suctionSpeed = 1;

    template <class B>
    static void Describe(B& b) {
        b.Field("suctionSpeed", &BlackHole::suctionSpeed);
    }

    void OnCreate() override;
    void OnTriggerEnter(eng::phys::Collider& other) override;

private:
    eng::Vec3 _position;
    eng::audio::AudioSource* _audioSource = nullptr;
    // Matters only while the sound is playing: true lets the next entry restart it.
    bool _canPlay = false;
};

}  // namespace game
