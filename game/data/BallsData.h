#pragma once
#include <span>

#include "game/data/PrefsBoolArray.h"
#include "game/data/PrefsNonNegativeIntValue.h"

namespace game {

// The player's ball collection as stored: per style id whether it is unlocked and selected, and how many
// styles were bought with coins. The per-style records and the selection rules come with the ball
// styles; until then this keeps the stored values only.
class BallsData {
public:
    static constexpr const char* KeyBallsUnlockInfo = "UnlockedBalls";
    static constexpr const char* KeySelectedBalls = "SelectedBalls";
    static constexpr const char* KeyBallsBoughtForCoins = "BallsBoughtForCoins";

    // `styleIds`: the ids of the ball style catalogue; the flag arrays cover 0 .. highest id.
    BallsData(eng::PrefsStore& store, std::span<const int> styleIds);

    void IncBallsBoughtForCoinsAmount() { _ballsBoughtForCoinsAmount.AddValue(1); }
    int GetBallsBoughtForCoinsAmount() const { return _ballsBoughtForCoinsAmount.GetValue(); }

    const prefs::PrefsBoolArray& GetUnlockedBallsInfo() const { return _unlockedBallsInfo; }
    const prefs::PrefsBoolArray& GetSelectedBallsInfo() const { return _selectedBallsInfo; }

private:
    static int ArraySize(std::span<const int> styleIds);

    prefs::PrefsBoolArray _unlockedBallsInfo;
    prefs::PrefsBoolArray _selectedBallsInfo;
    prefs::PrefsNonNegativeIntValue _ballsBoughtForCoinsAmount;
};

}  // namespace game
