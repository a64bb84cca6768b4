/*
 * Hands balls straight to a finish trigger and reads back the cup's counter, fill and state. The
 * fixture builds the trigger, its cup and the play context by hand. A test then sets the target on
 * the session the context points to and calls Init before the first ball arrives. From there the
 * trigger keeps the collected count, while the cup shows progress and finishes when the target is
 * met.
 */
#include "engine/physics/CircleCollider.h"
#include "engine/render/Text3D.h"
#include "game/finish/FinishCup.h"
#include "game/finish/FinishTrigger.h"
#include "tests/game/border/LineScene.h"
#include "tests/game/core/SessionPlayContext.h"

namespace game::test {
namespace {

class FinishScene : public LineScene {
protected:
    FinishScene() {
        eng::Entity& root = GetScene().CreateEntity("Finish");
        trigger = &root.AddComponent<FinishTrigger>();
        eng::Entity& cupEntity = GetScene().CreateEntity("FinishTriggerCup", &root);
        cup = &cupEntity.AddComponent<FinishCup>();
        eng::Entity& holder = GetScene().CreateEntity("Holder", &cupEntity);
        cup->cupRendererHolder.Reset(&holder);
        eng::Entity& text = GetScene().CreateEntity("CounterText", &cupEntity);
        text.AddComponent<eng::gfx::Text3D>();
        text.SetActive(false);
        cup->ballsCounterText.Reset(&text);
        trigger->finishCup.Reset(cup);
        context = &GetScene().CreateEntity("Context").AddComponent<SessionPlayContext>();
        context->session = &session;
    }

    // The layer sets this collider apart from the crate in the zero-target test, which has the
    // same collider type but is not counted.
    eng::phys::Collider& NewBall() {
        eng::Entity& ball = GetScene().CreateEntity("Ball");
        ball.SetLayer(eng::phys::Layers::NameToLayer("SmallBall0"));
        return ball.AddComponent<eng::phys::CircleCollider>();
    }

    FinishTrigger* trigger = nullptr;
    FinishCup* cup = nullptr;
    SessionPlayContext* context = nullptr;
};

TEST_F(FinishScene, TenthBallOfTenCelebratesOnceAndLaterBallsStillCount) {
    session.SetBallsToWinAmount(10);
    trigger->Init(*context);
    auto shown = [&] { return cup->GetCounter() ? cup->GetCounter()->GetComponent<eng::gfx::Text3D>()->text : ""; };
    EXPECT_EQ(shown(), "10") << "the target shows before the first ball";
    for (int k = 0; k < 9; ++k) {
        trigger->OnConsumeTriggerEnter(NewBall());
        Step(6);
    }
    // The counter runs down while the fill runs up: 10 wanted less 9 collected shows 1, and the
    // fill is 9 / 10 = 0.9.
    EXPECT_EQ(shown(), "1");
    EXPECT_TRUE(cup->IsFirstBall());
    EXPECT_EQ(cup->GetState(), FinishCup::State::Active);
    EXPECT_NEAR(cup->GetFillAmount(), 0.9f, 1e-5f);
    // One count in one place, however many balls came.
    EXPECT_EQ(cup->GetCountersCreated(), 1);
    trigger->OnConsumeTriggerEnter(NewBall());
    EXPECT_EQ(cup->GetState(), FinishCup::State::Finished);
    EXPECT_FALSE(trigger->IsCounterActive());
    EXPECT_EQ(cup->GetCounter(), nullptr);
    Step(10);
    // The eleventh ball raises the collected count but nothing on the cup: 11 / 10 would be 1.1,
    // yet the fill stays at 1 and no second celebration or counter appears.
    trigger->OnConsumeTriggerEnter(NewBall());
    EXPECT_EQ(trigger->GetCollectedCount(), 11);
    EXPECT_EQ(cup->GetCelebrations(), 1);
    EXPECT_EQ(cup->GetCountersCreated(), 1);
    EXPECT_NEAR(cup->GetFillAmount(), 1.f, 1e-5f);  // frozen once finished
}

TEST_F(FinishScene, ZeroTargetShowsAFullCupAndNonBallsAreIgnored) {
    session.SetBallsToWinAmount(0);
    trigger->Init(*context);
    EXPECT_EQ(cup->GetState(), FinishCup::State::Finished);
    eng::Entity& crate = GetScene().CreateEntity("Crate");
    // The cup being finished already is not what keeps this count at 0: in the ten-ball test a
    // ball that comes after the finish is still counted.
    trigger->OnConsumeTriggerEnter(crate.AddComponent<eng::phys::CircleCollider>());
    EXPECT_EQ(trigger->GetCollectedCount(), 0);
}

}  // namespace
}  // namespace game::test
