#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng::phys {
class Body;
}

namespace demo {

// The demo's balls and lines on the physics world: each ball is a dynamic body with a circle collider,
// each tube line a static polygon collider shaped like the tube. The dropper's frame events let the
// first balls fall; taps add more. Balls splash when they land hard and go once they fall out of view.
class DemoBalls : public eng::Component {
public:
    static constexpr float BallRadius = 0.95f;
    static constexpr float LineRadius = 0.45f;
    static constexpr int MaxBalls = 60;
    static constexpr int DropperBalls = 7;
    static constexpr float FloorOfView = -30.f;

    void OnCreate() override;
    void PhysicsStep(float dt) override;
    void OnAnimationEvent(std::string_view name, int arg) override;

    // A solid tube line through the points.
    void AddLine(const std::vector<eng::Vec2>& points);
    // A solid wall from `from` to `to`, not drawn.
    void AddWall(eng::Vec2 from, eng::Vec2 to);
    // A ball of the next demo colour at a world point, with a small random sideways push; null when full.
    eng::phys::Body* SpawnBall(eng::Vec2 at);
    int BallCount() const { return static_cast<int>(_balls.size()); }

private:
    std::vector<eng::Ref<eng::phys::Body>> _balls;
    std::shared_ptr<eng::gfx::Material> _ballMaterial, _lineMaterial;
    std::shared_ptr<eng::gfx::Mesh> _ballMesh;
    int _spawned = 0;  // picks the colours
    int _dropped = 0;  // by the dropper
};

}  // namespace demo
