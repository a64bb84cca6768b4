#pragma once
#include "engine/core/Math.h"

namespace eng::gfx {
class Renderer;
}

namespace game {

// Looks shared by the tap-driven mechanics.
class MechanicsColors {
public:
    static constexpr eng::Color LockedButtonColor{0.5660378f, 0.5660378f, 0.5660378f, 1};
    // Sets "_LightColor" of the renderer's material in the slot to the locked grey.
    static void GreyButton(eng::gfx::Renderer* renderer, int slot);
};

}  // namespace game
