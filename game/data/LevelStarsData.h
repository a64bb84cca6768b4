#pragma once
#include <string>

#include "game/data/PrefsIntIntDictionary.h"

namespace game {

// Best stars earned per level index. A level never won has no entry.
class LevelStarsData {
public:
    LevelStarsData(eng::PrefsStore& store, std::string prefsKey);

    bool HasLevelStars(int levelIndex) const { return _levelStars.HasValue(levelIndex); }
    // 0 when absent.
    int GetLevelStars(int levelIndex) const { return _levelStars.GetValue(levelIndex); }
    void SetLevelStars(int levelIndex, int stars) { _levelStars.SetValue(levelIndex, stars); }

private:
    prefs::PrefsIntIntDictionary _levelStars;
};

}  // namespace game
