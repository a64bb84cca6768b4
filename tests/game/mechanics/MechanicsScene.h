#pragma once
// The game scene on a real chunk, with helpers to put balls and mechanics templates into it and to play the
// chunk's stage (lines drawn through the real drawing logic).
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "game/data/GameData.h"
#include "game/services/HapticService.h"
#include "sdk/HapticsDevice.h"
#include "tests/game/levels/LevelPlayScene.h"

namespace game::test {

class RecordingHaptics final : public sdk::HapticsDevice {
public:
    void Play(sdk::HapticPreset preset) override { played.push_back(preset); }
    void SetFallbackPreset(sdk::HapticPreset) override {}
    int Count(sdk::HapticPreset preset) const {
        int n = 0;
        for (auto p : played) n += p == preset;
        return n;
    }
    std::vector<sdk::HapticPreset> played;
};

class MechanicsScene : public LevelPlayScene {
protected:
    MechanicsScene() { HapticService::SetDevice(&haptics); }
    ~MechanicsScene() override { HapticService::SetDevice(nullptr); }

    // A border-only level of the chunks, with haptics switched on.
    void StartChunks(const std::string& bordersJson) {
        StartLevel(R"({"levels":[{"borders":[)" + bordersJson + "]}]}");
        if (!GameData::Inst().GetSettings().IsHapticOn()) GameData::Inst().GetSettings().ToggleHaptic();
    }

    eng::Scene& Scene() { return engine.ActiveScene(); }
    BallsManager& Balls() { return *Manager().GetBallsManager(); }
    eng::Entity& ChunkEntity() { return Session().GetCurrentChunkInfo().GetBorderChunk()->GetEntity(); }
    eng::Vec3 ChunkPoint(eng::Vec2 local) { return ChunkEntity().GetTransform().TransformPoint({local.x, local.y, 0}); }

    // A registered active ball at a world point; kinematic ones stay where they are put.
    SmallBall& Ball(eng::Vec3 at, bool kinematic = false) {
        SmallBall* ball = Balls().CreateBall(*Balls().BallTemplate(), nullptr, at);
        if (kinematic) ball->GetBody()->SetBodyType(eng::phys::BodyType::Kinematic);
        return *ball;
    }
    bool Alive(const eng::Ref<SmallBall>& ball) { return ball && !ball->GetEntity().PendingDestroy(); }

    // A copy of a mechanics template at a world point, under the parent (the current chunk when none).
    template <class T>
    T& Place(const std::string& templatePath, eng::Vec3 at, eng::Entity* parent = nullptr, float rotation = 0) {
        eng::Entity* proto = eng::Resources::LoadTemplate(templatePath);
        EXPECT_NE(proto, nullptr) << templatePath;
        eng::Entity& e = Scene().Instantiate(*proto, at, eng::Quat::Euler({0, 0, rotation}), parent ? parent : &ChunkEntity());
        Manager().HandTo(e);  // placed into the running level, as its assembly would have

        T* c = e.GetComponentInChildren<T>(true);
        EXPECT_NE(c, nullptr) << templatePath;
        return *c;
    }

    // Plays the chunk's lines (chunk-local strokes) so that the stage's balls are released.
    void DrawAndRelease(const std::vector<std::vector<eng::Vec2>>& strokes) {
        for (const auto& s : strokes) {
            const eng::Vec2 origin = ChunkEntity().GetTransform().Position().XY();
            eng::Vec2 last = s.front() + origin;
            DrawLogic().BeginDraw(last);
            for (std::size_t i = 1; i < s.size(); ++i) {
                const eng::Vec2 next = s[i] + origin;
                const int steps = static_cast<int>((next - last).Length() / 0.4f) + 1;
                for (int k = 1; k <= steps; ++k) DrawLogic().Drag(last + (next - last) * (static_cast<float>(k) / steps));
                last = next;
            }
            if (DrawLogic().IsDrawing()) DrawLogic().FinishDraw();
            engine.Advance(1);
        }
        ASSERT_TRUE(RunUntil([&] { return InBorderState(BorderPhaseState::BallsFalling); }, 300));
    }

    RecordingHaptics haptics;
};

// The skeleton's redirect line, between its two anchors.
inline const std::vector<eng::Vec2> RedirectLine{{11.2f, 18.0f}, {1.5f, 12.0f}};

}  // namespace game::test
