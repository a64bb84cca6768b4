// Chunk activation and switches in the game scene: delayed physics per chunk, a physical button pressed
// once, a pin locked once the balls fall, and a breakable beam's points, shake and blast.
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/mechanics/BrokenBalk.h"
#include "game/mechanics/BrokenBalkTriggerComponent.h"
#include "game/mechanics/DelayPhysicsActivator.h"
#include "game/mechanics/InteractPin.h"
#include "game/mechanics/PhysicButton.h"
#include "game/mechanics/PhysicButtonDownTrigger.h"
#include "game/mechanics/TapButton.h"
#include "tests/game/mechanics/MechanicsScene.h"

namespace game::test {
namespace {

// Runs small levels made of named border chunks and checks how their pieces react to drawn lines,
// taps and falling balls. The Switches tests start their chunks themselves, because the pin test
// needs a fresh level for both orders of tap and release. The Beams tests get chunk and beam from
// their constructor and load the beam through Hit. Simulated time moves only when a helper or
// engine.Advance runs it, so state read straight after a call shows its immediate effect.
class Switches : public MechanicsScene {};

TEST_F(Switches, DelayedBodiesWakeOnlyWithTheirOwnChunk) {
    StartChunks(R"("B10", "B11")");
    auto* first = ChunkEntity().FindChild("Weight")->GetComponent<eng::phys::Body>();
    eng::Entity& second = Level().GetChunkInfo(1).GetBorderChunk()->GetEntity();
    auto* later = second.FindChild("Weight")->GetComponent<eng::phys::Body>();
    EXPECT_TRUE(first->IsStatic());
    DrawAndRelease({RedirectLine});
    EXPECT_TRUE(first->IsDynamic());
    EXPECT_TRUE(later->IsStatic());
    ASSERT_TRUE(RunUntil([&] { return Session().GetCurrentChunkIndex() == 1; }, 1500));
    // Becoming the current chunk is not enough to wake the body; a line has to be released in that
    // chunk too.
    EXPECT_TRUE(later->IsStatic());
    DrawAndRelease({RedirectLine});
    EXPECT_TRUE(later->IsDynamic());
}

TEST_F(Switches, APhysicalButtonHitByTwoBallsAtOnceFiresOnce) {
    StartChunks(R"("B12")");
    auto& button = Place<PhysicButton>("Mechanics/PhysicButton", {80, 0, 0});
    auto& released = Scene().CreateEntity("Released").AddComponent<PhysicButtonDownTrigger>();
    // The button reports through the triggers in this list, so the counted trigger has to be in it
    // before the balls land.
    button.physicButtonDownTriggers = {eng::Ref<PhysicButtonDownTrigger>(&released)};
    int fired = 0;
    auto sub = released.OnButtonDownEvent.Subscribe([&] { ++fired; });
    // The balls start level, 0.6 to either side of the button's centre, so both reach it together.
    Ball({79.4f, 1.0f, 0});
    Ball({80.6f, 1.0f, 0});
    ASSERT_TRUE(RunUntil([&] { return button.IsPressed(); }, 60));
    // Stopping at IsPressed would miss a second firing; the extra half second also lets
    // ButtonObject finish sinking to -1.
    engine.Advance(30);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(button.GetEntity().FindChild("ButtonObject")->GetTransform().LocalPosition().y, -1.f, 1e-3f);
}

TEST_F(Switches, APinPullsOnlyWhileDrawingAndGreysWhenTheBallsFall) {
    for (bool beforeRelease : {true, false}) {
        StartChunks(R"("B12")");
        auto& pin = *ChunkEntity().FindChild("Pin")->GetComponent<InteractPin>();
        const eng::Vec3 start = pin.pinObject->GetTransform().Position();
        auto tap = [&] {
            pin.tapButton->OnColliderPointerDown();
            pin.tapButton->OnColliderPointerUp(true);
        };
        if (beforeRelease) tap();
        DrawAndRelease({RedirectLine});
        if (!beforeRelease) tap();
        engine.Advance(90);
        const float moved = (pin.pinObject->GetTransform().Position() - start).Length();
        auto* renderer = pin.buttonRenderer.Get();
        if (beforeRelease) {
            EXPECT_NEAR(moved, 20.f, 0.01f);
        } else {
            // A late tap must not move the pin at all, so this is an exact comparison, unlike the
            // 20 units of the early tap.
            EXPECT_FLOAT_EQ(moved, 0.f);
            EXPECT_FLOAT_EQ(renderer->GetMaterial(1).GetColor("_LightColor").r, 0.5660378f);
        }
    }
}

class Beams : public MechanicsScene {
protected:
    Beams() {
        StartChunks(R"("B12")");
        beam = &Place<BrokenBalk>("Mechanics/BrokenBalk", {80, 0, 0});
    }
    // One ball set down on the beam, taken away again once it has touched.
    void Hit() {
        const int before = beam->GetPointsLeft();
        eng::Ref<SmallBall> ball(&Ball({80, 0.98f, 0}));
        // Stops at the first change, so one call stands for one ball's worth of points.
        RunUntil([&] { return beam->GetPointsLeft() != before || beam->IsDestroyed(); }, 20);
        if (Alive(ball)) Balls().DestroyBall(*ball);
    }
    BrokenBalk* beam = nullptr;
};

TEST_F(Beams, TenPointsBreakOnTheTenthBallAndAShakeRunsOnWhilePointsGo) {
    Hit();
    ASSERT_TRUE(beam->IsShaking());
    Hit();  // within the 0.3 s shake
    EXPECT_EQ(beam->GetPointsLeft(), 8);
    // 14 frames are about 0.23 s. Had the second hit restarted the 0.3 s shake, the beam would
    // still be shaking here.
    engine.Advance(14);
    EXPECT_FALSE(beam->IsShaking());  // the first shake ended on time
    // Two hits left 8 points, so seven more leave 1 and the beam still holds.
    for (int i = 0; i < 7; ++i) {
        Hit();
        engine.Advance(20);
    }
    EXPECT_FALSE(beam->IsDestroyed());
    Hit();
    EXPECT_TRUE(beam->IsDestroyed());
    EXPECT_FALSE(beam->balkCollider->Enabled());
}

TEST_F(Beams, ATenPointWeightOrABlastBreaksAtOnce) {
    auto& weight = Place<BrokenBalkTriggerComponent>("Mechanics/Weight", {80, 1.4f, 0});
    // Equals the full count of a fresh beam, so a single contact uses it up.
    weight.pointsOnHit = 10;
    weight.GetComponent<eng::phys::Body>()->SetBodyType(eng::phys::BodyType::Dynamic);
    EXPECT_TRUE(RunUntil([&] { return beam->IsDestroyed(); }, 30));
    auto& other = Place<BrokenBalk>("Mechanics/BrokenBalk", {100, 0, 0});
    other.OnBombExplosion({100, 3});
    EXPECT_TRUE(other.IsDestroyed());
}

}  // namespace
}  // namespace game::test
