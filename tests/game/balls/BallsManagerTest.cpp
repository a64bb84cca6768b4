/*
 * Exercises BallsManager inside a simulated scene: how many balls it counts in each state, how
 * touch wakes sleeping balls, and what popping or destroying a ball leaves behind. The fixture
 * adds the manager and a stepping component to the LassoScene base and creates balls through the
 * manager's own calls. Tests then advance time with Frames, 0.02 s a frame, and read the counts,
 * states or splashes. Balls stay registered between steps of a test, so bursts are measured as
 * differences.
 */
#include "tests/game/lasso/LassoScene.h"

#include "engine/physics/Body.h"
#include "engine/render/ParticleEffect.h"
#include "game/balls/SmallBall.h"
#include "game/balls/SmallBallStyle.h"

namespace game::test {
namespace {

class BallsRegistry : public LassoScene {
protected:
    BallsRegistry() {
        Scene().CreateEntity("Physics").AddComponent<TwoStepSimulation>().physics = &physics;
        manager = &Scene().CreateEntity("Balls").AddComponent<BallsManager>();
        // The sole burst template, a group of 25, so other amounts have to be made up from whole
        // or partial groups.
        manager->ballsForBigBallExplosion.emplace_back(
            eng::Resources::LoadTemplate("Balls/BurstGroup25")->GetComponent<BallsGroup>());
        ballTemplate = eng::Resources::LoadTemplate("Balls/SmallBall")->GetComponent<SmallBall>();
    }
    SmallBall& Ball(eng::Vec2 at, SmallBall::BallState state) {
        SmallBall* ball = manager->CreateBall(*ballTemplate, nullptr, {at, 0});
        // CreateBall yields an active ball, so a sleeping one is built by hand: the first ball is
        // given back, and a fresh copy gets its state before Add, which is what makes the manager
        // count it as inactive.
        if (state == SmallBall::BallState::Inactive) {
            manager->DestroyBall(*ball);
            eng::Entity& e = Scene().Instantiate(ballTemplate->GetEntity(), {at, 0}, eng::Quat::Identity());
            ball = e.GetComponent<SmallBall>();
            ball->state = state;
            // A kinematic body isn't moved by gravity or contacts, so the sleeper stays where it
            // was put until it wakes.
            ball->GetBody()->SetBodyType(eng::phys::BodyType::Kinematic);
            manager->Add(*ball);
        }
        return *ball;
    }
    BallsManager* manager = nullptr;
    SmallBall* ballTemplate = nullptr;
};

TEST_F(BallsRegistry, BurstOfSixtyFromGroupsOfTwentyFiveGivesExactlySixty) {
    // 60 needs two full groups and part of a third, 25 is exactly one, and 1 and 7 are less than
    // one. Balls of earlier rounds remain, hence the count taken before each burst.
    for (int n : {60, 25, 1, 7}) {
        const auto before = manager->GetActiveBallsAmount();
        const auto made = manager->CreateBallsOnBigBallExplosion(nullptr, {0, 0, 0}, n, {});
        EXPECT_EQ(static_cast<int>(made.size()), n);
        EXPECT_EQ(manager->GetActiveBallsAmount() - before, n);
    }
}

TEST_F(BallsRegistry, ActiveBallWakesATouchedInactiveBallThroughActivating) {
    SmallBall& sleeper = Ball({0, 0}, SmallBall::BallState::Inactive);
    SmallBall& other = Ball({0.95f, 0}, SmallBall::BallState::Inactive);  // touching the sleeper
    int raised = 0;
    auto sub = manager->OnBallBecameActive.Subscribe([&](SmallBall&) { ++raised; });
    EXPECT_EQ(manager->GetInactiveBallsAmount(), 2);
    Frames(10);
    EXPECT_EQ(raised, 0);  // two inactive balls touching stay asleep
    Ball({0, 3}, SmallBall::BallState::Active);  // falls onto the sleeper
    // Steps one frame at a time and stops at the first change, since Activating lasts only a few
    // frames and a longer jump could miss it. The limit is 100 frames, or 2 s.
    for (int f = 0; f < 100 && sleeper.GetState() == SmallBall::BallState::Inactive; ++f) Frames(1);
    ASSERT_EQ(sleeper.GetState(), SmallBall::BallState::Activating);
    // The event comes when waking starts, not when the ball reaches Active.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(manager->GetInactiveBallsAmount(), 1);
    EXPECT_EQ(other.GetState(), SmallBall::BallState::Inactive);  // an activating ball wakes nobody yet
    Frames(3);  // 0.06 s
    EXPECT_EQ(sleeper.GetState(), SmallBall::BallState::Active);
    EXPECT_TRUE(sleeper.GetBody()->IsDynamic());
    // Now dynamic, it wakes the neighbour it rests against (by its contact sweep or the contact that begins).
    for (int f = 0; f < 5 && other.GetState() == SmallBall::BallState::Inactive; ++f) Frames(1);
    // Either Activating or Active will do, as the frame in which the contact is noticed isn't
    // fixed.
    EXPECT_NE(other.GetState(), SmallBall::BallState::Inactive);
    EXPECT_EQ(raised, 2);
}

TEST_F(BallsRegistry, PassThroughLastsATenthOfASecondAfterTheLastCall) {
    SmallBall& ball = Ball({0, 0}, SmallBall::BallState::Active);
    // Read before the call, which moves the ball to another layer for a while.
    const int own = ball.GetEntity().Layer();
    ball.TemporaryDisableCollisionWithBalls();
    Frames(3);  // 0.06 s
    ball.TemporaryDisableCollisionWithBalls();
    // By now 0.14 s have passed since the first call, so the layer would already be back if the
    // second hadn't restarted the time. Two more frames make 0.12 s since the second call, past
    // the tenth.
    Frames(4);  // 0.08 s after the second call
    EXPECT_EQ(ball.GetEntity().Layer(), BallLayersUtil::GetBallNotCollidingWithBallsLayer());
    Frames(2);
    EXPECT_EQ(ball.GetEntity().Layer(), own);
}

// Chroma direction of a colour: equal for colours of one hue, whatever their saturation and brightness.
eng::Vec3 Hue(eng::Color c) {
    // Subtracting the smallest channel removes the white part, and dividing by the spread removes
    // the brightness. (0.2, 0.6, 1) and the darker (0.1, 0.3, 0.5) both become (0, 0.5, 1).
    const float lo = std::min({c.r, c.g, c.b}), hi = std::max({c.r, c.g, c.b});
    // Greys have next to no spread and give zero instead of a division by almost nothing.
    return hi - lo < 1e-3f ? eng::Vec3{} : eng::Vec3{(c.r - lo) / (hi - lo), (c.g - lo) / (hi - lo), (c.b - lo) / (hi - lo)};
}

TEST_F(BallsRegistry, APoppedBallSplashesInItsColourAndTheSplashRemovesItselfWhenDone) {
    manager->ballSplashTemplate0 = eng::Resources::LoadTemplate("Effects/BallPopSplash");
    manager->ballSplashTemplate1 = eng::Resources::LoadTemplate("Effects/BallPopSparks");
    for (const char* name : {"Blue", "Green"}) {
        SCOPED_TRACE(name);
        const auto* style = eng::Resources::LoadAsset<SmallBallStyle>(std::string("Styles/Balls/") + name);
        ASSERT_NE(style, nullptr);
        SmallBall& ball = Ball({0, 0}, SmallBall::BallState::Active);
        ball.RefreshStyle(style);
        ball.Pop({0, 1});
        // These references can still be asked IsAlive after the entity has gone, which a plain
        // pointer couldn't.
        std::vector<eng::Ref<eng::Entity>> splashes;
        for (const char* splash : {"BallPopSplash", "BallPopSparks"}) {
            eng::Entity* e = Scene().Find(splash);
            ASSERT_NE(e, nullptr) << splash;
            const auto* fx = e->GetComponent<eng::gfx::ParticleEffect>();
            ASSERT_GT(fx->ParticleCount(), 0);
            for (const auto& p : fx->Particles()) {
                // Comparing hues alone lets particles differ in brightness and saturation.
                const eng::Vec3 got = Hue(p.color), want = Hue(style->ObtainColorForEffects());
                EXPECT_NEAR(got.x, want.x, 0.02f);
                EXPECT_NEAR(got.y, want.y, 0.02f);
                EXPECT_NEAR(got.z, want.z, 0.02f);
            }
            splashes.emplace_back(*e);
        }
        Frames(10);  // 0.2 s: still splashing
        for (const auto& s : splashes) EXPECT_TRUE(s.IsAlive());
        // The wait also serves the next round: Find searches by name and must not come upon an old
        // splash.
        Frames(30);  // 0.8 s: past the longest particle life
        for (const auto& s : splashes) EXPECT_FALSE(s.IsAlive());
    }
}

TEST_F(BallsRegistry, APoppedBallWithoutAStyleSplashesInTheTemplatesOwnColours) {
    // A pink splash: the hue of white is 0 (red), which must not reach the particles.
    eng::Entity* pinkSplash = eng::Resources::LoadTemplate("Effects/BallPopSparks");
    auto* authored = pinkSplash->GetComponent<eng::gfx::ParticleEffect>();
    // The colours are changed on the loaded template itself, so the authored ones are kept here
    // and put back at the end.
    const auto keep = authored->startColor;
    authored->startColor.min = {1.f, 0.7f, 0.9f, 1.f};
    authored->startColor.max = {0.9f, 0.4f, 0.75f, 1.f};
    manager->ballSplashTemplate0 = pinkSplash;
    SmallBall& ball = Ball({0, 0}, SmallBall::BallState::Active);
    ball.Pop({0, 1});
    const eng::Entity* e = Scene().Find("BallPopSparks");
    ASSERT_NE(e, nullptr);
    const auto* fx = e->GetComponent<eng::gfx::ParticleEffect>();
    ASSERT_GT(fx->ParticleCount(), 0);
    // The two pinks become (1, 0, 0.67) and (1, 0, 0.7). A particle turned pure red would have 0
    // in z and fall below the lower limit.
    const eng::Vec3 lo = Hue(authored->startColor.min), hi = Hue(authored->startColor.max);
    for (const auto& p : fx->Particles()) {
        const eng::Vec3 got = Hue(p.color);  // between the template's two start colours
        EXPECT_GE(got.x, std::min(lo.x, hi.x) - 0.02f);
        EXPECT_LE(got.x, std::max(lo.x, hi.x) + 0.02f);
        EXPECT_GE(got.z, std::min(lo.z, hi.z) - 0.02f);
        EXPECT_LE(got.z, std::max(lo.z, hi.z) + 0.02f);
    }
    authored->startColor = keep;
}

TEST_F(BallsRegistry, DestroyingAnUnregisteredObjectDoesNothing) {
    SmallBall& ball = Ball({0, 0}, SmallBall::BallState::Active);
    eng::Entity& stranger = Scene().CreateEntity("Stranger");
    manager->DestroyBall(stranger);
    EXPECT_FALSE(stranger.PendingDestroy());
    manager->DestroyBall(ball.GetEntity());
    EXPECT_EQ(manager->GetActiveBallsAmount(), 0);
    // The manager's count drops at once, while the entity is only marked, so the ball can still be
    // read here.
    EXPECT_TRUE(ball.GetEntity().PendingDestroy());
}

}  // namespace
}  // namespace game::test
