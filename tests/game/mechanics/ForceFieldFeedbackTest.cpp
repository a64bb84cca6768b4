// The fan's sound and the rocket blast's haptic in a real chunk.
#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Layers.h"
#include "game/mechanics/Fan.h"
#include "game/mechanics/Rocket.h"
#include "game/mechanics/RocketInteractable.h"
#include "game/session/BorderPhaseState.h"
#include "tests/game/mechanics/MechanicsScene.h"

namespace game::test {
namespace {

using ForceFieldFeedback = MechanicsScene;

// Counts the blasts that reach it and makes no haptic of its own, unlike a ball that pops.
class BlastTarget : public eng::Component, public RocketInteractable {
public:
    template <class B>
    static void Describe(B&) {}
    // The hit count proves the blast arrived, so a missing haptic cannot be put down to a target
    // out of reach.
    void OnRocketExplosion(eng::Vec2) override { ++hits; }
    int hits = 0;
};

TEST_F(ForceFieldFeedback, FanSoundsOnlyWithSoundOn) {
    StartChunks(R"("B30")");
    Fan* fan = ChunkEntity().GetComponentInChildren<Fan>();
    ASSERT_NE(fan, nullptr);
    auto* source = fan->GetComponent<eng::audio::AudioSource>();
    ASSERT_NE(source, nullptr);
    SettingsData& settings = GameData::Inst().GetSettings();
    // A point 4 units up the fan's own axis, converted to world space so that it stays in the
    // column wherever the chunk places or turns the fan.
    const eng::Vec3 inColumn = fan->GetTransform().TransformPoint({0, 4, 0});
    for (bool soundOn : {false, true}) {
        // Toggling only on a mismatch gives each pass the state it needs, whatever the setting was
        // before.
        if (settings.IsSoundOn() != soundOn) settings.ToggleSound();
        engine.Advance(20, 0.1f);  // past the fan's own sound pause
        // Clears anything still playing, so that IsPlaying below answers for the ball dropped
        // next.
        source->Stop();
        Ball(inColumn);
        engine.Advance(2);
        EXPECT_EQ(source->IsPlaying(), soundOn) << "sound on " << soundOn;
    }
}

TEST_F(ForceFieldFeedback, BlastsAfterTheStageEndedGiveNoHaptic) {
    // Draw is the control row: the same blast must give one haptic while the stage runs, or the
    // zeros of the ended states would prove nothing.
    struct Row {
        BorderPhaseState state;
        int haptics;
    };
    StartChunks(R"("B30")");
    for (const Row row : {Row{BorderPhaseState::Draw, 1}, Row{BorderPhaseState::Success, 0},
                          Row{BorderPhaseState::Fail, 0}}) {
        eng::Entity& e = Scene().CreateEntity("Rocket", &ChunkEntity());
        e.SetLayer(eng::phys::Layers::NameToLayer("Rocket"));
        e.GetTransform().SetPosition(ChunkPoint({-7, 5}));
        auto& rocket = e.AddComponent<Rocket>();
        rocket.Init(&Session());
        Manager().HandTo(e);  // as the gun that fires it would

        eng::Entity& t = Scene().CreateEntity("Target", &ChunkEntity());
        t.SetLayer(eng::phys::Layers::NameToLayer("SmallBall0"));  // the shield rays pass through ball layers
        t.GetTransform().SetPosition(ChunkPoint({-6, 5}));
        t.AddComponent<eng::phys::CircleCollider>().SetRadius(0.5f);
        auto& target = t.AddComponent<BlastTarget>();
        // Two seconds pass, so the haptic of the previous row cannot hold this one back through a
        // throttle.
        engine.Advance(20, 0.1f);
        // The end state is set just before the blast, after the rocket and its target have settled
        // in the scene.
        if (row.state != BorderPhaseState::Draw) Session().SetBorderPhaseState(row.state);
        // The device's count runs on through all the rows, so each row compares the difference.
        const int before = haptics.Count(sdk::HapticPreset::LightImpact);
        rocket.Explode();
        engine.Advance(1);
        EXPECT_EQ(target.hits, 1) << "the blast reaches the target in state " << static_cast<int>(row.state);
        EXPECT_EQ(haptics.Count(sdk::HapticPreset::LightImpact) - before, row.haptics)
            << "state " << static_cast<int>(row.state);
    }
}

}  // namespace
}  // namespace game::test
