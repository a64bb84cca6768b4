#include "game/data/CurrencyData.h"

namespace game {

CurrencyData::CurrencyData(eng::PrefsStore& store, std::string prefsKey, std::unique_ptr<CurrencyAnalyzer> analyzer)
    : _amount(store, std::move(prefsKey), 0), _analyzer(std::move(analyzer)) {}

bool CurrencyData::Change(int amount, std::string_view source) {
    // Two's-complement wrap: a sum past the int range turns negative and is refused.
    const int sum = static_cast<int>(static_cast<unsigned>(GetAmount()) + static_cast<unsigned>(amount));
    return Set(sum, source);
}

bool CurrencyData::Set(int amount, std::string_view source) {
    const int before = GetAmount();
    if (amount == before) return true;
    if (!_amount.SetValue(amount)) return false;
    if (_analyzer) _analyzer->OnCurrencyChange(amount - before, before, source);
    return true;
}

}  // namespace game
