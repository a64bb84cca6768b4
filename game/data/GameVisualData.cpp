/*
 * Copies the stored coins at construction and on Sync only; in between, the shown amount can
 * differ from the balance.
 */
#include "game/data/GameVisualData.h"

#include "game/data/GameData.h"

namespace game {

GameVisualData::GameVisualData(GameData& sourceData) : _sourceData(sourceData) { Sync(); }

void GameVisualData::Sync() { _starCoins.SetAmount(_sourceData.GetStarCoins()); }

}  // namespace game
