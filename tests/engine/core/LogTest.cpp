/*
 * Checks that a log capture keeps exact lines with their level and that captures nest.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(Log, CaptureSeesExactLinesAndRestoresSink) {
    {
        eng::LogCapture capture;
        eng::Log::Info("level 1 won, stars 3");
        eng::Log::Error("Chunk not found");
        EXPECT_TRUE(capture.HasInfo("level 1 won, stars 3"));
        EXPECT_TRUE(capture.HasError("Chunk not found"));
        EXPECT_FALSE(capture.HasError("level 1 won, stars 3"));
        {
            eng::LogCapture inner;
            eng::Log::Info("inner");
            EXPECT_EQ(inner.Lines().size(), 1u);
        }
        eng::Log::Info("after");
        // Three, not four: "inner" reached the inner capture alone, whose end made this one the
        // sink again.
        EXPECT_EQ(capture.Lines().size(), 3u);
    }
}
