// The debug looks and controls of the overlay on real levels: the big ball's face, the small balls'
// face template, the face that watches the finish cup and the slider for the balls of a big ball.
#include "engine/content/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/balls/BallsManager.h"
#include "game/balls/BigBall.h"
#include "game/balls/ObjectsSizeSettings.h"
#include "game/level/LassoChunk.h"
#include "game/ui/AddSmallBalls.h"
#include "game/ui/ChangerBallOnSmile.h"
#include "game/ui/ChangerSmallBallsOnSmile.h"
#include "game/ui/CheckCupForSmile.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {
namespace {

// The fixture starts a real level, takes the debug components from the scene and drives them
// through their own methods or the prefs store. What they change is read back from the ball, the
// ball template or static settings. Those static settings outlive a scene, so the destructor
// resets them for the next test.
class DebugLooks : public ScreensScene {
protected:
    static constexpr const char* LassoThenBorder = R"({"levels":[{"lasso":"L1","borders":["B4"]}]})";
    ~DebugLooks() override {
        BigBall::SmallBallsCapacity = BigBall::DefaultBallsCapacity;
        *ObjectsSizeSettings::Current = ObjectsSizeSettings{};
    }
    // The result of Find is dereferenced unchecked, so a level has to be started first. Look the
    // entity up again after another StartLevel rather than keeping the reference.
    eng::Entity& Looks() { return *engine.ActiveScene().Find("DebugLooks"); }
    const eng::ui::Sprite* Sprite(const char* path) { return eng::ui::Sprite::Load(path); }
};

TEST_F(DebugLooks, TheBigBallWearsAFaceThatFollowsItsEvents) {
    // The switch goes into the store before the level starts, so that the face is already there
    // when the ball is first examined.
    store.SetInt(ChangerBallOnSmile::KeySmile, 1);
    StartLevel(LassoThenBorder);
    engine.Advance(3);  // 0.02 s after the start
    BigBall& ball = *Level().GetLassoChunk()->GetBigBalls().front();
    ChangerBallOnSmile& changer = *Looks().GetComponent<ChangerBallOnSmile>();
    eng::gfx::SpriteRenderer* face = changer.GetSmileRenderer();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->GetEntity().IsDescendantOf(ball.GetEntity()));
    // The face stands in for the ball's mesh rather than covering it; the last lines of the test
    // check that the mesh is there when the switch is off.
    EXPECT_EQ(ball.meshRenderer->SharedMesh(), nullptr);
    EXPECT_EQ(face->sprite.Get(), Sprite("Sprites/Smiles/Idle"));
    // No frame is run between these calls and the checks: the face has to change within the ball's
    // own event.
    ball.SetInsideLasso();
    EXPECT_EQ(face->sprite.Get(), Sprite("Sprites/Smiles/Happy"));
    ball.ShowFailureState(0);
    EXPECT_EQ(face->sprite.Get(), Sprite("Sprites/Smiles/Angry"));
    // The ball goes with its burst: look at the face as the final event comes.
    const eng::ui::Sprite* atFinal = nullptr;
    // The handler copies the sprite while the face still exists, and the comparison afterwards
    // uses only that copy.
    eng::Subscription final = ball.OnFinalEvent.Subscribe([&] { atFinal = face->sprite.Get(); });
    ball.Explode();
    ASSERT_TRUE(RunUntil([&] { return atFinal != nullptr; }, 120));
    EXPECT_EQ(atFinal, Sprite("Sprites/Smiles/Final"));
    final.Reset();

    // SetSmile takes no value, it flips the switch: the stored 1 becomes 0. Reading with a
    // fallback of -1 keeps a missing key from passing as that 0.
    changer.SetSmile();
    EXPECT_EQ(store.GetInt(ChangerBallOnSmile::KeySmile, -1), 0);
    StartLevel(LassoThenBorder);
    engine.Advance(3);
    EXPECT_EQ(Looks().GetComponent<ChangerBallOnSmile>()->GetSmileRenderer(), nullptr) << "switched off";
    EXPECT_NE(Level().GetLassoChunk()->GetBigBalls().front()->meshRenderer->SharedMesh(), nullptr);
}

TEST_F(DebugLooks, SmallBallsComeFromTheFaceTemplateWhenSwitchedOn) {
    StartLevel(Hinge);
    ChangerSmallBallsOnSmile& changer = *Looks().GetComponent<ChangerSmallBallsOnSmile>();
    BallsManager& balls = *Manager().GetBallsManager();
    // The template is remembered by address, so the checks below tell which template is in use and
    // not just what it looks like.
    SmallBall* plain = balls.BallTemplate();
    changer.Init();
    EXPECT_EQ(balls.BallTemplate(), plain) << "off by default";
    // The flip acts on the running level: the manager's template is exchanged at once, with no
    // reload.
    changer.SetSmile();
    EXPECT_EQ(store.GetInt(ChangerSmallBallsOnSmile::KeySmile, 0), 1);
    EXPECT_EQ(balls.BallTemplate(), changer.smileTemplate.Get());
    EXPECT_NE(balls.BallTemplate()->GetEntity().GetComponentInChildren<eng::gfx::SpriteRenderer>(true), nullptr);
    // Switching the faces on also writes the sizes into the shared settings, which the fixture's
    // destructor puts back.
    EXPECT_FLOAT_EQ(ObjectsSizeSettings::Current->SmallBallSpawnScale, 1.f);
    EXPECT_FLOAT_EQ(ObjectsSizeSettings::Current->SmallBallMinScale, 2.2f);
    EXPECT_FLOAT_EQ(ObjectsSizeSettings::Current->SmallBallMaxScale, 1.1f);
}

TEST_F(DebugLooks, TheCupWatcherSmilesNearTheCupAndFrownsWhenItLeaves) {
    using S = CheckCupForSmile::State;
    struct Row {
        S from;
        float d;
        S to;
    };
    // The border is a distance of 15. Anything nearer gives Happy; from Happy, exactly 15 gives
    // Idle and 15.1 gives Angry. Angry has no way back through distance alone until the cup is
    // nearer than 15 again, so it holds at both 15 and 30.
    for (const Row& row : {Row{S::Idle, 14.9f, S::Happy}, Row{S::Happy, 15, S::Idle}, Row{S::Happy, 15.1f, S::Angry},
                           Row{S::Angry, 15, S::Angry}, Row{S::Angry, 30, S::Angry}, Row{S::Angry, 3, S::Happy},
                           Row{S::Idle, 15, S::Idle}})
        EXPECT_EQ(CheckCupForSmile::Next(row.from, row.d), row.to) << static_cast<int>(row.from) << " at " << row.d;

    StartLevel(Hinge);
    const eng::Entity* cup = engine.ActiveScene().Find(CheckCupForSmile::CupName);
    ASSERT_NE(cup, nullptr);
    eng::Entity& watcher = engine.ActiveScene().Instantiate(*eng::Resources::LoadTemplate("Debug/CupWatcher"));
    const eng::Vec3 at = cup->GetTransform().Position();
    // The offset is along x only, so d is the exact distance to the cup. One frame is run so that
    // the watcher sees its new place before the sprite is read.
    auto placeAndLook = [&](float d) {
        watcher.GetTransform().SetPosition(at + eng::Vec3{d, 0, 0});
        engine.Advance(1);
        return watcher.GetComponent<eng::gfx::SpriteRenderer>()->sprite.Get();
    };
    // The order of the three places matters, since the state carries over. At 40 the watcher has
    // not been near yet and stays Idle; at 20 it has just been Happy at 5, so it turns Angry.
    EXPECT_EQ(placeAndLook(40), Sprite("Sprites/Smiles/Idle"));
    EXPECT_EQ(placeAndLook(5), Sprite("Sprites/Smiles/Happy"));
    EXPECT_EQ(placeAndLook(20), Sprite("Sprites/Smiles/Angry"));
    EXPECT_EQ(watcher.GetComponent<CheckCupForSmile>()->GetState(), S::Angry);
}

TEST_F(DebugLooks, TheSliderSetsTheBallsOfABigBallAndKeepsIt) {
    StartLevel(Hinge);
    // The entity is kept inactive while it is put together, so that AddSmallBalls has its slider
    // and label, and the slider its range and value, before the caller activates it.
    auto control = [&](float sliderValue) -> eng::Entity& {
        eng::Entity& e = engine.ActiveScene().CreateEntity("BallsSlider");
        e.SetActive(false);
        e.AddComponent<eng::ui::RectTransform>();
        auto& slider = e.AddComponent<eng::ui::Slider>();
        slider.minValue = 1;
        slider.maxValue = 100;
        slider.value = sliderValue;
        auto& label = e.AddComponent<eng::ui::Text>();
        auto& add = e.AddComponent<AddSmallBalls>();
        add.slider = &slider;
        add.ballsCount = &label;
        return e;
    };
    // The fraction is cut off, not rounded: 60.9 gives 60 balls, and 40.7 below gives 40.
    eng::Entity& first = control(60.9f);
    int notified = 0;
    // Subscribed before activation, so a notification sent while the control starts up would be
    // counted too.
    eng::Subscription count = first.GetComponent<eng::ui::Slider>()->OnValueChanged.Subscribe([&](float) { ++notified; });
    first.SetActive(true);
    EXPECT_EQ(BigBall::SmallBallsCapacity, 60) << "nothing stored: the slider's value";
    EXPECT_EQ(first.GetComponent<eng::ui::Text>()->text, "60");
    first.GetComponent<eng::ui::Slider>()->SetValue(40.7f);
    EXPECT_EQ(store.GetInt(AddSmallBalls::KeyBallsCount, 0), 40);
    EXPECT_EQ(BigBall::SmallBallsCapacity, 40);
    EXPECT_EQ(first.GetComponent<eng::ui::Text>()->text, "40");

    // The second control starts at 90 while 40 is in the store, so the two sources disagree and
    // the check shows which one is used.
    eng::Entity& second = control(90);
    int secondNotified = 0;
    eng::Subscription count2 =
        second.GetComponent<eng::ui::Slider>()->OnValueChanged.Subscribe([&](float) { ++secondNotified; });
    second.SetActive(true);
    EXPECT_EQ(BigBall::SmallBallsCapacity, 40) << "the stored count wins";
    EXPECT_FLOAT_EQ(second.GetComponent<eng::ui::Slider>()->GetValue(), 40);
    EXPECT_EQ(secondNotified, 0) << "moved without notifying";
    // The single notification is the SetValue(40.7f) call; neither activation added one to the
    // first slider.
    EXPECT_EQ(notified, 1);
}

}  // namespace
}  // namespace game::test
