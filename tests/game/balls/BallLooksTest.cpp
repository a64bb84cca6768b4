// Ball looks on the real ball template and the real style content: colours per renderer over the shared
// material, the wake-up blend, templated looks, trails by speed and the big-ball material by level.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/EngineSystems.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "game/balls/BallStyleIcon.h"
#include "game/balls/BallTrailComponent.h"
#include "game/balls/BallsMaterialManager.h"
#include "game/balls/SmallBall.h"
#include "game/balls/SmallBallStyleColored.h"
#include "game/balls/SmallBallStyleTemplated.h"

namespace game::test {
namespace {

using eng::gfx::RenderAssets;

// Sets up a materials manager from real content. The engine is declared before the systems built
// on it, and the manager gets its materials and mesh before Init runs.
class BallLooks : public ::testing::Test {
protected:
    BallLooks() : systems(engine) {
        // The resolver is static state of Resources, set before the first template is loaded so
        // that layer names can be turned into numbers.
        eng::Resources::SetLayerResolver([](std::string_view name) { return eng::phys::Layers::NameToLayer(name); });
        manager = &engine.ActiveScene().CreateEntity("Looks").AddComponent<BallsMaterialManager>();
        manager->inactiveMaterial = RenderAssets::LoadMaterial("Materials/BallInactive");
        manager->smallBallBaseMaterial = RenderAssets::LoadMaterial("Materials/BallBase");
        manager->smallBallDefaultMesh = RenderAssets::BuiltinMesh("Sphere");
        manager->Init();
    }
    // Clears the scene while the engine and its systems are still alive; members are destroyed
    // only after this body.
    ~BallLooks() override { engine.ActiveScene().Clear(); }

    // Writes the state straight into the field, with no transition. Callers do this before Init,
    // because the look given there depends on it: an inactive ball comes out grey.
    SmallBall& Ball(SmallBall::BallState state = SmallBall::BallState::Active) {
        eng::Entity& e = engine.ActiveScene().Instantiate(*eng::Resources::LoadTemplate("Balls/SmallBall"));
        auto* ball = e.GetComponent<SmallBall>();
        ball->state = state;
        return *ball;
    }
    template <class T>
    static const T& Style(const std::string& name) {
        const T* style = eng::Resources::LoadAsset<T>("Styles/Balls/" + name);
        EXPECT_NE(style, nullptr) << name;
        return *style;
    }
    // The renderer's own value is named _ILightColor, the material's _LightColor. The two
    // overloads let a test compare what a ball shows with the material its colour came from.
    static eng::Color LightOf(SmallBall& ball) { return ball.GetMeshRenderer()->GetPropertyBlock().GetColor("_ILightColor"); }
    static eng::Color LightOf(const std::string& material) {
        return RenderAssets::LoadMaterial("Materials/" + material)->GetColor("_LightColor");
    }

    eng::Engine engine;
    eng::EngineSystems systems;
    BallsMaterialManager* manager = nullptr;
};

TEST_F(BallLooks, AColourWithAnAlternativeDressesAboutHalfTheBallsInEach) {
    const auto& style = Style<SmallBallStyleColored>("RedBlue");
    const eng::Color red = LightOf("BallRed"), blue = LightOf("BallBlue");
    int reds = 0, blues = 0;
    for (int i = 0; i < 1000; ++i) {
        SmallBall& ball = Ball();
        ball.Init(&style);
        const eng::Color c = LightOf(ball);
        // A comparison adds 1 or 0. An exact match is enough, as the colour is copied from the
        // material without blending.
        reds += c == red;
        blues += c == blue;
        // Colours live in the property block, so every ball keeps the same base material whichever
        // colour it drew.
        EXPECT_EQ(ball.GetMeshRenderer()->SharedMaterial(), manager->GetSmallBallBaseMaterial().get());
        if (i == 0) {
            EXPECT_EQ(ball.GetTrail()->trail->startColor.r, c.r);
        }
    }
    EXPECT_EQ(reds + blues, 1000);
    // With even odds, 1000 balls give 500 of each with a standard deviation of about 16. The limit
    // of 400 is over six deviations away, so chance alone practically never fails this.
    EXPECT_GT(reds, 400);
    EXPECT_GT(blues, 400);
}

TEST_F(BallLooks, AWokenColouredBallTakesItsColourOverHalfASecond) {
    const auto& style = Style<SmallBallStyleColored>("Red");
    const eng::Color grey = manager->GetInactiveMaterial()->GetColor("_LightColor"), red = LightOf("BallRed");
    SmallBall& sleeper = Ball(SmallBall::BallState::Inactive);
    sleeper.Init(&style);
    // A sleeping ball shows the inactive material's colour even though its style is red.
    EXPECT_EQ(LightOf(sleeper), grey);
    SmallBall& waker = Ball();
    waker.Init(&style);
    sleeper.Activate(waker);
    // The times count from Activate. The checks at 0.46 s and 0.54 s close in on the half second
    // from both sides, so a change of blend time or of the wake-up delay shows up here.
    engine.Advance(5, 0.02f);  // 0.1 s: awake, still mostly grey
    EXPECT_EQ(sleeper.GetState(), SmallBall::BallState::Active);
    const eng::Color early = LightOf(sleeper);
    EXPECT_NE(early, red);
    EXPECT_GT(early.r, grey.r);
    engine.Advance(18, 0.02f);  // 0.46 s
    EXPECT_NE(LightOf(sleeper), red);
    engine.Advance(4, 0.02f);   // 0.54 s
    EXPECT_EQ(LightOf(sleeper), red);
}

TEST_F(BallLooks, ATemplatedLookHidesTheBallAndGoesWithTheNextLook) {
    SmallBall& ball = Ball();
    ball.Init(&Style<SmallBallStyleTemplated>("Bear"));
    EXPECT_FALSE(ball.GetMeshRenderer()->Enabled());
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_NE(ball.GetTemplateOverride(), nullptr);
    EXPECT_EQ(ball.GetTemplateOverride()->Parent(), &ball.GetEntity());
    // The change takes effect within the call: no frame runs before the renderer is expected back
    // and the override gone.
    ball.RefreshStyle(&Style<SmallBallStyleColored>("Green"));
    EXPECT_TRUE(ball.GetMeshRenderer()->Enabled());
    EXPECT_EQ(ball.GetTemplateOverride(), nullptr);
}

TEST_F(BallLooks, TrailsShowAboveSpeedFiveAndStretchUpToHalfAgainFromRootFifty) {
    SmallBall& ball = Ball();
    ball.Init(&Style<SmallBallStyleColored>("Red"));
    BallTrailComponent& trail = *ball.GetTrail();
    const float length = trail.GetDefaultTime();
    ASSERT_GT(length, 0);
    // With gravity off and PhysicsStep called directly, the trail sees just the speed set in each
    // row.
    ball.GetBody()->SetGravityScale(0);
    struct Row {
        float speed;
        bool emitting;
        float lengthRate;
    };
    // The length rate is 1 + 0.5 * v * v / 50, held at 1.5. Speed 6 gives 1 + 18 / 50 = 1.36, the
    // root of 50 reaches 1.5 exactly, and 20 would give 5 but stays at 1.5. At 4.9 nothing is
    // emitted, so that row's rate isn't compared.
    for (const Row& row : {Row{4.9f, false, 0}, Row{6, true, 1 + 0.5f * 36 / 50}, Row{std::sqrt(50.f), true, 1.5f},
                           Row{20, true, 1.5f}}) {
        ball.GetBody()->SetVelocity({row.speed, 0});
        trail.PhysicsStep(0.02f);
        EXPECT_EQ(trail.trail->emitting, row.emitting) << row.speed;
        if (row.emitting) {
            EXPECT_NEAR(trail.trail->time, length * row.lengthRate, 1e-4f) << row.speed;
        }
    }
    // The pause outranks speed: 20 made the trail emit in the last row.
    trail.ForcePause();
    ball.GetBody()->SetVelocity({20, 0});
    trail.PhysicsStep(0.02f);
    EXPECT_FALSE(trail.trail->emitting);
}

TEST_F(BallLooks, BigBallMaterialByLevelIndex) {
    // Replaces whatever groups exist with three empty ones; the loop then gives each four
    // materials of its own, so comparing pointers picks out one of twelve.
    manager->bigBallMaterialGroups.assign(3, {});
    for (auto& group : manager->bigBallMaterialGroups)
        for (int v = 0; v < 4; ++v) group.materialVariants.push_back(std::make_shared<eng::gfx::Material>());
    const BigBallMaterial chosen = manager->ObtainBigBallMaterial(7);
    // Level index 7 lands in the second group, on its fourth and last variant.
    EXPECT_EQ(chosen.Material, manager->bigBallMaterialGroups[1].materialVariants[3]);
}

TEST_F(BallLooks, InstancingVariantsWriteTheirParametersAndAnUnknownOneFails) {
    SmallBall& ball = Ball();
    eng::gfx::MeshRenderer& renderer = *ball.GetMeshRenderer();
    const auto material = RenderAssets::LoadMaterial("Materials/BallRed");
    // Simple goes first because both calls write to the same renderer: after Specular the check
    // that _IGlossiness is absent would prove nothing.
    BallsMaterialManager::SetPropertiesForRenderer(renderer, *material, BallInstancingVariant::Simple);
    EXPECT_TRUE(renderer.GetPropertyBlock().Has("_IShadowColor"));
    EXPECT_FALSE(renderer.GetPropertyBlock().Has("_IGlossiness"));
    BallsMaterialManager::SetPropertiesForRenderer(renderer, *material, BallInstancingVariant::Specular);
    EXPECT_TRUE(renderer.GetPropertyBlock().Has("_IGlossiness"));
    try {
        BallsMaterialManager::SetPropertiesForRenderer(renderer, *material, static_cast<BallInstancingVariant>(2));
        // FAIL returns from the test instead of throwing, so the catch below can't swallow it.
        FAIL() << "no failure";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "instancingVariant");
    }
}

TEST_F(BallLooks, ALaterManagerReplacesTheFirst) {
    auto& second = engine.ActiveScene().CreateEntity("Looks2").AddComponent<BallsMaterialManager>();
    second.Init();
    EXPECT_EQ(BallsMaterialManager::Inst(), &second);
    // The first manager's entity can't be found as soon as Init returns, with no frame in between.
    // The fixture's manager pointer must not be used after this.
    EXPECT_EQ(engine.ActiveScene().Find("Looks"), nullptr);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Every style of the loader's catalogue loads with its shop icon, and the icons are the looks' pictures.
TEST(BallCatalogue, EveryStyleLoadsWithItsIconAndTheIconsShowTheLooks) {
    // This test has no fixture, so it installs the resolver itself.
    eng::Resources::SetLayerResolver([](std::string_view name) { return eng::phys::Layers::NameToLayer(name); });
    int styles = 0, icons = 0;
    for (const char* name : {"Red", "RedBlue", "Stripes", "Dots", "Segments", "Bear", "Eyes"}) {
        const auto* style = eng::Resources::LoadAsset<SmallBallStyle>(std::string("Styles/Balls/") + name);
        ASSERT_NE(style, nullptr) << name;
        ++styles;
        // A missing icon doesn't stop the loop, so the remaining styles are still loaded and
        // painted; the totals are compared at the end.
        icons += style->sprite ? 1 : 0;
        std::vector<std::uint8_t> painted;
        BallStyleIcon::Paint(*style, 64, painted);
        // The picture is 64 x 64 with four bytes per pixel. Pixel (32, 32) is number 2080, and its
        // alpha is byte 2080 * 4 + 3 = 8323.
        EXPECT_GT(painted[static_cast<std::size_t>((32 * 64 + 32) * 4 + 3)], 200) << name;  // the ball fills the middle
    }
    EXPECT_EQ(icons, styles);
}

}  // namespace
}  // namespace game::test
