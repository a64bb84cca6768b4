/*
 * Stores the new amount before raising AmountChanged, so a listener that calls GetAmount already
 * sees it; an equal amount raises nothing.
 */
#include "game/data/CurrencyVisualData.h"

namespace game {

void CurrencyVisualData::SetAmount(int value) {
    if (value == _amount) return;
    _amount = value;
    AmountChanged.Invoke(value);
}

}  // namespace game
