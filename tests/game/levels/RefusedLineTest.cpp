// A line dragged through a wall, through the real pointer input on a bundled stage: on release it is
// refused, spends no line, stops colliding, flashes the failure colour and is gone after 0.8 s.
#include <algorithm>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/border/BorderDrawLogic.h"
#include "game/border/BorderObject.h"
#include "game/border/VolumeLineRenderer.h"
#include "game/flow/GameCameraController.h"
#include "tests/game/levels/LevelPlayScene.h"

namespace game::test {
namespace {

// The test drags a line with pointer events fed to the input system, then follows that one line
// object from its release until it is destroyed. Pointer turns positions given relative to the
// current stage into screen points, and Lines finds the drawn object in the scene. The flash is
// measured on the line's own material as the distance to the refused colour.
class RefusedLine : public LevelPlayScene {
protected:
    void Pointer(eng::input::PointerEvent::Phase phase, eng::Vec2 local) {
        const eng::Vec2 origin = Session().GetCurrentChunkInfo().GetBorderChunk()->GetTransform().Position().XY();
        const auto* camera = Manager().camController->GetComponent<eng::gfx::Camera>();
        const eng::Vec3 screen = camera->WorldToScreenPoint(eng::Vec3{local + origin, 0});
        systems.Input().Feed({phase, 0, screen.XY()});
        engine.Advance(1);
    }
    // Inactive lines and those already marked for destruction are left out, since they can still
    // hang in the scene tree.
    std::vector<BorderObject*> Lines() {
        std::vector<BorderObject*> out;
        for (eng::Entity* root : engine.ActiveScene().Roots())
            for (BorderObject* line : root->GetComponentsInChildren<BorderObject>())
                if (line->GetEntity().ActiveInHierarchy() && !line->GetEntity().PendingDestroy()) out.push_back(line);
        return out;
    }
    // The largest difference of the red, green and blue channels, with alpha ignored: (1, 0.2, 0)
    // and (0.9, 0.5, 0) are 0.3 apart.
    static float Distance(eng::Color a, eng::Color b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
};

TEST_F(RefusedLine, ALineThroughTheChimneyFlashesAndGoesWithoutSpendingALine) {
    StartLevel(TwoLines);
    ASSERT_TRUE(RunUntil([&] { return InBorderState(BorderPhaseState::Draw); }, 300));
    const int linesBefore = Session().GetLevelLinesCount();
    using Phase = eng::input::PointerEvent::Phase;
    Pointer(Phase::Down, {-10, -5});
    // Small steps of 0.4 with a frame after each let the line grow as under a real finger, instead
    // of in one jump.
    for (float x = -9.6f; x <= 6.f; x += 0.4f) Pointer(Phase::Move, {x, -5});  // through both chimney walls
    const std::vector<BorderObject*> drawn = Lines();
    ASSERT_EQ(drawn.size(), 1u);
    // The Ref can tell when the line has been destroyed, which a raw pointer could not.
    eng::Ref<BorderObject> line(drawn.front());
    eng::gfx::MeshRenderer* mesh = line->volumeRenderer->meshRenderer.Get();
    ASSERT_NE(mesh, nullptr);
    const eng::gfx::PropertyId lightColor = eng::gfx::PropertyToId("_LightColor");
    const eng::Color own = mesh->GetMaterial().GetColor(lightColor);
    // The line's own colour must start well away from the refused one, or the closeness check
    // below would pass without a flash.
    ASSERT_GT(Distance(own, BorderDrawLogic::RefusedLineColor), 0.3f);

    Pointer(Phase::Up, {6, -5});
    EXPECT_EQ(Session().GetLevelLinesCount(), linesBefore);
    for (auto* collider : line->GetEntity().GetComponentsInChildren<eng::phys::Collider>())
        EXPECT_FALSE(collider->Enabled());
    float closest = 1;
    // The 24 frames are 0.4 s at 60 frames a second, with the peak expected about halfway. IsAlive
    // is tested first because the mesh belongs to the line.
    for (int f = 0; f < 24 && line.IsAlive(); ++f) {  // the first flash: 0.2 s to the colour, 0.2 s back
        closest = std::min(closest, Distance(mesh->GetMaterial().GetColor(lightColor), BorderDrawLogic::RefusedLineColor));
        engine.Advance(1);
    }
    EXPECT_LT(closest, 0.05f);
    ASSERT_TRUE(line.IsAlive());
    // With the 24 frames above and the one inside Pointer this makes 49, just past the 48 frames
    // of 0.8 s.
    engine.Advance(24);  // 0.8 s after the release
    EXPECT_FALSE(line.IsAlive());
}

}  // namespace
}  // namespace game::test
