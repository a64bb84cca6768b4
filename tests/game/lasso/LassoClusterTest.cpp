/*
 * Runs a table of ball layouts through LassoCluster::IsComplete, which must accept a layout only
 * when its balls form one touching group that reaches the pin.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/lasso/LassoCluster.h"

using eng::Vec3;
using game::LassoCluster;

namespace {
// positions[i] and scales[i] describe the same ball, so both lists need the same length.
struct Case {
    const char* name;
    std::vector<Vec3> positions;
    std::vector<float> scales;
    bool complete;
};
}  // namespace

TEST(LassoCluster, SuccessNeedsOneClusterTouchingThePin) {
    const Vec3 pin{0, 0, 0};
    // At scale 3 the reach to the pin ends between 4.8 and 4.875, and balls 2.9 apart still touch.
    // The chain at 4, 6.9 and 9.8 therefore passes although only its first ball reaches the pin.
    const std::vector<Case> cases = {
        {"no ball", {}, {}, false},
        {"one ball within reach", {{4.8f, 0, 0}}, {3}, true},
        {"one ball just out of reach", {{4.875f, 0, 0}}, {3}, false},
        {"two pressed together, one at the pin", {{4, 0, 0}, {6.9f, 0, 0}}, {3, 3}, true},
        {"two at the pin, not touching each other", {{4, 0, 0}, {-4, 0, 0}}, {3, 3}, false},
        {"two touching, neither at the pin", {{8, 0, 0}, {10.5f, 0, 0}}, {3, 3}, false},
        {"chain of three from the pin", {{4, 0, 0}, {6.9f, 0, 0}, {9.8f, 0, 0}}, {3, 3, 3}, true},
        {"third ball apart", {{4, 0, 0}, {6.9f, 0, 0}, {0, 12, 0}}, {3, 3, 3}, false},
        // Every centre must be touched by some other ball, judged by that ball's own scale.
        {"sizes differ: small ball is touched but does not touch back", {{4, 0, 0}, {6, 0, 0}}, {3, 1}, false},
        {"same distance, equal sizes", {{4, 0, 0}, {6, 0, 0}}, {3, 3}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LassoCluster::IsComplete(pin, c.positions, c.scales), c.complete) << c.name;
}
