#pragma once
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/lasso/LassoObject.h"
#include "game/session/PlayContext.h"

namespace game {

class ILassoGameController;
class LassoChunk;

// Builds a rope from a drawn path.
class LassoGenerator : public eng::Component, public PlayContextUser {
public:
    eng::Ref<LassoObject> lassoTemplate;

    template <class B>
    static void Describe(B& b) {
        b.Field("lassoTemplate", &LassoGenerator::lassoTemplate);
    }

    // Instantiates the rope template and builds the rope; the controller hears its reports, and the
    // chunk's big balls and start point are the ones it works with.
    LassoObject* Generate(std::span<const eng::Vec2> points, ILassoGameController* controller, LassoChunk* chunk);
};

}  // namespace game
