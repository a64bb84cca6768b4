// A component that throws in the middle of a real level is logged with its type and entity and disabled;
// the level plays on to its verdict.
#include <stdexcept>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "game/ui/UIManager.h"
#include "tests/game/levels/LevelPlayScene.h"

namespace game::test {
namespace {

struct ThrowsInUpdate : eng::Component {
    int updates = 0;
    void Update(float) override {
        if (++updates == 3) throw std::runtime_error("lost its target");
    }
};

struct ThrowsOnContact : eng::Component {
    int contacts = 0;
    void OnContactEnter(const eng::phys::Collision&) override {
        ++contacts;
        throw std::runtime_error("bad contact");
    }
};

class HookFailureInPlay : public LevelPlayScene {
protected:
    void SetUp() override {
        static const bool registered = (eng::RegisterType<ThrowsInUpdate>(eng::TypeRegistry::Global(), "ThrowsInUpdate"),
                                        eng::RegisterType<ThrowsOnContact>(eng::TypeRegistry::Global(), "ThrowsOnContact"),
                                        true);
        (void)registered;
    }
};

TEST_F(HookFailureInPlay, TheThrowingComponentsAreDisabledAndTheStageStillEnds) {
    eng::LogCapture log;
    StartLevel(Hinge);
    ASSERT_TRUE(RunUntil([&] { return InBorderState(BorderPhaseState::Draw); }, 300));
    const auto& balls = Manager().GetBallsManager()->GetActiveBalls();
    ASSERT_GE(balls.size(), 2u);
    eng::Entity& first = balls[0].Get()->GetEntity();
    eng::Entity& second = balls[1].Get()->GetEntity();
    auto& inUpdate = first.AddComponent<ThrowsInUpdate>();
    auto& onContact = second.AddComponent<ThrowsOnContact>();
    // Released without a line: the balls fall, touch the stage and settle short of the cup.
    Session().SetLevelLinesCount(0);
    ASSERT_TRUE(RunUntil([&] { return Manager().GetUiManager()->IsFailPanelShown(); }, 40 * 60));
    EXPECT_FALSE(inUpdate.Enabled());
    EXPECT_FALSE(onContact.Enabled());
    EXPECT_EQ(inUpdate.updates, 3);
    EXPECT_EQ(onContact.contacts, 1);
    EXPECT_TRUE(log.HasError("Update of ThrowsInUpdate on \"" + first.Name() +
                             "\" failed: lost its target; the component is disabled"));
    EXPECT_TRUE(log.HasError("OnContactEnter of ThrowsOnContact on \"" + second.Name() +
                             "\" failed: bad contact; the component is disabled"));
    // The ball's own components went on: it fell with the others.
    EXPECT_TRUE(balls[0].Get() == nullptr || balls[0].Get()->GetBody()->Position().y <
                                                  Session().GetCurrentChunkInfo().GetBorderChunk()->GetTransform().Position().y);
}

}  // namespace
}  // namespace game::test
