// Math gates on the real gate templates in the game scene: production per frame, cooldowns, the subtraction
// countdown and the shared light haptic.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "game/balls/CollisionDetectorOnlyEnter.h"
#include "game/mechanics/ComponentMultiplier.h"
#include "game/mechanics/ComponentSubtraction.h"
#include "game/mechanics/MathObjectsUtil.h"
#include "game/services/HapticServiceEmpty.h"
#include "game/services/HapticServiceIOS.h"
#include "tests/game/mechanics/MechanicsScene.h"

namespace game::test {
namespace {

class Gates : public MechanicsScene {
protected:
    Gates() { StartChunks(R"("B8")"); }

    // A gate far from the chunk's walls; entries are fed through its trigger callback.
    ComponentMultiplier& Multiplier(int spawnLimit, eng::Vec3 at = {80, 0, 0}) {
        auto& gate = Place<ComponentMultiplier>("Mechanics/Multiplier", at);
        gate.spawnLimit = spawnLimit;
        return gate;
    }
    static void Enter(ComponentMultiplier& gate, SmallBall& ball) { gate.collisionDetector->OnTriggerEnter(*ball.Collider()); }
    int ActiveBalls() { return Balls().GetActiveBallsAmount(); }
};

struct ProductionRow {
    std::vector<int> entries;  // multiplier of each entering ball, all in one step
    int spawnLimit;
    std::vector<int> newBallsPerFrame;
};

TEST_F(Gates, ProductionPerFrameFollowsTheQueueAndTheSpawnLimit) {
    const std::vector<ProductionRow> rows = {
        {{2}, 5, {1, 0}},     {{1}, 5, {0, 0}},    {{10}, 5, {4, 4, 0}},
        {{3, 3}, 5, {3, 0}},  {{2, 5}, 5, {3, 1}}, {{5, 2}, 5, {4, 1, 0}},
    };
    float x = 80;
    for (const auto& row : rows) {
        auto& gate = Multiplier(row.spawnLimit, {x, 0, 0});
        x += 20;
        for (int m : row.entries) {
            gate.multiplier = m;
            Enter(gate, Ball({gate.GetTransform().Position().x, 0, 0}, true));
        }
        std::vector<int> made;
        for (std::size_t f = 0; f < row.newBallsPerFrame.size(); ++f) {
            const int before = ActiveBalls();
            engine.Advance(1);
            made.push_back(ActiveBalls() - before);
        }
        EXPECT_EQ(made, row.newBallsPerFrame) << "entries " << row.entries.size() << " first x" << row.entries[0];
        EXPECT_EQ(gate.GetQueueLength(), 0);
    }
}

TEST_F(Gates, TimesOneMakesNoBallButPulsesAndAsksBothHaptics) {
    auto& gate = Multiplier(5);
    gate.multiplier = 1;
    engine.Advance(20, 0.1f);  // past the haptic throttles
    const int before = ActiveBalls();
    const std::size_t entities = Scene().EntityCount();
    // The presets the device receives, from here on.
    const std::size_t heard = haptics.played.size();
    auto since = [&] { return std::vector<sdk::HapticPreset>(haptics.played.begin() + static_cast<long>(heard), haptics.played.end()); };
    using P = sdk::HapticPreset;
    Enter(gate, Ball({80, 0, 0}, true));
    EXPECT_EQ(since(), std::vector<P>{P::LightImpact}) << "the gates' light pulse, at the entry";
    EXPECT_TRUE(gate.GetLabelTween().IsPlaying());
    constexpr std::size_t EntitiesPerBall = 2;  // a ball and its trail
    EXPECT_EQ(Scene().EntityCount(), entities + 2 * EntitiesPerBall);  // the ball and its queued copy
    engine.Advance(1, 0.1f);
    // The pass's multiply haptic (light impact on the game's table), 0.1 s after the pulse: within the
    // gates' 0.23 s interval, so it cannot be a second pulse.
    EXPECT_EQ(gate.GetQueueLength(), 0);
    EXPECT_EQ(since(), (std::vector<P>{P::LightImpact, P::LightImpact})) << "the multiply haptic, at the pass";
    MathObjectsUtil::Vibrate(Manager().GetHapticService());
    EXPECT_EQ(since().size(), 2u) << "a pulse now is still inside the gates' interval";
    engine.Advance(1);
    EXPECT_EQ(ActiveBalls(), before + 1);
    EXPECT_EQ(Scene().EntityCount(), entities + EntitiesPerBall);  // the copy is gone
    EXPECT_EQ(since().size(), 2u);

    // On the other phone table the multiply haptic has a preset of its own.
    HapticService::UseHaptic(std::make_unique<HapticServiceIOS>(&haptics));
    engine.Advance(20, 0.1f);
    const std::size_t heardOther = haptics.played.size();
    Enter(gate, Ball({80, 0, 0}, true));
    engine.Advance(1, 0.1f);
    EXPECT_EQ(std::vector<P>(haptics.played.begin() + static_cast<long>(heardOther), haptics.played.end()),
              (std::vector<P>{P::LightImpact, P::SoftImpact}));
    HapticService::UseHaptic(std::make_unique<HapticServiceEmpty>());  // it would outlive this recording device
}

TEST_F(Gates, AFallingBallDoublesOnceAndANewBallIsNotMultipliedByItsOwnGate) {
    // A ball dropped through a doubling gate, then through a second doubling gate below.
    auto& upper = Multiplier(5, {80, 0, 0});
    auto& lower = Multiplier(5, {80, -4, 0});
    const int before = ActiveBalls();
    Ball({80, 1.5f, 0});
    EXPECT_TRUE(RunUntil([&] { return ActiveBalls() == before + 4; }, 120));
    // The gate's own new balls bounce around it and may touch it again: nothing more is made.
    engine.Advance(60);
    EXPECT_EQ(ActiveBalls(), before + 4);
    EXPECT_EQ(upper.GetQueueLength(), 0);
    EXPECT_EQ(lower.GetQueueLength(), 0);
}

TEST_F(Gates, WithoutOnlyOnceABallIsTakenAgainAfterHalfASecond) {
    auto& gate = Multiplier(5);
    gate.affectBallOnlyOnce = false;
    SmallBall& ball = Ball({80, 0, 0}, true);
    Enter(gate, ball);
    engine.Advance(1);
    ASSERT_TRUE(gate.IsInCooldown(ball));
    engine.Advance(20);  // 0.33 s
    Enter(gate, ball);
    EXPECT_EQ(gate.GetQueueLength(), 0);
    engine.Advance(12);  // 0.53 s
    EXPECT_FALSE(gate.IsInCooldown(ball));
    Enter(gate, ball);
    EXPECT_EQ(gate.GetQueueLength(), 1);
}

TEST_F(Gates, SubtractionSwallowsItsCountThenFadesAndLetsBallsPass) {
    eng::Entity& holder = Scene().CreateEntity("Holder", &ChunkEntity());
    holder.SetActive(false);
    auto& gate = Place<ComponentSubtraction>("Mechanics/Subtraction", {80, 0, 0}, &holder);
    gate.value = 3;
    holder.SetActive(true);
    ASSERT_EQ(gate.label->GetText(), "-3");
    std::vector<eng::Ref<SmallBall>> balls;
    for (int i = 0; i < 4; ++i) balls.emplace_back(&Ball({80, 0, 0}, true));
    for (int i = 0; i < 3; ++i) {
        gate.collisionDetector->OnTriggerEnter(*balls[static_cast<std::size_t>(i)]->Collider());
        EXPECT_FALSE(Alive(balls[static_cast<std::size_t>(i)]));
        if (i < 2) {
            EXPECT_EQ(gate.label->GetText(), "-" + std::to_string(2 - i));
        }
    }
    EXPECT_TRUE(gate.IsDone());
    EXPECT_EQ(gate.label->GetText(), "0");
    gate.collisionDetector->OnTriggerEnter(*balls[3]->Collider());
    EXPECT_TRUE(Alive(balls[3]));
    engine.Advance(30);
    EXPECT_NEAR(gate.label->GetTransform().LocalScale().x, 0.f, 1e-4f);
    auto* panel = gate.GetEntity().FindChild("Multiplier")->ChildAt(0)->GetComponent<eng::gfx::MeshRenderer>();
    EXPECT_FLOAT_EQ(panel->GetMaterial(0).GetColor("_TintColor").a, 0.18f);
}

TEST_F(Gates, ManyBallsWithinAQuarterSecondGiveOneLightPulse) {
    engine.Advance(20, 0.1f);
    const int before = haptics.Count(sdk::HapticPreset::LightImpact);
    // Four pulses 0.067 s apart (beyond the service's own throttle), all within 0.23 s.
    for (int i = 0; i < 4; ++i) {
        MathObjectsUtil::Vibrate(Manager().GetHapticService());
        engine.Advance(4);
    }
    EXPECT_EQ(haptics.Count(sdk::HapticPreset::LightImpact) - before, 1);
    engine.Advance(3);
    MathObjectsUtil::Vibrate(Manager().GetHapticService());
    EXPECT_EQ(haptics.Count(sdk::HapticPreset::LightImpact) - before, 2);
}

}  // namespace
}  // namespace game::test
