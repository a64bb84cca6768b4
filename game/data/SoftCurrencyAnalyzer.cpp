/*
 * Splits a signed change by direction, so -30 is reported as an outcome of 30; zero also takes the
 * outcome branch.
 */
#include "game/data/SoftCurrencyAnalyzer.h"

#include "sdk/PublisherSdk.h"

namespace game {

void SoftCurrencyAnalyzer::OnCurrencyChange(int changeAmount, int amountBefore, std::string_view source) {
    if (changeAmount > 0)
        _sdk.TrackSoftCurrencyIncome(changeAmount, amountBefore, source);
    else
        _sdk.TrackSoftCurrencyOutcome(-changeAmount, amountBefore, source);
}

}  // namespace game
