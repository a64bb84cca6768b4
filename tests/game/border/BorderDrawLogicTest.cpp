/*
 * Feeds pointer events to the line-drawing logic and checks the line that results and the number
 * of lines left in the session. Strokes run through BeginDraw, Drag and FinishDraw among real
 * colliders, so walls, forbidden zones and anchors act on them as they are drawn. Each test calls
 * StartBorderDraw before its first stroke, which sets the count that the later checks start from.
 * A line is charged when it is completed, not when it is begun.
 */
#include "engine/physics/Collider.h"
#include "tests/game/border/LineScene.h"

namespace game::test {
namespace {

using BorderDraw = LineScene;

// A drag to 2.0 holds three steps of 0.6. The remaining 0.2 is not drawn, but the next drag
// measures from the last point at 1.8, so it is not lost.
TEST_F(BorderDraw, DragOfTwoUnitsAddsPointsEverySixTenthsAndKeepsTheRest) {
    StartBorderDraw(2);
    logic->BeginDraw({0, 0});
    BorderObject* border = logic->GetCurrentBorder();
    ASSERT_TRUE(border && border->IsInitialized());
    logic->Drag({2.0f, 0});
    // First point, its four cap points, then 0.6, 1.2, 1.8.
    ASSERT_EQ(border->GetPointsAmount(), 1 + 4 + 3);
    EXPECT_NEAR(border->GetLastPoint().x, 1.8f, 1e-4f);
    // The cap points sit on the first segment, 0.15 apart.
    EXPECT_NEAR(border->EdgePoints()[1].x, 0.15f, 1e-4f);
    // Four cap steps of 0.15 end at 0.6, the same x as the first dragged point.
    EXPECT_NEAR(border->EdgePoints()[4].x, 0.6f, 1e-4f);
    logic->Drag({2.3f, 0});  // 0.5 from the last point: waits
    EXPECT_EQ(border->GetPointsAmount(), 8);
}

TEST_F(BorderDraw, TapDrawsNothingAndChargesNothing) {
    StartBorderDraw(2);
    eng::Ref<BorderObject> border = Stroke({{0, 0}});
    // A frame is run before the check, after which the Ref to the dropped line must test false.
    Step();
    EXPECT_FALSE(border);
    EXPECT_EQ(session.GetLevelLinesCount(), 2);
}

TEST_F(BorderDraw, FinishedFreeLineFallsWithMassFromItsLength) {
    StartBorderDraw(2);
    // From 0 to 8 there is room for 13 steps of 0.6, so the last point is at 7.8 and the mass is
    // 0.5 x 7.8 = 3.9.
    eng::Ref<BorderObject> border = Stroke({{0, 5}, {8, 5}});
    ASSERT_TRUE(border);
    EXPECT_EQ(session.GetLevelLinesCount(), 1);
    EXPECT_TRUE(border->IsFinalized());
    ASSERT_TRUE(border->rb->IsDynamic());
    // Points 0.6 apart up to 7.8 (the caps lie on the line and add no length).
    EXPECT_NEAR(border->rb->Mass(), 0.5f * 7.8f, 1e-3f);
    const float y0 = border->GetTransform().Position().y;
    // 20 steps make 0.4 s; free fall at gravity 8 covers about 0.64 in that time, a little over
    // the 0.5 asked for.
    Step(20);
    EXPECT_LT(border->GetTransform().Position().y, y0 - 0.5f);
}

// One table row: how the wall under the first point is set up, and whether the stroke must be
// refused there. A null tag leaves the wall's tag untouched.
struct RefusedStart {
    const char* name;
    const char* layer;
    bool trigger;
    const char* tag;
    bool refused;
};

class StartRefusal : public LineScene, public ::testing::WithParamInterface<RefusedStart> {};

TEST_P(StartRefusal, StrokeStartingOnTheObject) {
    const RefusedStart& c = GetParam();
    eng::Entity& wall = Wall({0, 0}, {2, 2}, c.layer, c.trigger);
    if (c.tag) wall.SetTag(c.tag);
    StartBorderDraw(2);
    logic->BeginDraw({0, 0});
    BorderObject* border = logic->GetCurrentBorder();
    ASSERT_TRUE(border);
    // A refused start still creates the line object, but without a first point.
    EXPECT_EQ(!border->IsInitialized(), c.refused);
    logic->FinishDraw();
    // Holds for every row: without a drag the line has at most one point, so nothing is charged.
    EXPECT_EQ(session.GetLevelLinesCount(), 2);
}

// Layer, trigger flag and tag decide together. On Default a solid wall refuses and a trigger does
// not, unless it carries the InteractiveButton tag. NotDrawingMask refuses even as a trigger, and
// AllowDrawingLayer permits even a solid.
INSTANTIATE_TEST_SUITE_P(
    Table, StartRefusal,
    ::testing::Values(RefusedStart{"NoDrawingZone", "NotDrawingMask", true, nullptr, true},
                      RefusedStart{"SolidWall", "Default", false, nullptr, true},
                      RefusedStart{"DrawableLedge", "AllowDrawingLayer", false, nullptr, false},
                      RefusedStart{"GateTrigger", "Default", true, nullptr, false},
                      RefusedStart{"Button", "Default", true, "InteractiveButton", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BorderDraw, StrokeStartedInAForbiddenPlaceStartsWhereTheFingerLeavesIt) {
    Wall({0, 0}, {2, 2}, "NotDrawingMask", true);
    StartBorderDraw(1);
    logic->BeginDraw({0, 0});
    BorderObject* border = logic->GetCurrentBorder();
    ASSERT_FALSE(border->IsInitialized());
    // The wall covers x from -1 to 1, so 3 is clear of it. The line begins at this drag position,
    // not at the wall's edge.
    logic->Drag({3, 0});
    ASSERT_TRUE(border->IsInitialized());
    EXPECT_NEAR(border->EdgePoints()[0].x, 3.f, 1e-4f);
}

TEST_F(BorderDraw, WallInTheWayStopsTheLineAndShowsTheTail) {
    // The near face is at x = 2.5, and the wall reaches from y = -3 to 3 across the stroke's path.
    Wall({3, 0}, {1, 6});
    StartBorderDraw(2);
    logic->BeginDraw({0, 0});
    logic->Drag({6, 0});
    BorderObject* border = logic->GetCurrentBorder();
    EXPECT_LT(border->GetLastPoint().x, 2.5f);
    EXPECT_TRUE(border->IsCurrentPointDisabled());
    // The tail is measured from the last accepted point to the pointer, not from the wall.
    EXPECT_NEAR(border->EvalDisabledLineDist(), 6.f - border->GetLastPoint().x, 1e-4f);
}

TEST_F(BorderDraw, LongForbiddenTailCancelsTheLineAtRelease) {
    // Reaches from y = -10 to 10, so the strokes at y = 0 and y = -5 both run into it.
    Wall({3, 0}, {1, 20});
    StartBorderDraw(2);
    // Draws a line whose forbidden tail has the given length, releases it, and returns a Ref so
    // the caller can see whether the line outlives the release.
    auto strokeWithTail = [&](float y, float tail) {
        logic->BeginDraw({0, y});
        logic->Drag({2.45f, y});  // last accepted point 2.4, the wall starts at 2.5
        BorderObject* border = logic->GetCurrentBorder();
        logic->Drag({border->GetLastPoint().x + tail, y});
        EXPECT_NEAR(border->EvalDisabledLineDist(), tail, 1e-4f);
        logic->FinishDraw();
        return eng::Ref<BorderObject>(border);
    };
    // The limit lies between the two calls: a tail of 4.99 is accepted and one of 5.01 cancels the
    // line.
    eng::Ref<BorderObject> kept = strokeWithTail(0, 4.99f);
    EXPECT_TRUE(kept->IsFinalized());
    EXPECT_EQ(session.GetLevelLinesCount(), 1);
    eng::Ref<BorderObject> cancelled = strokeWithTail(-5, 5.01f);
    Step();
    // The refused line stays a moment (flashing, where it has a tube), touching nothing, then goes.
    ASSERT_TRUE(cancelled);
    EXPECT_FALSE(cancelled->IsFinalized());
    for (auto* collider : cancelled->GetEntity().GetComponentsInChildren<eng::phys::Collider>())
        EXPECT_FALSE(collider->Enabled());
    // With the step above, this stops four steps short of RefusedLineSeconds; the ten that follow
    // end six steps past it, so the removal is bracketed from both sides.
    Step(static_cast<int>(BorderDrawLogic::RefusedLineSeconds / 0.02f) - 5);
    EXPECT_TRUE(cancelled);
    Step(10);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(session.GetLevelLinesCount(), 1);
}

TEST_F(BorderDraw, LineSnapsToFreeAnchorsAndHangsOrBridges) {
    Anchor& a = MakeAnchor({0, 0});
    Anchor& b = MakeAnchor({6, 0});
    StartBorderDraw(2);
    // The first point within 1.2 of an anchor starts on its centre; reaching the other one finishes.
    logic->BeginDraw({0.8f, 0.5f});
    BorderObject* bridge = logic->GetCurrentBorder();
    EXPECT_EQ(bridge->EdgePoints()[0], (eng::Vec2{0, 0}));
    EXPECT_EQ(a.GetState(), Anchor::State::UsedInDraw);
    // The target lies well past the second anchor, but the stroke is caught there and finished
    // without a call to FinishDraw.
    logic->Drag({10, 0.5f});
    EXPECT_FALSE(logic->IsDrawing());
    EXPECT_EQ(bridge->GetLastPoint(), (eng::Vec2{6, 0}));
    EXPECT_EQ(a.GetState(), Anchor::State::Used);
    EXPECT_EQ(b.GetState(), Anchor::State::Used);
    // Held at both ends, the line stays fixed instead of falling.
    EXPECT_FALSE(bridge->rb->IsDynamic());
    EXPECT_EQ(session.GetLevelLinesCount(), 1);

    // A used anchor is not snapped to again.
    eng::Ref<BorderObject> free = Stroke({{6, 0.3f}, {6, 4}});
    EXPECT_EQ(free->GetStartAnchor(), nullptr);
}

TEST_F(BorderDraw, LineEndingOnAnAnchorHangsFromItAnchoredEndFirst) {
    Anchor& a = MakeAnchor({5, 5});
    StartBorderDraw(1);
    eng::Ref<BorderObject> line = Stroke({{0, 5}, {5, 5}});
    ASSERT_EQ(line->GetEndAnchor(), &a);
    EXPECT_EQ(a.GetState(), Anchor::State::Used);
    EXPECT_TRUE(line->rb->IsDynamic());
    // The stroke ran from x = 0 to x = 5, so its points have been reversed to put the hinged end
    // first; the anchor is still reported as the end anchor.
    EXPECT_EQ(line->EdgePoints()[0], (eng::Vec2{5, 5}));
    EXPECT_EQ(a.joint->ConnectedBody(), line->rb.Get());
}

TEST_F(BorderDraw, ClearedStrokeFreesItsAnchor) {
    Anchor& a = MakeAnchor({0, 0});
    StartBorderDraw(1);
    logic->BeginDraw({0, 0});
    EXPECT_EQ(a.GetState(), Anchor::State::UsedInDraw);
    // The anchor was claimed as soon as the stroke began, so dropping the stroke has to release
    // it, or no later line could snap there.
    logic->FinishDraw();  // a single point: cleared
    EXPECT_EQ(a.GetState(), Anchor::State::Free);
    EXPECT_FLOAT_EQ(a.circleCollider->Radius(), Anchor::FreeColliderRadius);
}

}  // namespace
}  // namespace game::test
