#pragma once
#include "engine/core/Event.h"
#include "game/data/CurrencyVisualData.h"

namespace game {

class GameData;

// What the screens show of the player data; made at every scene start, so it starts equal to the
// stored balance.
class GameVisualData {
public:
    explicit GameVisualData(GameData& sourceData);

    // Sets the shown coins to the stored balance.
    void Sync();
    CurrencyVisualData& GetStarCoins() { return _starCoins; }
    eng::Event<int>& StarCoinsChanged() { return _starCoins.AmountChanged; }

private:
    GameData& _sourceData;
    CurrencyVisualData _starCoins;
};

}  // namespace game
