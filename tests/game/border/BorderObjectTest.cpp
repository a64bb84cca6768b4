/*
 * Exercises a single line object: its start cap, collider outline and pieces, how it is cut, and
 * whether it carries balls. Points are added directly where exact spacing matters, while bridges
 * are drawn as full strokes between two anchors. The way a line is held decides what a cut does: a
 * free line loses its shorter side, whereas a bridge becomes two bodies, each hanging from its own
 * anchor.
 */
#include "tests/game/border/LineScene.h"

namespace game::test {
namespace {

using BorderObjectScene = LineScene;

// A free line of n points along x, 1 apart (caps aside).
BorderObject& FreeLine(LineScene& s, BorderDrawLogic& logic, int n) {
    logic.BeginDraw({0, 0});
    BorderObject& border = *logic.GetCurrentBorder();
    // Adding points directly bypasses the 0.6 spacing of Drag. The line is still being drawn on
    // return, so the caller has to finish it.
    for (int k = 1; k < n; ++k) border.AddPoint({static_cast<float>(k), 0, 0});
    (void)s;
    return border;
}

TEST_F(BorderObjectScene, SecondPointInsertsTheStartCap) {
    logic->BeginDraw({0, 0});
    BorderObject& border = *logic->GetCurrentBorder();
    border.AddPoint({0.4f, 0, 0});
    // Two real points plus four cap points, which split the 0.4 segment at every 0.1.
    ASSERT_EQ(border.GetPointsAmount(), 6);
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(border.EdgePoints()[k].x, 0.1f * static_cast<float>(k), 1e-5f);
    // The outline runs along one side and back along the other.
    const auto& outline = border.GetColliderOutline();
    // Two outline vertices for each of the 6 points, offset 0.4 to either side of the line.
    ASSERT_EQ(outline.size(), 12u);
    EXPECT_NEAR(outline.front().y, 0.4f, 1e-5f);
    EXPECT_NEAR(outline.back().y, -0.4f, 1e-5f);
}

// Points at x = 0, the four cap points, then x = 1 .. 19: 24 points.
TEST_F(BorderObjectScene, CutRemovesTheShorterSideOfAFreeLine) {
    struct Case {
        float cutX;
        float keptFrom, keptTo;  // x of the first and last point kept
    };
    // Cut at 3, the start is the shorter side: x = 19 down to 2 remains, 18 points in reversed
    // order. Cut at 15, the end goes: 0, the four cap points and 1 to 13 remain, again 18.
    for (Case c : {Case{3, 19, 2}, Case{15, 0, 13}}) {
        BorderObject& line = FreeLine(*this, *logic, 20);
        ASSERT_EQ(line.GetPointsAmount(), 24);
        // The cut position is 0.2 off the centre line, so it need not match a point exactly.
        line.CutBorder({c.cutX, 0.2f, 0});
        ASSERT_EQ(line.GetPointsAmount(), 18) << c.cutX;
        EXPECT_FLOAT_EQ(line.EdgePoints().front().x, c.keptFrom);
        EXPECT_FLOAT_EQ(line.EdgePoints().back().x, c.keptTo);
        EXPECT_EQ(line.GetColliderOutline().size(), 36u);
        // Ends this stroke so that the next case begins a new line.
        logic->FinishDraw();
    }
}

TEST_F(BorderObjectScene, BridgeTouchedBySawSplitsIntoTwoHangingPieces) {
    Anchor& a = MakeAnchor({0, 0});
    Anchor& b = MakeAnchor({6, 0});
    StartBorderDraw(1);
    eng::Ref<BorderObject> bridge = Stroke({{0, 0}, {10, 0}});
    ASSERT_EQ(a.GetState(), Anchor::State::Used);
    ASSERT_EQ(b.GetState(), Anchor::State::Used);
    // Taken before the cut, because the bridge object itself survives as one of the two pieces.
    const int before = bridge->GetPointsAmount();
    bridge->CutBorder({3, 0, 0});
    EXPECT_TRUE(bridge->IsHalfCut());
    EXPECT_TRUE(bridge->rb->IsDynamic());
    // The original keeps the start anchor and gives up the end anchor to the new piece.
    EXPECT_EQ(bridge->GetEndAnchor(), nullptr);
    EXPECT_EQ(a.joint->ConnectedBody(), bridge->rb.Get());
    BorderObject* other = nullptr;
    // The new piece is looked up among the scene roots by the anchor it took over.
    for (eng::Entity* root : GetScene().Roots())
        if (auto* o = root->GetComponent<BorderObject>(); o && o != bridge.Get() && o->GetEndAnchor() == &b) other = o;
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->rb->IsDynamic());
    EXPECT_EQ(b.joint->ConnectedBody(), other->rb.Get());
    // The new piece starts at its own anchor, so its points run opposite to the bridge's.
    EXPECT_EQ(other->EdgePoints()[0], (eng::Vec2{6, 0}));
    // The two pieces share out the points with none lost or doubled.
    EXPECT_EQ(bridge->GetPointsAmount() + other->GetPointsAmount(), before);
    Step(30);  // both hang and swing without crashing the solver
}

// Shoelace formula: cross products of neighbouring corners, with the modulo closing the polygon.
// The absolute value makes the winding irrelevant; a unit square sums to 2 or -2 and gives 1.
float Area(std::span<const eng::Vec2> polygon) {
    float a = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) a += eng::Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return std::fabs(a) * 0.5f;
}

TEST(BorderObjectPieces, OneQuadPerSegmentTilingTheOutline) {
    const std::vector<eng::Vec2> points{{0, 0}, {1, 0.2f}, {2, 0.8f}, {2.6f, 1.8f}, {2.8f, 3}};
    const auto pieces = BorderObject::EvalSegmentPieces(points, 0.4f);
    ASSERT_EQ(pieces.size(), points.size() - 1);
    float sum = 0;
    for (const auto& q : pieces) sum += Area(q);
    EXPECT_NEAR(sum, Area(BorderObject::EvalPolyColliderPoints(points, 0.4f)), 1e-3f);  // no gaps, no overlaps
    // A single point has no segment, hence no piece.
    EXPECT_TRUE(BorderObject::EvalSegmentPieces({{1, 1}}, 0.4f).empty());
}

TEST_F(BorderObjectScene, BentBridgeIsSmallPiecesThatHoldBalls) {
    MakeAnchor({-6, 0});
    MakeAnchor({6, 0});
    StartBorderDraw(1);
    eng::Ref<BorderObject> bridge = Stroke({{-6, 0}, {-3, -2}, {0, -3}, {3, -2}, {6, 0}});
    ASSERT_TRUE(bridge->IsFinalized());
    ASSERT_FALSE(bridge->rb->IsDynamic());
    Step();
    const int pieces = bridge->polyCollider->PieceCount();
    // The stroke has four legs in different directions, so at least four pieces are expected; one
    // per segment is the upper bound.
    EXPECT_GE(pieces, 4);
    EXPECT_LE(pieces, bridge->GetPointsAmount() - 1);
    std::vector<eng::Entity*> balls;
    for (float x : {-4.5f, -1.5f, 0.f, 1.5f, 4.5f}) {
        eng::Entity& e = GetScene().CreateEntity("Ball");
        e.SetLayer(eng::phys::Layers::NameToLayer("SmallBall0"));
        e.GetTransform().SetPosition({x, 3, 0});
        e.AddComponent<eng::phys::Body>();
        e.AddComponent<eng::phys::CircleCollider>().SetRadius(0.25f);
        balls.push_back(&e);
    }
    // 200 steps make 4 s, in which an unsupported ball would fall 64 units at gravity 8.
    Step(200);
    // The bridge's lowest point is at y = -3, so a ball below that has slipped through.
    for (eng::Entity* b : balls) EXPECT_GT(b->GetTransform().Position().y, -3.f) << b->GetTransform().Position().x;
}

TEST_F(BorderObjectScene, SecondInitIsRefused) {
    logic->BeginDraw({0, 0});
    BorderObject& border = *logic->GetCurrentBorder();
    // The line already has its first point, so this call must not move it to (5, 5).
    border.Init({5, 5});
    border.AddPoint({1, 0, 0});
    EXPECT_EQ(border.EdgePoints()[0], (eng::Vec2{0, 0}));
}

}  // namespace
}  // namespace game::test
