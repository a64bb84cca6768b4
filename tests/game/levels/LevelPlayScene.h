#pragma once
// The game scene on real levels, with lines drawn through the real drawing logic in chunk coordinates.
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/border/BorderDrawLogic.h"
#include "game/level/BorderChunk.h"
#include "game/level/ChunkInfo.h"
#include "game/level/ChunkedLevel.h"
#include "tests/game/core/GameSceneFixture.h"

namespace game::test {

class LevelPlayScene : public GameSceneFixture {
protected:
    // Border-only levels of the bundled chunks.
    static constexpr const char* TwoStages = R"({"levels":[{"borders":["B5","B6"]}]})";
    static constexpr const char* TwoLines = R"({"levels":[{"borders":["B2"]}]})";
    static constexpr const char* Hinge = R"({"levels":[{"borders":["B4"]}]})";

    BorderDrawLogic& DrawLogic() {
        return *engine.ActiveScene().Find("Lines")->GetComponent<BorderDrawLogic>();
    }
    // A stroke through chunk-local points of the current chunk, one drag per 0.4 units.
    void Stroke(std::initializer_list<eng::Vec2> localPoints) {
        const eng::Vec2 origin = Session().GetCurrentChunkInfo().GetBorderChunk()->GetTransform().Position().XY();
        auto it = localPoints.begin();
        eng::Vec2 last = *it + origin;
        DrawLogic().BeginDraw(last);
        for (++it; it != localPoints.end(); ++it) {
            const eng::Vec2 next = *it + origin;
            const int steps = static_cast<int>((next - last).Length() / 0.4f) + 1;
            for (int k = 1; k <= steps; ++k) DrawLogic().Drag(last + (next - last) * (static_cast<float>(k) / steps));
            last = next;
        }
        if (DrawLogic().IsDrawing()) DrawLogic().FinishDraw();
    }
    // Advances frame by frame until the condition holds; false after the limit.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3600) {
        for (int f = 0; f < maxFrames; ++f) {
            if (done()) return true;
            engine.Advance(1);
        }
        return done();
    }
    bool InBorderState(BorderPhaseState state) { return Session().IsBorderPhaseState(state); }
};

}  // namespace game::test
