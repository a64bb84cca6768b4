// The level HUD: the star panel under the level label opens when the balls of the last stage fall,
// the stage bars fill from their authored values, the chunk name follows the attempt.
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/Chunk.h"
#include "game/level/ChunkInfo.h"
#include "game/ui/ChunkNameDisplayer.h"
#include "game/ui/LevelNumAndStartHolder.h"
#include "game/ui/StageDisplayer.h"
#include "game/ui/StageDisplayerElement.h"
#include "game/ui/StarPanel.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {
namespace {

// Drives the level HUD on the running game scene and checks what it shows after the session
// changes. LevelHud starts a level at a chosen stage, empties its line count so the balls fall,
// then lets frames run and reads the holder's height and the star panel's scale. StageBars builds
// its own row of bars instead, because fill, clamping and gift depend on authored fields that its
// tests vary. Time is counted in frames of 1/60 s, so 30 frames make half a second.
class LevelHud : public ScreensScene {
protected:
    static constexpr const char* ThreeStages = R"({"levels":[{"borders":["B4","B2","B7"]}]})";
    LevelNumAndStartHolder& Holder() { return *Ui().labelLevelAndStarPanel; }
    float HolderHeight() { return Holder().rectTransform->Size().y; }
    float StarPanelScale() { return Holder().starPanel->GetTransform().LocalScale().x; }
    // Spends the stage's lines, which releases its balls.
    void ReleaseBalls() {
        // With no lines left the border phase moves on while frames run, so the helper waits for
        // the state, up to the limit of 300, instead of setting it.
        Session().SetLevelLinesCount(0);
        ASSERT_TRUE(RunUntil([&] { return InBorderState(BorderPhaseState::BallsFalling); }, 300));
    }
};

TEST_F(LevelHud, TheStarPanelOpensOnlyWhenTheBallsOfTheLastStageAreReleased) {
    for (int stage : {0, 1, 2}) {
        SCOPED_TRACE("stage index " + std::to_string(stage));
        // Each pass starts the level afresh at the given stage index, so the last stage is reached
        // without playing the two before it.
        StartLevel(ThreeStages, 0, stage);
        EXPECT_FLOAT_EQ(HolderHeight(), LevelNumAndStartHolder::StartHeight);
        EXPECT_FLOAT_EQ(StarPanelScale(), 0.f);
        ReleaseBalls();
        engine.Advance(31);  // the two 0.25 s steps of the opening, with room to spare
        const bool last = stage == 2;
        // Stages 0 and 1 wait the same 31 frames as stage 2, so a panel that opened too early
        // would be caught here with a changed height or scale.
        EXPECT_EQ(Holder().IsStarPanelOpen(), last);
        EXPECT_FLOAT_EQ(HolderHeight(), last ? LevelNumAndStartHolder::OpenHeight : LevelNumAndStartHolder::StartHeight);
        EXPECT_NEAR(StarPanelScale(), last ? 1.f : 0.f, 1e-4f);
    }
}

TEST_F(LevelHud, ASoloLassoLevelNeverOpensTheStarPanel) {
    StartLevel(R"({"levels":[{"lasso":"L3"}]})");
    Manager().OnSoloLassoChunkWinConditionReached();  // decided without a border phase
    // 60 frames are a full second, twice what the opening takes.
    engine.Advance(60);
    EXPECT_FALSE(Holder().IsStarPanelOpen());
    EXPECT_FLOAT_EQ(StarPanelScale(), 0.f);
}

TEST_F(LevelHud, TheChunkNameFollowsTheCurrentChunk) {
    StartLevel(ThreeStages);
    eng::Entity& root = engine.ActiveScene().CreateEntity("ChunkName");
    auto& label = root.AddComponent<eng::ui::Text>();
    auto& displayer = root.AddComponent<ChunkNameDisplayer>();
    // The label has to be set before Init, which fills it straight away: the check below runs
    // without a frame in between.
    displayer.levelName.Reset(&label);
    displayer.Init(Session());
    // Looks the chunk up again on each call, so after the index moves it gives the name of the new
    // chunk's entity.
    const auto name = [&] { return Session().GetCurrentChunkInfo().GetChunk()->GetBehaviour().GetEntity().Name(); };
    EXPECT_EQ(label.text, name());
    const std::string first = label.text;
    // No frame runs before the next check, so the label has to change as part of the index change
    // itself.
    Session().IncCurrentChunkIndex();
    EXPECT_EQ(label.text, name());
    // Guards the check above, which would also hold if both chunks had the same name.
    EXPECT_NE(label.text, first);
}

// Five bars built as in the HUD: a fill and a gift under each.
class StageBars : public ScreensScene {
protected:
    StageDisplayer& Make(int bars, int stage, int gift) {
        eng::Entity& row = engine.ActiveScene().CreateEntity("StageBars");
        // The row stays inactive until the bars and the three authored fields are in place, so the
        // displayer first becomes active with complete data.
        row.SetActive(false);
        auto& displayer = row.AddComponent<StageDisplayer>();
        // Five bars are made whatever the number asked for, so a test can also see what happens to
        // those beyond it.
        for (int i = 0; i < 5; ++i) {
            eng::Entity& bar = engine.ActiveScene().CreateEntity("Bar" + std::to_string(i), &row);
            auto& element = bar.AddComponent<StageDisplayerElement>();
            eng::Entity& fill = engine.ActiveScene().CreateEntity("Fill", &bar);
            element.elementFill.Reset(&fill.AddComponent<eng::ui::RectTransform>());
            eng::Entity& giftImage = engine.ActiveScene().CreateEntity("Gift", &bar);
            element.gift.Reset(&giftImage.AddComponent<eng::ui::Image>());
            displayer._stageDisplayerElements.emplace_back(&element);
        }
        displayer.debugElementsAmount = bars;
        displayer.currentStage = stage;
        displayer.giftShowingIndex = gift;
        row.SetActive(true);
        return displayer;
    }
    StageDisplayerElement& Bar(StageDisplayer& d, int oneBased) {
        // Stages count from 1 and the vector from 0; oneBased must lie between 1 and 5.
        return *d._stageDisplayerElements[static_cast<std::size_t>(oneBased - 1)];
    }
};

TEST_F(StageBars, FullBarsBeforeTheStageTheStageFillingOverItsDurationTheGiftOnItsBar) {
    StartLevel(R"({"levels":[{"borders":["B4"]}]})");
    StageDisplayer& d = Make(5, 3, 5);
    engine.Advance(1);  // start
    EXPECT_FLOAT_EQ(Bar(d, 1).GetFill(), 1.f);
    EXPECT_FLOAT_EQ(Bar(d, 2).GetFill(), 1.f);
    EXPECT_LT(Bar(d, 3).GetFill(), 0.2f);
    EXPECT_FLOAT_EQ(Bar(d, 4).GetFill(), 0.f);
    engine.Advance(27);  // about 0.47 s
    // 28 frames have run. The bounds are wide, so the test asks for a bar under way without fixing
    // the shape of its curve.
    EXPECT_GT(Bar(d, 3).GetFill(), 0.2f);
    EXPECT_LT(Bar(d, 3).GetFill(), 1.f);
    engine.Advance(35);  // past 1 s
    // 1 + 27 + 35 = 63 frames, or 1.05 s: the stage's bar is full and the next one has not begun.
    EXPECT_FLOAT_EQ(Bar(d, 3).GetFill(), 1.f);
    EXPECT_FLOAT_EQ(Bar(d, 4).GetFill(), 0.f);
    EXPECT_FLOAT_EQ(Bar(d, 5).GetFill(), 0.f);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Bar(d, i).IsGiftShown(), i == 5) << i;
}

TEST_F(StageBars, StageAndGiftAreClampedToTheBarsShown) {
    StartLevel(R"({"levels":[{"borders":["B4"]}]})");
    // With three bars, stage 7 and gift 9 both come down to 3, and the displayer writes the
    // clamped values back into its fields.
    StageDisplayer& d = Make(3, 7, 9);
    engine.Advance(70);
    EXPECT_EQ(d.currentStage, 3);
    EXPECT_EQ(d.giftShowingIndex, 3);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        // Bars 4 and 5 are switched off, with no fill and no gift; bar 3 is both the stage's bar
        // and the gift's, full after 70 frames.
        EXPECT_EQ(Bar(d, i).GetEntity().ActiveSelf(), i <= 3);
        EXPECT_FLOAT_EQ(Bar(d, i).GetFill(), i <= 3 ? 1.f : 0.f);
        EXPECT_EQ(Bar(d, i).IsGiftShown(), i == 3);
    }
}

}  // namespace
}  // namespace game::test
