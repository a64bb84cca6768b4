#pragma once
#include <string_view>

namespace game {

// Told about every accepted change of a currency balance.
class CurrencyAnalyzer {
public:
    virtual ~CurrencyAnalyzer() = default;
    virtual void OnCurrencyChange(int changeAmount, int amountBefore, std::string_view source) = 0;
};

}  // namespace game
