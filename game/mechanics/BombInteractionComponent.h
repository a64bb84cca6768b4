#pragma once
#include "engine/core/Component.h"
#include "game/mechanics/BombInteractable.h"

namespace game {

// An object a bomb blast destroys outright (a crate).
class BombInteractionComponent : public eng::Component, public BombInteractable {
public:
    template <class B>
    static void Describe(B&) {}

    void OnBombExplosion(eng::Vec2 bombPosition) override;
};

}  // namespace game
