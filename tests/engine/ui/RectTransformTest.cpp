/*
 * Checks how anchors, pivot, offset and size, given in canvas units, become pixel rectangles on
 * screens of several sizes. The table test builds a canvas with one element per case and compares
 * its screen rectangle; the scale tests call the static scale formula with no scene; the hierarchy
 * tests edit a panel and read it back. The screen size is shared static state, so the fixtures
 * hold a ScreenRestore, built before a test sets its own size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "tests/engine/ui/ScreenRestore.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Anchors are fractions of the parent counted from the bottom left, while the expected result
// counts from the top left. BottomCentreRef: 50 units above the bottom puts the lower edge at 2340
// - 50 = 2290 and the upper at 2290 - 120 = 2170.
struct LayoutCase {
    const char* name;
    int screenW, screenH;
    float match;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect expected;  // screen pixels, y down
};

class RectLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    ScreenRestore restore;
};

void ExpectNear(const UiRect& got, const UiRect& want) {
    EXPECT_NEAR(got.min.x, want.min.x, 0.01f);
    EXPECT_NEAR(got.min.y, want.min.y, 0.01f);
    EXPECT_NEAR(got.max.x, want.max.x, 0.01f);
    EXPECT_NEAR(got.max.y, want.max.y, 0.01f);
}

}  // namespace

TEST_P(RectLayout, PlacesTheRectangleOnTheScreen) {
    const LayoutCase& c = GetParam();
    gfx::Screen::SetSize(c.screenW, c.screenH);
    Engine engine;
    Entity& root = engine.ActiveScene().CreateEntity("Canvas");
    root.AddComponent<Canvas>().matchWidthOrHeight = c.match;
    root.AddComponent<RectTransform>();
    Entity& e = engine.ActiveScene().CreateEntity("Element", &root);
    auto& rt = e.AddComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    // The size is the anchor span plus sizeDelta: stretched over 1080 units with -40 it is 1040
    // wide, from 20 to 1060.
    rt.sizeDelta = c.sizeDelta;
    ExpectNear(rt.ScreenRect(), c.expected);
    EXPECT_TRUE(rt.ContainsScreenPoint(c.expected.Center()));
    EXPECT_FALSE(rt.ContainsScreenPoint(c.expected.max + Vec2{1, 1}));
}

// The same four layouts on the reference screen, a half-size screen and a shorter one matched by width.
INSTANTIATE_TEST_SUITE_P(
    Table, RectLayout,
    ::testing::Values(
        LayoutCase{"TopRightRef", 1080, 2340, 0.5f, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {{860, 30}, {1060, 130}}},
        LayoutCase{"StretchInsetRef", 1080, 2340, 0.5f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {{20, 20}, {1060, 2320}}},
        LayoutCase{"BottomCentreRef", 1080, 2340, 0.5f, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {300, 120}, {{390, 2170}, {690, 2290}}},
        LayoutCase{"RowRef", 1080, 2340, 0.5f, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-100, 80}, {{50, 1130}, {1030, 1210}}},
        LayoutCase{"TopRightHalf", 540, 1170, 0.5f, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {{430, 15}, {530, 65}}},
        LayoutCase{"StretchInsetHalf", 540, 1170, 0.5f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {{10, 10}, {530, 1160}}},
        LayoutCase{"BottomCentreHalf", 540, 1170, 0.5f, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {300, 120}, {{195, 1085}, {345, 1145}}},
        LayoutCase{"RowHalf", 540, 1170, 0.5f, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-100, 80}, {{25, 565}, {515, 605}}},
        LayoutCase{"TopRightShort", 1080, 1920, 0.f, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {{860, 30}, {1060, 130}}},
        LayoutCase{"StretchInsetShort", 1080, 1920, 0.f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {{20, 20}, {1060, 1900}}},
        LayoutCase{"BottomCentreShort", 1080, 1920, 0.f, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 50}, {300, 120}, {{390, 1750}, {690, 1870}}},
        LayoutCase{"RowShort", 1080, 1920, 0.f, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-100, 80}, {{50, 920}, {1030, 1000}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Match 0 takes the width ratio, 1 the height ratio. At 0.5 the result is their geometric mean,
// sqrt(1 x 0.8205) = 0.9058, where a linear blend would give 0.9103.
TEST(CanvasScale, BlendsWidthAndHeightMatchInLogSpace) {
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1080, 2340}, {1080, 2340}, 0.5f), 1.f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({2160, 4680}, {1080, 2340}, 0.3f), 2.f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1080, 1920}, {1080, 2340}, 0.f), 1.f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1080, 1920}, {1080, 2340}, 1.f), 1920.f / 2340.f);
    EXPECT_NEAR(Canvas::ScaleFactorFor({1080, 1920}, {1080, 2340}, 0.5f), std::sqrt(1920.f / 2340.f), 1e-5f);
    // A zero size has no usable logarithm, so the factor falls back to 1.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({0, 0}, {1080, 2340}, 0.5f), 1.f) << "a minimised window";
}

TEST(CanvasScale, ShrinksToKeepItsMinimumSize) {
    // The factor is capped so that the screen size divided by it stays at least this large. At
    // 1024 x 768 the blend gives about 0.558, leaving 1377 units of height, so 768 / 1900 wins.
    const Vec2 minimum{1080, 1900};
    // Landscape: the height would leave fewer units than the minimum; a tall phone: the width would.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1024, 768}, {1080, 2340}, 0.5f, minimum), 768.f / 1900.f);
    // The blend, about 1.038, would leave only 1041 units of width, so the factor drops to 1080 /
    // 1080.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1080, 2520}, {1080, 2340}, 0.5f, minimum), 1.f);
    // Where the blend already leaves enough, the minimum changes nothing.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactorFor({1080, 1920}, {1080, 2340}, 0.5f, minimum),
                    Canvas::ScaleFactorFor({1080, 1920}, {1080, 2340}, 0.5f));
}

class RectHierarchy : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so restore has already noted the old size.
    RectHierarchy() {
        gfx::Screen::SetSize(540, 1170);  // scale factor 0.5
        canvas.AddComponent<Canvas>();
        panel.AddComponent<RectTransform>();
    }
    ScreenRestore restore;
    // Must stay above canvas and panel, whose initialisers create entities in its scene.
    Engine engine;
    Entity& canvas = engine.ActiveScene().CreateEntity("Canvas");  // no RectTransform of its own
    Entity& panel = engine.ActiveScene().CreateEntity("Panel", &canvas);
};

TEST_F(RectHierarchy, ChildrenFollowTheParentsScaleAroundItsPivot) {
    auto& p = *panel.GetComponent<RectTransform>();
    p.sizeDelta = {400, 400};
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    Entity& child = engine.ActiveScene().CreateEntity("Fill", &panel);
    auto& c = child.AddComponent<RectTransform>();
    c.Stretch();
    // Scaling happens around the pivot, so the left edge stays at 220 while the width halves from
    // 100 px to 50; a centred pivot would give 245 to 295.
    c.pivot = {0, 0.5f};
    child.GetTransform().SetLocalScale({0.5f, 1, 1});  // a bar half filled from the left
    // Panel: 400 canvas units at half scale = 100 px, centred on (270, 585).
    ExpectNear(p.ScreenRect(), {{220, 535}, {320, 635}});
    ExpectNear(c.ScreenRect(), {{220, 535}, {270, 635}});
    EXPECT_FLOAT_EQ(p.Size().x, 400);
}

TEST_F(RectHierarchy, SetAnchorsKeepWorldLeavesTheRectangleInPlace) {
    auto& p = *panel.GetComponent<RectTransform>();
    p.anchorMin = {0, 1};
    p.anchorMax = {0, 1};
    p.pivot = {0, 1};
    p.anchoredPosition = {40, -60};
    p.sizeDelta = {300, 200};
    const UiRect before = p.ScreenRect();
    // Only the stored numbers change: the pivot lies at (40, 2280) from the bottom left, so
    // measured from the centre anchor at (540, 1170) the offset becomes (-500, 1110).
    p.SetAnchorsKeepWorld({0.5f, 0.5f}, {0.5f, 0.5f});
    ExpectNear(p.ScreenRect(), before);
    EXPECT_EQ(p.anchorMin, (Vec2{0.5f, 0.5f}));
    p.SetAnchorsKeepWorld({0, 0}, {1, 1});
    ExpectNear(p.ScreenRect(), before);
    // The anchors now span the whole 1080 units, so a 300-unit width is stored as -780.
    EXPECT_NEAR(p.sizeDelta.x, 300 - 1080, 0.01f);
}

TEST_F(RectHierarchy, ScreenPositionMovesThePivot) {
    auto& p = *panel.GetComponent<RectTransform>();
    p.SetScreenPosition({100, 200});
    EXPECT_NEAR(p.ScreenPosition().x, 100, 0.01f);
    EXPECT_NEAR(p.ScreenPosition().y, 200, 0.01f);
    EXPECT_NEAR(p.anchoredPosition.x, (100 - 270) * 2, 0.01f) << "canvas units are 2 px here";
    // Only the height is set; the width keeps its default 100 units. The fraction would expose
    // rounding to whole units.
    p.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 73.6f);
    EXPECT_FLOAT_EQ(p.Size().y, 73.6f);
    EXPECT_FLOAT_EQ(p.Size().x, 100);
}
