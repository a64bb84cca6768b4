#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/data/CurrencyAnalyzer.h"
#include "game/data/PrefsNonNegativeIntValue.h"

namespace game {

// A stored currency balance that never goes below 0. Every accepted change goes to the analyzer.
class CurrencyData {
public:
    CurrencyData(eng::PrefsStore& store, std::string prefsKey, std::unique_ptr<CurrencyAnalyzer> analyzer);

    int GetAmount() const { return _amount.GetValue(); }
    // Adds `amount` (negative to spend). False when refused because the balance would go negative;
    // then nothing is stored or reported.
    bool Change(int amount, std::string_view source);

private:
    bool Set(int amount, std::string_view source);

    prefs::PrefsNonNegativeIntValue _amount;
    std::unique_ptr<CurrencyAnalyzer> _analyzer;
};

}  // namespace game
