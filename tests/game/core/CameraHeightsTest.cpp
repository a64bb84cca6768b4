/*
 * Checks the camera's sizing arithmetic through static functions alone, with no scene: the height
 * for the next border stage, and the view size for a window's aspect.
 */
#include <gtest/gtest.h>

#include "game/flow/CamExtendWidth.h"
#include "game/flow/GameCameraController.h"

namespace game::test {
namespace {

TEST(CameraHeights, NextBorderStageIsFramedAtTheChunkReferenceHeight) {
    struct Case {
        int leaving;
        bool lasso;
        float y;
    };
    // Each stage further down lowers the camera by 50; a level with a lasso starts from -31, one
    // without from -38.
    for (Case c : {Case{0, true, -31}, Case{1, true, -81}, Case{2, true, -131}, Case{0, false, -38},
                   Case{1, false, -88}})
        EXPECT_FLOAT_EQ(GameCameraController::EvalNextBorderStageY(c.leaving, c.lasso), c.y)
            << c.leaving << " " << c.lasso;
}

TEST(CameraHeights, WidthIsKeptOnNarrowScreens) {
    const float target = 1080.f / 1920.f;
    // 33 is the horizontal angle: 2 * atan(tan(16.5) / 0.45) gives 66.7 vertical degrees. A window
    // wider than the target divides by 0.5625 instead, giving 55.5.
    EXPECT_NEAR(CamExtendWidth::EvalPerspectiveFov(33, target, 1080.f / 2400.f), 66.7f, 0.05f);
    EXPECT_NEAR(CamExtendWidth::EvalPerspectiveFov(33, target, 1536.f / 2048.f), 55.5f, 0.05f);
    EXPECT_FLOAT_EQ(CamExtendWidth::EvalOrthographicSize(21.3f, target, 0.75f), 21.3f);
    EXPECT_NEAR(CamExtendWidth::EvalOrthographicSize(21.3f, target, 0.45f), 21.3f * target / 0.45f, 1e-4f);
}

}  // namespace
}  // namespace game::test
