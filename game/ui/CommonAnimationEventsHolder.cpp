#include "game/ui/CommonAnimationEventsHolder.h"

#include "engine/content/TypeBuilder.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::CommonAnimationEventsHolder, "CommonAnimationEventsHolder");

void CommonAnimationEventsHolder::SetOnEvent0(std::function<void()> action) {
    Event0.Clear();
    if (action) Event0.Add(std::move(action));
}

}  // namespace game
