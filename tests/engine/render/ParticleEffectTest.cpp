/*
 * Follows a burst effect from Play until its last particle has died and checks whether its entity
 * is then removed. OneShot builds the effect, and the tests vary the stop action and looping. Time
 * advances in the engine's default steps, 18 of which make 0.3 s.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/ParticleEffect.h"

using namespace eng;
using namespace eng::gfx;

namespace {

// A one-shot burst: 12 particles living 0.3-0.5 s, emission over after 0.1 s.
ParticleEffect& OneShot(Engine& engine, ParticleStopAction action) {
    Entity& e = engine.ActiveScene().CreateEntity("splash");
    auto& fx = e.AddComponent<ParticleEffect>();
    fx.duration = 0.1f;
    fx.startLifetime = {0.3f, 0.5f};
    fx.bursts = {{0, 12}};
    fx.stopAction = action;
    return fx;
}

}  // namespace

TEST(ParticleEffect, StopActionDecidesWhetherADoneEffectRemovesItsEntity) {
    struct Case {
        ParticleStopAction action;
        bool goneWhenDone;
    };
    for (Case c : {Case{ParticleStopAction::None, false}, Case{ParticleStopAction::Destroy, true}}) {
        SCOPED_TRACE(std::string(EnumName(c.action)));
        Engine engine;
        ParticleEffect& fx = OneShot(engine, c.action);
        // The handle can still be asked after the entity is gone, when "fx" may dangle.
        Ref<Entity> entity(&fx.GetEntity());
        fx.Stop(true);
        fx.Play();
        // The burst at time zero is emitted by Play itself, before a frame runs.
        EXPECT_EQ(fx.ParticleCount(), 12);
        engine.Advance(18);  // 0.3 s: emission over, the longest lives still running
        ASSERT_TRUE(entity.IsAlive());
        // Playing refers to emission, so it ends while particles are still alive.
        EXPECT_FALSE(fx.IsPlaying());
        EXPECT_GT(fx.ParticleCount(), 0);
        engine.Advance(18);  // 0.6 s: past every lifetime
        EXPECT_EQ(entity.IsAlive(), !c.goneWhenDone);
    }
}

TEST(ParticleEffect, ALoopingEffectIsNeverDone) {
    Engine engine;
    ParticleEffect& looping = OneShot(engine, ParticleStopAction::Destroy);
    looping.loop = true;
    Ref<Entity> entity(&looping.GetEntity());
    looping.Play();
    // Two seconds cover twenty durations, yet the Destroy action must not trigger.
    engine.Advance(120);  // a looping effect is never done
    EXPECT_TRUE(entity.IsAlive());
}
