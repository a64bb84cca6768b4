/*
 * Checks that hinge, distance and fixed joints hold bodies where they should, let go when
 * destroyed, and follow changes made while the world runs. The tests build a joint on an entity,
 * step the PhysicsScene world and compare anchors, angles or positions with values worked out from
 * the starting layout. Tolerances leave room for the small errors of an iterative solver. Scenes
 * without gravity are used where the joint's own pull is the thing measured.
 */
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace eng::phys::test {
namespace {

using Joints = PhysicsScene;

// The box is 2 wide and centred on the entity, so its ends lie at local x -1 and 1; the hinge test
// pins the left one.
Entity& Bar(PhysicsScene&, Entity& e) {
    e.AddComponent<Body>();
    e.AddComponent<BoxCollider>().SetSize({2, 0.2f});
    return e;
}

TEST_F(Joints, HingeLimitsHoldAgainstGravity) {
    struct Case {
        bool limits;
        float minAngle;  // lowest joint angle reached
    };
    // The bar starts level and falls clockwise, so its angle goes negative. With limits it must
    // stop near -20; without them it must swing past -89.
    for (Case c : {Case{true, -20.f}, Case{false, -89.f}}) {
        Entity& bar = Make("Bar", {0, 0});
        Bar(*this, bar);
        auto& hinge = bar.AddComponent<HingeJoint>();
        hinge.SetAnchor({-1, 0});  // left end pinned to the world
        hinge.SetUseLimits(c.limits);
        hinge.SetLimits(-20, 20);
        float lowest = 0;
        for (int i = 0; i < 120; ++i) {
            Step();
            // The free bar can swing back up before the 120 steps are over, so the lowest angle is
            // tracked rather than the final one.
            lowest = std::min(lowest, hinge.JointAngle());
        }
        // The pin stays where it was built.
        EXPECT_NEAR(hinge.ConnectedAnchor().x, -1.f, 1e-4f);
        EXPECT_NEAR(hinge.WorldAnchor().x, -1.f, 0.02f);
        EXPECT_NEAR(hinge.WorldAnchor().y, 0.f, 0.02f);
        if (c.limits) {
            // Allows the bar to overshoot the limit by up to 1.5 degrees.
            EXPECT_GT(lowest, -21.5f);
            EXPECT_NEAR(hinge.JointAngle(), -20.f, 1.5f);
            EXPECT_NEAR(BodyOf(bar).Rotation(), -20.f, 1.5f);
        } else {
            EXPECT_LT(lowest, c.minAngle);
        }
        // Removed at once so that the next case starts without the old bar in the way.
        GetScene().DestroyImmediate(bar);
    }
}

TEST_F(Joints, ConnectedBodyChangesAtRunTime) {
    physics.SetGravity({0, 0});
    Entity& a = Ball("A", {-3, 0}, 0.2f, BodyType::Kinematic);
    Entity& b = Ball("B", {3, 2}, 0.2f, BodyType::Kinematic);
    Entity& weight = Ball("Weight", {0, 0}, 0.2f);
    // The weight has to sit on the centre of A and later B; as a solid it would collide with them
    // and be pushed off.
    ColliderOf(weight).SetTrigger(true);
    auto& hinge = weight.AddComponent<HingeJoint>();
    // An automatic anchor would keep the present gap of 3 units to A instead of pulling the weight
    // onto it.
    hinge.SetAutoConfigureConnectedAnchor(false);
    hinge.SetConnectedBody(&BodyOf(a));
    Step(60);
    EXPECT_LT(Distance(weight.GetTransform().Position().XY(), {-3, 0}), 0.05f);
    hinge.SetConnectedBody(&BodyOf(b));
    Step(60);
    EXPECT_LT(Distance(weight.GetTransform().Position().XY(), {3, 2}), 0.05f);
    // The connected body carries the weight along.
    BodyOf(b).SetVelocity({0, -2});
    // B travels 50 * 0.02 s * 2 = 4 / 2 = 2 units down, and the weight has to keep within 0.05 of
    // it.
    Step(50);
    EXPECT_LT(Distance(weight.GetTransform().Position().XY(), BodyOf(b).Position()), 0.05f);
    // Destroying the joint releases it.
    GetScene().Destroy(hinge);
    BodyOf(weight).SetVelocity({1, 0});
    // B is still moving down while the weight goes right, so without a joint they drift apart
    // quickly.
    Step(20);
    EXPECT_GT(Distance(weight.GetTransform().Position().XY(), BodyOf(b).Position()), 0.3f);
}

TEST_F(Joints, AutomaticAnchorIsFrozenWhenSwitchedOffAndFollowsScale) {
    physics.SetGravity({0, 0});
    Entity& pin = Ball("Pin", {0, 0}, 0.2f, BodyType::Static);
    Entity& element = Make("Element", {1, 0});
    element.AddComponent<Body>();
    element.AddComponent<BoxCollider>().SetSize({1, 0.2f});
    auto& hinge = element.AddComponent<HingeJoint>();
    hinge.SetConnectedBody(&BodyOf(pin));
    hinge.SetAnchor({-0.55f, 0});
    Step();
    // The element sits at x 1 and its anchor at -0.55, so the pin sees it at 1 - 0.55 = 0.45.
    EXPECT_NEAR(hinge.ConnectedAnchor().x, 0.45f,
                1e-4f);  // where the element's anchor was, in the pin's frame
    hinge.SetAutoConfigureConnectedAnchor(false);
    // Shrinking the element moves its anchor (scaled units); the frozen connected anchor pulls it back.
    element.GetTransform().SetLocalScale({0.5f, 1, 1});
    Step(60);
    EXPECT_NEAR(hinge.ConnectedAnchor().x, 0.45f, 1e-4f);
    EXPECT_LT(Distance(hinge.WorldAnchor(), hinge.WorldConnectedAnchor()), 0.02f);
    // At half scale the anchor lies 0.55 * 0.5 = 0.275 from the centre, so the element settles at
    // 0.45 + 0.275 = 0.725.
    EXPECT_NEAR(element.GetTransform().Position().x, 0.45f + 0.55f * 0.5f, 0.03f);
}

TEST_F(Joints, DistanceAndFixedJointsHoldTheirBuiltGeometry) {
    Entity& anchor = Ball("Anchor", {0, 5}, 0.2f, BodyType::Static);
    Entity& bob = Ball("Bob", {2, 5}, 0.2f);
    auto& rope = bob.AddComponent<DistanceJoint>();
    // No length is set: the joint takes the 2 units between bob and anchor as they stand.
    rope.SetConnectedBody(&BodyOf(anchor));
    Entity& base = Ball("Base", {5, 5}, 0.2f, BodyType::Static);
    Entity& plate = Make("Plate", {6, 5});
    Bar(*this, plate);
    // The plate is under gravity with nothing below it, so the joint alone must keep its height
    // and angle.
    plate.AddComponent<FixedJoint>().SetConnectedBody(&BodyOf(base));
    float lowest = 5, worstStretch = 0;
    for (int i = 0; i < 100; ++i) {
        Step();
        Vec2 p = bob.GetTransform().Position().XY();
        lowest = std::min(lowest, p.y);
        // Shortening counts as much as stretching, so the joint has to act as a rod, not as a
        // slack rope.
        worstStretch = std::max(worstStretch, std::fabs(Distance(p, {0, 5}) - 2.f));
    }
    EXPECT_NEAR(rope.Distance(), 2.f, 1e-4f);
    EXPECT_LT(worstStretch, 0.05f);
    // The lowest point of the swing is 5 - 2 = 3.
    EXPECT_LT(lowest, 3.1f);  // swung down through the bottom
    EXPECT_NEAR(plate.GetTransform().Position().y, 5.f, 0.05f);
    EXPECT_NEAR(BodyOf(plate).Rotation(), 0.f, 2.f);
}

}  // namespace
}  // namespace eng::phys::test
