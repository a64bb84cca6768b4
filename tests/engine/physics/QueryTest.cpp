/*
 * Checks ray casts and overlap queries against colliders placed by hand. Each query fills a buffer
 * owned by the caller and returns how many entries it wrote, so a small buffer cuts the result
 * short; a layer mask and a trigger flag narrow it further. The first two tests never call Step,
 * so colliders must be found as soon as they are created.
 */
#include <array>

#include "tests/engine/physics/PhysicsScene.h"

namespace eng::phys::test {
namespace {

using Queries = PhysicsScene;

TEST_F(Queries, RayHitsComeSortedByDistanceAndTruncate) {
    // Made in the order far, near, mid, so hits returned in creation order would fail the checks
    // below.
    Entity& far = Box("Far", {8, 0}, {1, 1});
    Entity& near = Box("Near", {2, 0}, {1, 1});
    Entity& mid = Box("Mid", {5, 0}, {1, 1});
    Entity& zone = Box("Zone", {3.5f, 0}, {0.5f, 3}, true);
    std::array<RaycastHit, 10> hits;
    int n = physics.Raycast({0, 0}, {1, 0}, 20, hits);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(hits[0].collider, &ColliderOf(near));
    EXPECT_EQ(hits[1].collider, &ColliderOf(zone));
    EXPECT_EQ(hits[2].collider, &ColliderOf(mid));
    EXPECT_EQ(hits[3].collider, &ColliderOf(far));
    // Near is centred at x 2 and 1 wide, so the ray enters at 1.5; Far, centred at 8, is entered
    // at 7.5.
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[3].distance, 7.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.f, 1e-4f);

    std::array<RaycastHit, 2> two;
    // The buffer must keep the two nearest hits, not just two of the four.
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 20, two), 2);
    EXPECT_EQ(two[1].collider, &ColliderOf(zone));
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 20, hits, AllLayers, false), 3);  // without triggers
    far.SetLayer(5);
    // The mask has every bit but 5, which drops Far and leaves Near and Mid.
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 20, hits, ~(1u << 5), false), 2);
    // Mid starts at x 4.5, just beyond a ray of length 4.4, so only Near is hit.
    EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 4.4f, hits, AllLayers, false), 1);  // length counts

    // A ray starting inside a collider hits it first, at distance 0, facing back along the ray.
    n = physics.Raycast({5, 0}, {1, 0}, 20, hits, AllLayers, false);
    // Near lies behind the start and is not hit; Far is back, because AllLayers includes layer 5.
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[0].collider, &ColliderOf(mid));
    EXPECT_EQ(hits[0].distance, 0.f);
    EXPECT_NEAR(hits[0].normal.x, -1.f, 1e-6f);
    EXPECT_EQ(hits[1].collider, &ColliderOf(far));
}

TEST_F(Queries, OverlapsTruncateAtTheBufferInCreationOrder) {
    std::vector<Collider*> made;
    for (int i = 0; i < 30; ++i) {
        // 30 circles at steps of 12 degrees close a full ring of radius 0.5.
        Entity& e = Make("C" + std::to_string(i), Rotate({0.5f, 0}, 12.f * i));
        auto& c = e.AddComponent<CircleCollider>();
        c.SetRadius(0.1f);
        // Every third circle is a trigger, 10 of 30, which leaves the 20 expected when triggers
        // are left out.
        c.SetTrigger(i % 3 == 0);
        made.push_back(&c);
    }
    Box("FarAway", {10, 0}, {1, 1});
    std::array<Collider*, 10> ten{};
    ASSERT_EQ(physics.OverlapCircle({0, 0}, 1, ten), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ten[static_cast<std::size_t>(i)], made[static_cast<std::size_t>(i)]);
    std::array<Collider*, 50> all{};
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 1, all), 30);
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 1, all, AllLayers, false), 20);
    // The circles reach inwards to 0.5 - 0.1 = 0.4, so a query of radius 0.3 touches none.
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 0.3f, all), 0);  // the ring has a hole
    EXPECT_EQ(physics.OverlapCircle({0, 0}, 1, std::span<Collider*>{}), 0);

    // Overlap with a concave collider follows its outline.
    Entity& lasso = Make("Lasso", {0, 0});
    auto& poly = lasso.AddComponent<PolygonCollider>();
    poly.SetTrigger(true);
    // The outline is a C open to the right, with its notch at x above -0.7 and y between -0.3 and
    // 0.3.
    std::vector<Vec2> c{{-1, -1},      {1, -1},   {1, -0.3f}, {-0.7f, -0.3f},
                        {-0.7f, 0.3f}, {1, 0.3f}, {1, 1},     {-1, 1}};
    poly.SetPoints(c);
    int n = physics.OverlapCollider(poly, all);
    // The ring circles at angles near 0 sit in the notch of the C and are not found.
    int inNotch = 0;
    for (Collider* m : made) {
        Vec2 p = m->GetTransform().Position().XY();
        // These limits are the notch walls moved in by the circle radius of 0.1. At 0, 12 and 24
        // degrees y is 0, 0.104 and 0.203, so the circle at 24 already touches an arm. The left
        // side, with x near -0.5, mirrors this: 6 circles sit in the notch and 24 are found.
        if (p.x > -0.6f && std::fabs(p.y) < 0.2f) ++inNotch;
    }
    EXPECT_GT(inNotch, 0);
    EXPECT_EQ(n, 30 - inNotch);
}

TEST_F(Queries, StaticCollidersFollowTheirTransformAndChildrenFollowTheirBody) {
    Entity& post = Box("Post", {0, 0}, {1, 1});
    // The post has no body, and the queries must see the move without a Step in between.
    post.GetTransform().SetPosition({4, 0, 0});
    std::array<Collider*, 4> found{};
    EXPECT_EQ(physics.OverlapPoint({0, 0}, found), 0);
    EXPECT_EQ(physics.OverlapPoint({4, 0}, found), 1);

    // A collider on a child entity belongs to the parent's body and moves with it.
    Entity& cart = Make("Cart", {0, 5});
    cart.AddComponent<Body>().SetGravityScale(0);
    Entity& bumper = Make("Bumper", {0, 0}, &cart);
    bumper.GetTransform().SetLocalPosition({1, 0, 0});
    bumper.AddComponent<CircleCollider>().SetRadius(0.25f);
    // 2 units per second over 50 steps of 0.02 s move the cart by 2; with the local offset of 1
    // the bumper ends at x 3.
    BodyOf(cart).SetVelocity({2, 0});
    Step(50);
    EXPECT_EQ(ColliderOf(bumper).AttachedBody(), &BodyOf(cart));
    EXPECT_NEAR(bumper.GetTransform().Position().x, 3.f, 0.01f);
    EXPECT_EQ(physics.OverlapPoint({3, 5}, found), 1);
    EXPECT_EQ(found[0], &ColliderOf(bumper));
    // Re-parented away it becomes static where it is.
    bumper.GetTransform().SetParent(nullptr);
    BodyOf(cart).SetVelocity({0, 0});
    Step();
    // The bumper kept its world position when it left the cart, so the same point still finds it,
    // now without a body.
    EXPECT_EQ(ColliderOf(bumper).AttachedBody(), nullptr);
    EXPECT_EQ(physics.OverlapPoint({3, 5}, found), 1);
}

}  // namespace
}  // namespace eng::phys::test
