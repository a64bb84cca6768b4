#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace demo {

// The demo's little world: balls that fall with gravity, bounce off tube lines and each other.
// Stepped on the fixed tick, so a run is the same for the same input.
class DemoWorld : public eng::Component {
public:
    static constexpr float BallRadius = 0.95f;
    static constexpr float LineRadius = 0.45f;
    static constexpr int MaxBalls = 60;

    struct Ball {
        eng::Ref<eng::Entity> entity;
        eng::Vec2 position, velocity;
        bool landed = false;
    };
    struct Segment {
        eng::Vec2 a, b;
    };

    static DemoWorld* Instance();

    void OnCreate() override;
    void OnDestroy() override;
    void PhysicsStep(float dt) override;
    void OnAnimationEvent(std::string_view name, int arg) override;

    // A tube line through the points (drawn and solid).
    void AddLine(const std::vector<eng::Vec2>& points);
    // A ball of one of the demo colours at a world point.
    void SpawnBall(eng::Vec2 at);
    const std::vector<Ball>& Balls() const { return _balls; }

private:
    void Collide(Ball& ball);
    std::vector<Ball> _balls;
    std::vector<Segment> _segments;
    std::shared_ptr<eng::gfx::Material> _ballMaterial, _lineMaterial;
    std::shared_ptr<eng::gfx::Mesh> _ballMesh;
    int _spawned = 0;
};

}  // namespace demo
