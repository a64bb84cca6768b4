#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/data/PrefsIntValue.h"
#include "game/data/PrefsNonNegativeIntValue.h"

namespace sdk {
class PublisherSdk;
}

namespace game {

// The cup progress as stored: the selected cup, the cup being filled (-1 for none) and its progress
// points, plus the remote progression read once at construction. The cup styles and their states come
// with the cup configuration; until then this keeps the stored values only.
class CupsData {
public:
    static constexpr const char* KeyPrefix = "Cups";
    static constexpr const char* KeySelectedCup = "SelectedCup";
    static constexpr const char* KeyCupToUnlock = "CupToUnlock";
    static constexpr const char* KeyCupUnlockProgress = "CupUnlockProgress";
    static constexpr const char* DefaultUnlockProgression = "1,7,12,20";

    CupsData(eng::PrefsStore& store, const sdk::PublisherSdk& sdk);

    int GetSelectedCupId() const { return _selectedCupId.GetValue(); }
    int GetCupToUnlockId() const { return _cupToUnlockId.GetValue(); }
    bool HasNoCupToUnlock() const { return GetCupToUnlockId() < 0; }
    int GetCupUnlockProgressPoints() const { return _cupUnlockProgressPoints.GetValue(); }
    void IncreaseCupUnlockProgressPoints() { _cupUnlockProgressPoints.AddValue(1); }
    // Progress points a cup needs: at least 1; ids past the end of the progression use its last value.
    int GetUnlockPointsTarget(int cupId) const;
    // Whether the cup configuration of the second set is in use.
    bool IsNewConfiguration() const { return _isNewConfiguration; }

    // Decimal integers separated by ","; pieces may carry spaces. Empty when any piece is not an integer
    // or there is none.
    static std::vector<int> ParseProgression(std::string_view text);

private:
    bool _isNewConfiguration;
    prefs::PrefsNonNegativeIntValue _selectedCupId;
    prefs::PrefsIntValue _cupToUnlockId;
    prefs::PrefsNonNegativeIntValue _cupUnlockProgressPoints;
    std::vector<int> _unlockProgression;
};

}  // namespace game
