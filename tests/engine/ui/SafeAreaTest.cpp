#include <gtest/gtest.h>

#include "engine/ui/SafeArea.h"
#include "engine/ui/Screen.h"

using namespace eng::ui;

namespace {
class SafeAreaTest : public ::testing::Test {
protected:
    ~SafeAreaTest() override { Screen::Reset(); }
};
}  // namespace

TEST_F(SafeAreaTest, DesktopHasTheWholeScreen) {
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(SafeArea::Rect(), (PixelRect{0, 0, 1080, 2340}));
}

TEST_F(SafeAreaTest, InsetsAreMeasuredFromTheBottomLeft) {
    Screen::SetSize(1080, 2340);
    SafeArea::SetInsets(0, 0, 0, 90);  // a notch at the top
    EXPECT_EQ(SafeArea::Rect(), (PixelRect{0, 0, 1080, 2250}));
    EXPECT_EQ(Screen::SafeArea().y, 90) << "the screen record counts from the top";
    SafeArea::SetInsets(10, 40, 20, 90);
    EXPECT_EQ(SafeArea::Rect(), (PixelRect{10, 40, 1050, 2210}));
    SafeArea::SetInsets(2000, 0, 500, 3000);  // more than the screen
    EXPECT_EQ(SafeArea::Rect(), (PixelRect{1080, 0, 0, 0}));
    SafeArea::ClearInsets();
    Screen::SetSize(2340, 1080);  // turned: follows the new size
    EXPECT_EQ(SafeArea::Rect(), (PixelRect{0, 0, 2340, 1080}));
}
