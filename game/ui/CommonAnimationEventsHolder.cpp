/*
 * Clears Event0 before adding, so an empty action leaves no subscriber.
 */
#include "game/ui/CommonAnimationEventsHolder.h"

namespace game {

void CommonAnimationEventsHolder::SetOnEvent0(std::function<void()> action) {
    Event0.Clear();
    if (action) Event0.Add(std::move(action));
}

}  // namespace game
