#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Entity;
}

namespace game {

// The floating number that rises from a connector or a cup when a ball arrives: a copy of a hidden text
// template that grows, rises towards the camera, fades out and is destroyed.
class FloatingCounter {
public:
    static constexpr float StartDelay = 0.1f;

    // Spawns the copy one unit above the template, with the text, and starts its flight.
    static eng::Entity* Spawn(eng::Entity& textTemplate, int number);
    // One readable count per place: the first call puts a standing copy one unit above the template,
    // later calls change its number and give it a short pulse. Returns whether a copy was created.
    static bool ShowInPlace(eng::Entity& textTemplate, eng::Ref<eng::Entity>& shown, int number);
    static void Hide(eng::Ref<eng::Entity>& shown);
};

}  // namespace game
