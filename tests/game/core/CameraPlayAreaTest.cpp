// The game camera shows a stage's whole play area (its walls, the funnel above it, the cup) inside the
// band the HUD and the banner leave free, on every window shape from 9:21 to 4:3.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/level/BorderChunk.h"
#include "game/level/Chunk.h"
#include "game/level/ChunkConnector.h"
#include "game/flow/GameCameraController.h"
#include "game/finish/FinishTrigger.h"
#include "game/balls/OutlineMesh.h"
#include "tests/game/core/GameSceneFixture.h"

namespace game::test {
namespace {

// World points of every solid edge and box under an object.
void CollectOutline(eng::Entity& root, std::vector<eng::Vec2>& out) {
    for (auto* edge : root.GetComponentsInChildren<eng::phys::EdgeCollider>())
        if (!edge->IsTrigger())
            for (eng::Vec2 p : edge->Points())
                out.push_back(edge->GetTransform().TransformPoint(eng::Vec3{p + edge->Offset(), 0}).XY());
    for (auto* box : root.GetComponentsInChildren<eng::phys::BoxCollider>()) {
        if (box->IsTrigger()) continue;
        const eng::Vec2 h = box->Size() * 0.5f;
        for (eng::Vec2 corner :
             {eng::Vec2{-h.x, -h.y}, eng::Vec2{h.x, -h.y}, eng::Vec2{h.x, h.y}, eng::Vec2{-h.x, h.y}})
            out.push_back(box->GetTransform().TransformPoint(eng::Vec3{corner + box->Offset(), 0}).XY());
    }
}

// Screen points of the drawn cup: its outline meshes grown by their band and bevel, on their front face.
void CollectCupOnScreen(eng::Entity& finish, const eng::gfx::Camera& camera, std::vector<eng::Vec2>& out) {
    for (auto* mesh : finish.GetComponentsInChildren<OutlineMesh>()) {
        const float grow = mesh->bandHalfWidth + mesh->bevel;
        const float front = mesh->zOffset - mesh->depth * 0.5f;
        for (eng::Vec2 p : mesh->points)
            for (eng::Vec2 d : {eng::Vec2{-grow, -grow}, eng::Vec2{grow, -grow}, eng::Vec2{grow, grow}, eng::Vec2{-grow, grow}}) {
                const eng::Vec3 world = mesh->GetTransform().TransformPoint(eng::Vec3{p + d, front});
                out.push_back(camera.WorldToScreenPoint(world).XY());
            }
    }
}

class CameraPlayArea : public GameSceneFixture {
protected:
    ~CameraPlayArea() override { eng::gfx::Screen::SetSize(1080, 1920); }
};

TEST_F(CameraPlayArea, WallsFunnelAndCupStayInsideTheFreeBand) {
    struct Size {
        int w, h;
    };
    for (Size size : {Size{390, 844}, Size{1080, 2520}, Size{1080, 1920}, Size{1536, 2048}, Size{2048, 1536},
                      Size{400, 700}, Size{620, 420}, Size{300, 1100}}) {
        for (const char* levels :
             {R"({"levels":[{"borders":["B4"]}]})", R"({"levels":[{"borders":["B5","B6"]}]})",
              R"({"levels":[{"borders":["B7"]}]})", R"({"levels":[{"lasso":"L3"}]})"}) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " " + levels);
            eng::gfx::Screen::SetSize(size.w, size.h);
            StartLevel(levels);
            engine.Advance(1);
            const ChunkInfo& info = Session().GetCurrentChunkInfo();
            std::vector<eng::Vec2> outline, cup;
            CollectOutline(info.GetChunk()->GetBehaviour().GetEntity(), outline);
            if (ChunkConnector* in = info.GetConnectorIn()) CollectOutline(*in->ballsLatch, outline);
            if (FinishTrigger* finish = info.GetFinishTrigger()) {
                eng::Entity* walls = finish->GetEntity().FindChild("CupWalls");
                ASSERT_NE(walls, nullptr);
                CollectOutline(*walls, cup);
            }
            ASSERT_FALSE(outline.empty());
            auto* camera = Manager().camController->GetComponent<eng::gfx::Camera>();
            ASSERT_NE(camera, nullptr);
            const float top = 0.085f * static_cast<float>(size.h), bottom = 0.915f * static_cast<float>(size.h);
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
            // The stage: from its bins and cup up to the side walls' tops; what lies beyond (the funnel's
            // upper walls in the stage above, the catch floor far below) need not show.
            const float centre = camera->GetTransform().Position().y;
            std::erase_if(outline,
                          [centre](eng::Vec2 p) { return p.y > centre + 21.5f || p.y < centre - 22.f; });
            outline.insert(outline.end(), cup.begin(), cup.end());  // the whole cup, always
            for (eng::Vec2 p : outline) {
                const eng::Vec3 s = camera->WorldToScreenPoint(eng::Vec3{p, 0});
                const float fromTop = s.y;
                minX = std::min(minX, s.x);
                maxX = std::max(maxX, s.x);
                minY = std::min(minY, fromTop);
                maxY = std::max(maxY, fromTop);
            }
            // The cup as drawn, its band and front face included, stays clear of the banner.
            if (FinishTrigger* finish = info.GetFinishTrigger()) {
                std::vector<eng::Vec2> drawn;
                CollectCupOnScreen(finish->GetEntity(), *camera, drawn);
                ASSERT_FALSE(drawn.empty());
                for (eng::Vec2 p : drawn) maxY = std::max(maxY, p.y);
            }
            EXPECT_GE(minX, 0.f);
            EXPECT_LE(maxX, static_cast<float>(size.w));
            EXPECT_GE(minY, top);
            EXPECT_LE(maxY, bottom);
        }
    }
}

}  // namespace
}  // namespace game::test
