#pragma once
#include "engine/core/Math.h"

namespace game {

// The heads-up row of chest key slots as a collected level key sees it: where the slot of a key lies on
// the screen, and the row's fade and fill.
class ChestKeysRow {
public:
    // Screen pixels (from the top left) of the slot for a 1-based key ordinal, capped to the row.
    virtual eng::Vec2 GetKeyTargetScreenPoint(int keyOrdinal) const = 0;
    virtual void Show() = 0;
    virtual void Hide(float delay) = 0;
    virtual void SetFilledCount(int count, bool instant) = 0;

protected:
    ~ChestKeysRow() = default;
};

}  // namespace game
