// The tutorials of the first levels on the real game: the drawing hand, its dotted trail, the chain
// behind a rotator tutorial, the danger warnings and the hint on real time.
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/level/ChunkInfo.h"
#include "game/mechanics/Hint.h"
#include "game/mechanics/MechanicsRotator.h"
#include "game/mechanics/Tutor.h"
#include "game/mechanics/TutorDanger.h"
#include "game/mechanics/TutorRotator.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {
namespace {

class Tutorials : public ScreensScene {
protected:
    static constexpr const char* LevelOne = R"({"levels":[{"lasso":"L1","borders":["B4"]}]})";
    static constexpr const char* RotatorLevel = R"({"levels":[{"borders":["B17"]}]})";

    // The component in the given chunk of the level.
    template <class T>
    T* InChunk(int chunk) {
        Chunk* c = Level().GetChunkInfo(chunk).GetChunk();
        return c ? c->GetBehaviour().GetEntity().GetComponentInChildren<T>(true) : nullptr;
    }
    // A touch down on a drawing surface through the pointer input, as the player's finger.
    void TouchDown(const char* surface) {
        eng::Entity* s = engine.ActiveScene().Find(surface);
        ASSERT_NE(s, nullptr);
        eng::Entity* area = s->FindChild(std::string_view(surface) == "Lasso" ? "LassoDraw" : "DrawSurface");
        ASSERT_NE(area, nullptr);
        const eng::Vec2 at = area->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
        systems.Input().Feed({eng::input::PointerEvent::Phase::Down, 0, at});
        engine.Advance(1);
    }
    static bool Shown(const Tutor& tutor) {
        return tutor.GetEntity().ActiveInHierarchy() && tutor.hand && tutor.hand->ActiveInHierarchy();
    }
};

TEST_F(Tutorials, TheLassoHandRunsTheLoopInLevelOneAndGoesForGoodAtTheFirstTouch) {
    StartLevel(LevelOne);
    Tutor* lasso = InChunk<Tutor>(0);
    Tutor* line = InChunk<Tutor>(1);
    ASSERT_TRUE(lasso && line);
    EXPECT_TRUE(Shown(*lasso));
    EXPECT_FALSE(Shown(*line)) << "the border hand waits for its own chunk";

    // One run passes every point of the loop (a curve through them) and starts again at the first.
    const auto& points = lasso->GetPathPoints();
    ASSERT_GE(points.size(), 3u);
    std::vector<float> nearest(points.size(), 1e9f);
    for (int f = 0; f < static_cast<int>(lasso->cicleTutorDuration * 60) - 2; ++f) {
        engine.Advance(1);
        const eng::Vec3 at = lasso->hand->GetTransform().Position();
        for (std::size_t i = 0; i < points.size(); ++i) nearest[i] = std::min(nearest[i], (at - points[i]).Length());
    }
    for (std::size_t i = 1; i < points.size(); ++i) EXPECT_LT(nearest[i], 0.3f) << "point " << i;
    engine.Advance(6);
    EXPECT_LT((lasso->hand->GetTransform().Position() - points.front()).Length(), 1.5f) << "the next run began";
    EXPECT_TRUE(Shown(*lasso));

    TouchDown("Lasso");
    EXPECT_FALSE(lasso->GetEntity().ActiveSelf());
    // Drawing again in the same attempt does not bring it back.
    Session().SetLassoPhaseState(LassoPhaseState::Squeeze);
    Session().SetLassoPhaseState(LassoPhaseState::Draw);
    engine.Advance(1);
    EXPECT_FALSE(lasso->GetEntity().ActiveSelf());
    EXPECT_TRUE(lasso->IsHiddenForGood());

    // A restart from the checkpoint of the border stage: the lasso hand stays away, the line hand shows.
    StartLevel(LevelOne, 0, 1);
    lasso = InChunk<Tutor>(0);
    line = InChunk<Tutor>(1);
    ASSERT_TRUE(line);
    if (lasso) {
        EXPECT_FALSE(Shown(*lasso));
    }
    ASSERT_TRUE(RunUntil([&] { return InBorderState(BorderPhaseState::Draw); }, 600));
    engine.Advance(1);
    EXPECT_TRUE(Shown(*line));
    TouchDown("Lines");
    EXPECT_FALSE(line->GetEntity().ActiveSelf());
}

TEST_F(Tutorials, TheDottedTrailSwitchesEveryPunctInterval) {
    StartLevel(LevelOne);
    Tutor& tutor = *InChunk<Tutor>(0);
    ASSERT_TRUE(tutor.trail);
    int switches = 0;
    bool last = tutor.trail->emitting;
    float lastSwitch = eng::Time::GameTime();
    for (int f = 0; f < 120; ++f) {
        engine.Advance(1);
        if (tutor.trail->emitting != last) {
            last = tutor.trail->emitting;
            const float now = eng::Time::GameTime();
            if (switches > 0) {
                EXPECT_NEAR(now - lastSwitch, tutor.punctInterval, 1.f / 60 + 1e-4f);
            }
            lastSwitch = now;
            ++switches;
        }
    }
    EXPECT_NEAR(switches, 2.f / tutor.punctInterval, 1.f);
}

TEST_F(Tutorials, ADrawingHandChainedBehindARotatorShowsOnlyAfterTheTap) {
    StartLevel(RotatorLevel);
    TutorRotator& rotatorTutor = *InChunk<TutorRotator>(0);
    Tutor& line = *InChunk<Tutor>(0);
    ASSERT_TRUE(rotatorTutor.tapObservable);
    engine.Advance(30);
    EXPECT_TRUE(rotatorTutor.IsPulsing());
    EXPECT_TRUE(rotatorTutor.handHolder->ActiveSelf());
    EXPECT_TRUE(line.IsWaitingForPrevTutor());
    EXPECT_FALSE(Shown(line));

    auto* rotator = dynamic_cast<MechanicsRotator*>(rotatorTutor.tapObservable.Get());
    ASSERT_NE(rotator, nullptr);
    rotator->Tap();
    engine.Advance(1);
    EXPECT_FALSE(rotatorTutor.GetEntity().ActiveSelf());
    EXPECT_TRUE(Shown(line));
    // A second tap turns the tube again and changes nothing for the tutorials.
    engine.Advance(30);
    rotator->Tap();
    EXPECT_TRUE(Shown(line));

    // Once the chunk no longer waits for drawing, a tap shows nothing.
    StartLevel(RotatorLevel);
    TutorRotator& again = *InChunk<TutorRotator>(0);
    Tutor& waiting = *InChunk<Tutor>(0);
    engine.Advance(5);
    Session().SetBorderPhaseState(BorderPhaseState::BallsFalling);
    EXPECT_FALSE(again.GetEntity().ActiveSelf());
    dynamic_cast<MechanicsRotator*>(again.tapObservable.Get())->Tap();
    engine.Advance(1);
    EXPECT_FALSE(Shown(waiting));
}

TEST_F(Tutorials, OneDrawTouchHidesEveryShownTutorialOfThePhase) {
    // The line hand of the first chunk and the danger warning of the second (it warns in any chunk).
    StartLevel(R"({"levels":[{"borders":["B4","B9"]}]})");
    Tutor& line = *InChunk<Tutor>(0);
    TutorDanger& danger = *InChunk<TutorDanger>(1);
    engine.Advance(2);
    EXPECT_TRUE(Shown(line));
    EXPECT_TRUE(danger.IsActive());
    ASSERT_TRUE(danger.animator);
    EXPECT_TRUE(danger.animator->Enabled());
    TouchDown("Lines");
    EXPECT_FALSE(line.GetEntity().ActiveSelf());
    EXPECT_FALSE(danger.GetEntity().ActiveSelf());
    // The next stage's drawing does not bring the warning back.
    Session().SetBorderPhaseState(BorderPhaseState::BallsFalling);
    Session().SetBorderPhaseState(BorderPhaseState::Draw);
    EXPECT_FALSE(danger.IsActive());
    EXPECT_FALSE(danger.GetEntity().ActiveSelf());

    // The lasso warning of level 7 shows in the lasso phase only.
    StartLevel(R"({"levels":[{"lasso":"L4","borders":["B7"]}]})");
    TutorDanger& lassoDanger = *InChunk<TutorDanger>(0);
    EXPECT_TRUE(lassoDanger.IsActive());
    TouchDown("Lasso");
    EXPECT_FALSE(lassoDanger.GetEntity().ActiveSelf());
}

TEST_F(Tutorials, TheHintCountsRealSecondsAndATouchBeforeKeepsItAway) {
    StartLevel(R"({"levels":[{"borders":["B2"]}]})");
    Hint& hint = *InChunk<Hint>(0);
    ASSERT_FLOAT_EQ(hint.timeToHint, 5.f);
    // The game stands still (slowed to nothing) while the real seconds go by.
    engine.SetPaused(true);
    const float gameTime = eng::Time::GameTime();
    engine.Advance(60 * 5 - 10);
    EXPECT_FALSE(hint.IsShown());
    engine.Advance(12);
    EXPECT_TRUE(hint.IsShown());
    EXPECT_TRUE(hint.hand->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(eng::Time::GameTime(), gameTime);
    engine.SetPaused(false);
    TouchDown("Lines");
    EXPECT_FALSE(hint.GetEntity().ActiveSelf());

    StartLevel(R"({"levels":[{"borders":["B2"]}]})");
    Hint& early = *InChunk<Hint>(0);
    engine.Advance(60);
    TouchDown("Lines");
    engine.Advance(60 * 6);
    EXPECT_FALSE(early.IsShown());
    EXPECT_FALSE(early.GetEntity().ActiveSelf());
}

}  // namespace
}  // namespace game::test
