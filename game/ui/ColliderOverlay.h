#pragma once

namespace eng::gfx {
class RenderSystem;
}

namespace game {

// A debugging view of the physics world: every collider outline drawn over the picture through the
// main camera (statics grey, dynamics white, balls yellow, lines orange, triggers green). Switched on
// with LASSODROP_DEBUG_COLLIDERS=1, so screenshots of levels without art still show the play.
class ColliderOverlay {
public:
    static bool RequestedByEnvironment();
    static void Attach(eng::gfx::RenderSystem& render);
};

}  // namespace game
