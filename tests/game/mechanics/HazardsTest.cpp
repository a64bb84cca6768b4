// Hazards in the game scene: the saw and the laser follow their chunk's phase, spikes have a sharp side,
// bombs wait for their fuse and respect shields, black holes swallow balls, bombs and weights.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics2D.h"
#include "game/border/BorderObject.h"
#include "game/mechanics/BlackHoleTriggerBomb.h"
#include "game/mechanics/BlackHoleTriggerWeight.h"
#include "game/mechanics/Bomb.h"
#include "game/mechanics/BrokenBalk.h"
#include "game/mechanics/Laser.h"
#include "game/balls/BallTrailComponent.h"
#include "game/mechanics/Saw.h"
#include "game/mechanics/Spikes.h"
#include "game/services/SoundsManager.h"
#include "tests/game/mechanics/MechanicsScene.h"

namespace game::test {
namespace {

// The saw, spikes and laser chunk; its second line blocks the laser.
const std::vector<eng::Vec2> LaserBlocker{{-3.9f, 6.2f}, {-3.9f, 2.4f}};

// Puts hazards into a running level, steps the engine and checks which balls, lines and bodies
// survive. StartChunks has to come first, because walls and templates are parented to the current
// chunk and ChunkPoint converts from its coordinates. DrawAndRelease then plays strokes until the
// balls-falling phase, so the code before and after it compares the two phases of one hazard.
// Balls that may be destroyed are held through eng::Ref, which lets Alive test them after they are
// gone.
class Hazards : public MechanicsScene {
protected:
    eng::Entity& Wall(eng::Vec3 at, eng::Vec2 size) {
        eng::Entity& e = Scene().CreateEntity("Wall", &ChunkEntity());
        e.GetTransform().SetPosition(at);
        e.AddComponent<eng::phys::BoxCollider>().SetSize(size);
        return e;
    }
};

TEST_F(Hazards, ASawBouncesBallsWhileDrawingAndPopsThemOnceTheyFall) {
    StartChunks(R"("B9")");
    auto& saw = Place<Saw>("Mechanics/Saw", ChunkPoint({60, 0}));
    // Both balls start from this point, 2.2 above the saw and slightly to its right, so the phase
    // is what differs between the two drops.
    const eng::Vec3 top = saw.GetTransform().Position() + eng::Vec3{0.3f, 2.2f, 0};
    eng::Ref<SmallBall> early(&Ball(top));
    engine.Advance(40);
    EXPECT_TRUE(Alive(early));
    DrawAndRelease({RedirectLine, LaserBlocker});
    eng::Ref<SmallBall> late(&Ball(top));
    // The limit equals the 40 frames that the first ball survived.
    EXPECT_TRUE(RunUntil([&] { return !Alive(late); }, 40));
}

TEST_F(Hazards, ASawOnALineCutsItAtEveryStepOfTheContact) {
    StartChunks(R"("B9")");
    // A saw that drops onto the redirect line when the balls are released.
    auto& saw = Place<Saw>("Mechanics/FallingSaw", ChunkPoint({6, 16.6f}));
    DrawAndRelease({RedirectLine, LaserBlocker});
    ASSERT_TRUE(saw.IsPhysicsActivated());
    std::vector<BorderObject*> borders;
    // The drawn line is not handed back by the drawing helper, so it has to be found among the
    // borders under the scene's roots.
    for (eng::Entity* root : Scene().Roots()) root->GetComponentsInChildren(borders);
    BorderObject* line = nullptr;
    // This point lies on the redirect line: at x = 6 the line from (1.5, 12) to (11.2, 18) has y =
    // 12 + 4.5 * 6 / 9.7, about 14.8. The saw starts 1.8 above it.
    const eng::Vec2 underSaw = ChunkPoint({6, 14.8f}).XY();
    for (BorderObject* b : borders)
        if (auto p = b->GetNearestWorldPoint(underSaw); p && (p->XY() - underSaw).Length() < 1.f) line = b;
    ASSERT_NE(line, nullptr);
    // A cut shows as a loss of points on the same border object, so the count is taken before the
    // contact has done its work.
    const int before = line->GetPointsAmount();
    EXPECT_TRUE(RunUntil([&] { return line->GetPointsAmount() < before; }, 120));
}

// Counts the physics steps at which its entity touches a drawn line.
class LineContactSteps : public eng::Component {
public:
    int steps = 0;
    void OnContactEnter(const eng::phys::Collision& c) override { Count(c); }
    void OnContactStay(const eng::phys::Collision& c) override { Count(c); }

private:
    // The comparison adds 1 for a border and 0 for anything else. Enter reports the first step of
    // a contact and Stay the later ones, so counting both gives the contact's length in steps.
    void Count(const eng::phys::Collision& c) { steps += c.GetOtherEntity().Layer() == Saw::BorderLayer; }
};

TEST_F(Hazards, ASawUnderALooseLineSoundsTheCutAtEveryStepOfTheContact) {
    StartChunks(R"("B9")");
    // A loose line dropped on a saw while drawing rests on it; the saw cuts only once the balls fall.
    auto& saw = Place<Saw>("Mechanics/Saw", ChunkPoint({-8, 19}));
    eng::audio::AudioSource& channel = *Manager().GetSoundManager()->gameStateAudioSource;
    // The first stroke is centred over the saw at x = -8 and starts 3.5 above it. The redirect
    // line is drawn as well before the wait for the falling phase.
    DrawAndRelease({{{-9.5f, 22.5f}, {-6.5f, 22.5f}}, RedirectLine});
    ASSERT_TRUE(saw.IsPhysicsActivated());
    auto& contacts = saw.GetEntity().AddComponent<LineContactSteps>();
    // Read right after the counter is attached, with no frame in between, so sounds and contact
    // steps are counted over the same stretch. Earlier plays on this shared channel drop out
    // through the subtraction below.
    const int plays = channel.GetPlaysStarted();
    engine.Advance(90);
    EXPECT_GE(contacts.steps, 3) << "the line lay on the saw for a while";
    EXPECT_EQ(channel.GetPlaysStarted() - plays, contacts.steps) << "one line-destroy sound per step of the contact";
    EXPECT_EQ(channel.clip->Name(), "breakBorder");
}

TEST_F(Hazards, SpikesPopOnTheirSharpSideOnly) {
    StartChunks(R"("B9")");
    auto& front = Place<Spikes>("Mechanics/Spikes", {80, 0, 0});
    // The null parent selects the current chunk, and 180 turns this copy upside down. The 20 units
    // between the two copies keep each ball with its own spikes.
    auto& back = Place<Spikes>("Mechanics/Spikes", {100, 0, 0}, nullptr, 180);
    (void)front;
    (void)back;
    eng::Ref<SmallBall> onFront(&Ball({80, 1.6f, 0}));
    eng::Ref<SmallBall> onBack(&Ball({100, 1.2f, 0}));
    engine.Advance(30);
    EXPECT_FALSE(Alive(onFront));
    EXPECT_TRUE(Alive(onBack));
}

TEST_F(Hazards, ALaserEndsAtALineAndKillsOnlyWhileItsBallsFall) {
    StartChunks(R"("B9")");
    // The chunk's laser, and one with nothing in its way.
    auto& laser = *ChunkEntity().FindChild("Laser")->GetComponent<Laser>();
    auto& open = Place<Laser>("Mechanics/Laser", ChunkPoint({-40, 60}));
    // The beam lengths are read only after the lasers have had frames to update; the same wait
    // follows the release below.
    engine.Advance(2);
    const eng::Vec3 origin = laser.GetTransform().Position();
    EXPECT_NEAR(laser.GetBeamLength(), 12.45f, 0.3f);  // to the spikes on the far funnel wall
    // A ball falling through the beam while the player draws.
    eng::Ref<SmallBall> early(&Ball(origin + eng::Vec3{6, 1.5f, 0}));
    engine.Advance(30);
    EXPECT_TRUE(Alive(early));
    DrawAndRelease({RedirectLine, LaserBlocker});
    engine.Advance(2);
    EXPECT_NEAR(laser.GetBeamLength(), 4.2f, 0.35f);  // the line's near side
    EXPECT_FLOAT_EQ(open.GetBeamLength(), Laser::MaxLength);
    // Seven units along the beam is past the blocker, which now ends it at about 4.2, so this ball
    // falls through the unlit part. The early ball, at 6, was inside the 12.45 reach.
    eng::Ref<SmallBall> beyond(&Ball(origin + eng::Vec3{7, 1.5f, 0}));
    eng::Ref<SmallBall> crossing(&Ball(open.GetTransform().Position() + eng::Vec3{20, 1.5f, 0}));
    // Stepping one frame at a time stops at the ball's death, while its short-lived double still
    // exists to be counted.
    int frames = 0;
    while (Alive(crossing) && frames++ < 30) engine.Advance(1);
    EXPECT_FALSE(Alive(crossing));
    // The ball leaves a black double whose trail stands still while it shrinks away.
    int pausedDoubles = 0;
    // The double is itself a SmallBall, recognised by its force-paused trail. Balls already
    // pending destruction are left out of the count.
    for (const eng::Entity* root : Scene().Roots()) {
        std::vector<SmallBall*> balls;
        root->GetComponentsInChildren(balls);
        for (SmallBall* b : balls)
            if (b->GetTrail() && b->GetTrail()->IsForcePaused() && !b->GetEntity().PendingDestroy()) ++pausedDoubles;
    }
    EXPECT_EQ(pausedDoubles, 1);
    engine.Advance(30);
    EXPECT_TRUE(Alive(beyond));
}

class Bombs : public Hazards {
protected:
    // Two chunks are needed so that a test can leave the first one. Starting them here means the
    // level runs before any test body places a bomb.
    Bombs() { StartChunks(R"("B10", "B11")"); }
    Bomb& BombOnAFloor(eng::Vec3 at) {
        // The floor is 1 high and centred 1.6 below, so its top is 1.1 under the bomb's centre. It
        // reaches 3 units to either side.
        Wall(at - eng::Vec3{0, 1.6f, 0}, {6, 1});
        return Place<Bomb>("Mechanics/Bomb", at);
    }
};

TEST_F(Bombs, ExplodeOnlyWhenTheFuseEndsWhateverTouchesItMeanwhile) {
    Bomb& bomb = BombOnAFloor({80, 0, 0});
    eng::Ref<SmallBall> neighbour(&Ball({84, 0, 0}, true));
    engine.Advance(10);
    Ball({80, 2.0f, 0});
    ASSERT_TRUE(RunUntil([&] { return bomb.IsArmed(); }, 30));
    engine.Advance(45);  // 0.75 s of the 1.5 s fuse
    Ball({80, 2.0f, 0});
    // That makes 75 frames, or 1.25 s, since arming. The wait below adds at most 30 more, which
    // takes it past 1.5 s; a fuse restarted by the second ball would still be burning then.
    engine.Advance(30);
    EXPECT_FALSE(bomb.HasExploded());
    EXPECT_TRUE(Alive(neighbour));
    EXPECT_TRUE(RunUntil([&] { return bomb.HasExploded(); }, 30));
    engine.Advance(1);
    EXPECT_FALSE(Alive(neighbour));
}

TEST_F(Bombs, AWallShieldsButABreakableBeamIsHitAndBreaks) {
    Bomb& bomb = BombOnAFloor({80, 0, 0});
    Wall({82, 0, 0}, {0.6f, 4});
    // It stands 4 units from the bomb, the distance at which the unshielded neighbour dies in the
    // fuse test, so its survival is due to the wall.
    eng::Ref<SmallBall> behindWall(&Ball({84, 0, 0}, true));
    auto& beam = Place<BrokenBalk>("Mechanics/BrokenBalk", {80, 2.6f, 0});
    eng::Ref<SmallBall> behindBeam(&Ball({80, 4.0f, 0}, true));
    bomb.TriggerExplosion();
    ASSERT_TRUE(RunUntil([&] { return bomb.HasExploded(); }, 120));
    engine.Advance(1);
    EXPECT_TRUE(Alive(behindWall));
    EXPECT_FALSE(Alive(behindBeam));
    EXPECT_TRUE(beam.IsDestroyed());
}

TEST_F(Bombs, ABombOfALeftChunkCannotBeArmedAndGoesWithoutABlast) {
    // ChunkPoint has to be evaluated now: once the second chunk becomes current, the same call
    // would give a point there.
    Bomb& bomb = BombOnAFloor(ChunkPoint({40, 0}));
    // At 2.5 units it is well within the reach of a real blast, so its survival shows that none
    // happened.
    eng::Ref<SmallBall> neighbour(&Ball(bomb.GetTransform().Position() + eng::Vec3{2.5f, 0, 0}, true));
    engine.Advance(2);
    DrawAndRelease({RedirectLine});
    ASSERT_TRUE(RunUntil([&] { return Session().GetCurrentChunkIndex() == 1; }, 1200));
    engine.Advance(2);
    EXPECT_TRUE(bomb.IsActivationBlocked());
    bomb.TriggerExplosion();
    EXPECT_FALSE(bomb.IsArmed());
    // Taken before the bomb is destroyed, because the plain reference cannot be tested afterwards.
    eng::Ref<Bomb> ref(&bomb);
    bomb.DestroyWithoutDamage();
    engine.Advance(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Alive(neighbour));
}

TEST_F(Bombs, ABlackHoleTakesABallABombAndAWeight) {
    Place<eng::Component>("Mechanics/BlackHole", {80, 0, 0});
    eng::Ref<SmallBall> ball(&Ball({80, 3, 0}));
    eng::Entity& bombEntity = Place<Bomb>("Mechanics/Bomb", {86, 3, 0}).GetEntity();
    Place<eng::Component>("Mechanics/BlackHole", {86, 0, 0});
    eng::Entity& weight = Place<BlackHoleTriggerWeight>("Mechanics/Weight", {92, 3, 0}).GetEntity();
    // The weight has to be dynamic to fall into its hole.
    weight.GetComponent<eng::phys::Body>()->SetBodyType(eng::phys::BodyType::Dynamic);
    Place<eng::Component>("Mechanics/BlackHole", {92, 0, 0});
    // The disabled collider marks the moment the hole takes the ball, and the step count below
    // starts from there.
    ASSERT_TRUE(RunUntil([&] { return !ball->Collider()->Enabled(); }, 60));
    const auto step = systems.Physics().StepCount();
    EXPECT_TRUE(RunUntil([&] { return !Alive(ball); }, 60));
    // Integer division makes 98 counted steps the minimum: 97 / 2 gives 48 and fails.
    EXPECT_GE((systems.Physics().StepCount() - step) / 2, 49u);
    EXPECT_TRUE(bombEntity.GetComponent<BlackHoleTriggerBomb>()->IsSwallowed());
    EXPECT_TRUE(weight.GetComponent<BlackHoleTriggerWeight>()->IsSwallowed());
    engine.Advance(150);
    // Unlike the ball, these two entities are still there afterwards, shrunk to nothing at the
    // hole's height after starting 3 above it.
    for (eng::Entity* e : {&bombEntity, &weight}) {
        EXPECT_NEAR(e->GetTransform().LocalScale().x, 0.f, 1e-3f);
        EXPECT_NEAR(e->GetTransform().Position().y, 0.f, 0.05f);
    }
}

}  // namespace
}  // namespace game::test
