/*
 * Clones the rope template, hands the clone the play context and lets it build itself from the
 * drawn points; without a template it logs an error and returns null.
 */
#include "game/lasso/LassoGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

LassoObject* LassoGenerator::Generate(std::span<const eng::Vec2> points, ILassoGameController* controller,
                                      LassoChunk* chunk) {
    if (!lassoTemplate) {
        eng::Log::Error("Lasso generator has no rope template");
        return nullptr;
    }
    eng::Entity& rope = GetScene().Instantiate(lassoTemplate->GetEntity());
    HandContextTo(rope);

    auto* lasso = rope.GetComponent<LassoObject>();
    // Controller and chunk are set before CreateRope, which already uses them for the obstacles
    // and big balls inside the loop.
    lasso->SetController(controller);
    lasso->SetLassoChunk(chunk);
    lasso->CreateRope(points);
    return lasso;
}

}  // namespace game
