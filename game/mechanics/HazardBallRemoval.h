#pragma once

namespace eng {
class Component;
}
namespace eng::audio {
class AudioSource;
}

namespace game {

class SmallBall;

// How the laser and the flamethrower take a ball: the ball leaves play at once and a black double of it
// shrinks away, with the hazard's sound at most about every 0.05-0.1 s.
class HazardBallRemoval {
public:
    static void Destroy(SmallBall& ball, eng::Component& hazard, eng::audio::AudioSource* audio, bool& canPlay);
};

}  // namespace game
