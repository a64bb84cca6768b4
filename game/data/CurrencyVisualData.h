#pragma once
#include "engine/core/Event.h"

namespace game {

// The coin amount the screens show; it may run behind the stored balance while coins fly in.
class CurrencyVisualData {
public:
    // Raised with the new amount when it changes.
    eng::Event<int> AmountChanged;

    int GetAmount() const { return _amount; }
    void SetAmount(int value);
    void ChangeAmount(int changeAmount) { SetAmount(_amount + changeAmount); }

private:
    int _amount = 0;
};

}  // namespace game
