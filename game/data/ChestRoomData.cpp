/*
 * Binds the chest room values to the store; the -1 default lies below level index 0.
 */
#include "game/data/ChestRoomData.h"

namespace game {

ChestRoomData::ChestRoomData(eng::PrefsStore& store)
    : _keysAmount(store, KeyKeysAmount, 0),
      _bestPrizeIndex(store, KeyBestPrizeIndex, 0),
      _lastKeyCollectLevelIndex(store, KeyLastKeyCollectLevelIndex, -1) {}

}  // namespace game
