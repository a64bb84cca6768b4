/*
 * Moves its object to the primary pointer position each frame, and does nothing without an engine
 * or a pointer system.
 */
#include "game/balls/VideoHandDraw.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/RectTransform.h"

namespace game {

void VideoHandDraw::Update(float) {
    eng::Engine* engine = GetScene().GetEngine();

    auto* input = engine ? engine->FindSystem<eng::input::PointerInput>() : nullptr;
    if (!input) return;
    const eng::Vec2 at = input->PrimaryPosition();
    // A UI object is placed in screen space; another one takes the pointer's coordinates as local
    // x and y and keeps its z.
    if (auto* rect = GetComponent<eng::ui::RectTransform>())
        rect->SetScreenPosition(at);
    else
        GetTransform().SetLocalPosition({at.x, at.y, GetTransform().LocalPosition().z});
}

}  // namespace game
