#pragma once
#include "game/data/CurrencyAnalyzer.h"

namespace sdk {
class PublisherSdk;
}

namespace game {

// Reports coin income and spending to the publisher SDK.
class SoftCurrencyAnalyzer final : public CurrencyAnalyzer {
public:
    explicit SoftCurrencyAnalyzer(sdk::PublisherSdk& sdk) : _sdk(sdk) {}
    void OnCurrencyChange(int changeAmount, int amountBefore, std::string_view source) override;

private:
    sdk::PublisherSdk& _sdk;
};

}  // namespace game
