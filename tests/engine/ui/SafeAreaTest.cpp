/*
 * Checks the usable screen rectangle, counted from the bottom left, as insets are set, exceed the
 * screen and are cleared.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/ScreenRestore.h"
#include "engine/render/Screen.h"

using namespace eng;
using namespace eng::ui;

namespace {
class SafeAreaTest : public ::testing::Test {
protected:
    ScreenRestore restore;
};
}  // namespace

TEST_F(SafeAreaTest, DesktopHasTheWholeScreen) {
    gfx::Screen::SetSize(1080, 2340);
    EXPECT_EQ(SafeArea::Rect(), (PixelRect{0, 0, 1080, 2340}));
}

TEST_F(SafeAreaTest, InsetsAreMeasuredFromTheBottomLeft) {
    gfx::Screen::SetSize(1080, 2340);
    SafeArea::SetInsets(0, 0, 0, 90);  // a notch at the top
    EXPECT_EQ(SafeArea::Rect(), (PixelRect{0, 0, 1080, 2250}));
    EXPECT_EQ(gfx::Screen::SafeArea().y, 90) << "the screen record counts from the top";
    // The order is left, bottom, right, top: width 1080 - 10 - 20 = 1050, height 2340 - 40 - 90 =
    // 2210.
    SafeArea::SetInsets(10, 40, 20, 90);
    EXPECT_EQ(SafeArea::Rect(), (PixelRect{10, 40, 1050, 2210}));
    // The left inset is clamped to 1080 and leaves no width; sizes stop at 0 instead of going
    // negative.
    SafeArea::SetInsets(2000, 0, 500, 3000);  // more than the screen
    EXPECT_EQ(SafeArea::Rect(), (PixelRect{1080, 0, 0, 0}));
    SafeArea::ClearInsets();
    gfx::Screen::SetSize(2340, 1080);  // turned: follows the new size
    EXPECT_EQ(SafeArea::Rect(), (PixelRect{0, 0, 2340, 1080}));
}
