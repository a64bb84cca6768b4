/*
 * Sets up the row of stage bars once, at start. Every bar is cleared before filling, so nothing
 * authored or left over shows through.
 */
#include "game/ui/StageDisplayer.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "game/ui/StageDisplayerElement.h"

namespace game {

// Takes a one-based number and returns null outside the row, so callers may pass 0 or too large a
// stage.
StageDisplayerElement* StageDisplayer::Element(int oneBased) const {
    if (oneBased < 1 || oneBased > static_cast<int>(_stageDisplayerElements.size())) return nullptr;
    return _stageDisplayerElements[static_cast<std::size_t>(oneBased - 1)].Get();
}

void StageDisplayer::Start() {
    const int shown = std::clamp(debugElementsAmount, 0, static_cast<int>(_stageDisplayerElements.size()));
    // Written back to the fields: stage 7 with 5 bars becomes 5, filling bars 1 to 4 at once and
    // bar 5 gradually.
    currentStage = std::min(currentStage, debugElementsAmount);
    giftShowingIndex = std::min(giftShowingIndex, debugElementsAmount);
    for (int i = 1; i <= static_cast<int>(_stageDisplayerElements.size()); ++i) {
        StageDisplayerElement* element = Element(i);
        if (!element) continue;
        element->GetEntity().SetActive(i <= shown);
        element->Clear();
    }
    for (int i = 1; i < currentStage; ++i)
        if (auto* element = Element(i)) element->SetFullFill();
    if (auto* element = Element(currentStage)) element->SetGradualFill();
    if (auto* element = Element(giftShowingIndex)) element->ShowGift();
}

}  // namespace game
