#pragma once
#include "game/data/PrefsIntValue.h"
#include "game/data/PrefsNonNegativeIntValue.h"

namespace game {

// The stored chest room progress: keys held, the pointer into the remote best-prize list, and the
// level index of the last collected key.
class ChestRoomData {
public:
    static constexpr const char* KeyKeysAmount = "CR_KeysAmount";
    static constexpr const char* KeyBestPrizeIndex = "CR_BestPrizeIndex";
    static constexpr const char* KeyLastKeyCollectLevelIndex = "CR_LastKeyCollectLevelIndex";

    explicit ChestRoomData(eng::PrefsStore& store);

    int GetKeysAmount() const { return _keysAmount.GetValue(); }
    // Adds `amount`; refused (false) when the count would go below 0.
    bool ChangeKeysAmount(int amount) { return _keysAmount.AddValue(amount); }
    bool SetKeysAmount(int amount) { return _keysAmount.SetValue(amount); }
    int GetBestPrizeIndex() const { return _bestPrizeIndex.GetValue(); }
    bool SetBestPrizeIndex(int index) { return _bestPrizeIndex.SetValue(index); }
    int GetLastKeyCollectLevelIndex() const { return _lastKeyCollectLevelIndex.GetValue(); }
    void SetLastKeyCollectLevelIndex(int levelIndex) { _lastKeyCollectLevelIndex.SetValue(levelIndex); }

private:
    prefs::PrefsNonNegativeIntValue _keysAmount;
    prefs::PrefsNonNegativeIntValue _bestPrizeIndex;
    prefs::PrefsIntValue _lastKeyCollectLevelIndex;
};

}  // namespace game
