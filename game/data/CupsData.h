#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CupData.h"
#include "game/data/PrefsIntValue.h"
#include "game/data/PrefsNonNegativeIntValue.h"

namespace sdk {
class PublisherSdk;
}

namespace game {

class CupsConfiguration;

// The cup styles with their stored states, the selected cup, the cup being filled (-1 for none) and its
// progress points. Each won level adds a point; a filled cup is received (owned and selected) or discarded.
class CupsData {
public:
    static constexpr const char* KeyPrefix = "Cups";
    static constexpr const char* KeySelectedCup = "SelectedCup";
    static constexpr const char* KeyCupToUnlock = "CupToUnlock";
    static constexpr const char* KeyCupUnlockProgress = "CupUnlockProgress";
    static constexpr const char* DefaultUnlockProgression = "1,7,12,20";

    // The cup set chosen by the remote `newCups`.
    CupsData(eng::PrefsStore& store, const sdk::PublisherSdk& sdk);
    // A given cup set; a missing or empty one stands in as a single plain cup (logged).
    CupsData(eng::PrefsStore& store, const sdk::PublisherSdk& sdk, const CupsConfiguration* configuration);

    CupData& GetSelectedCup() { return FindCup(_selectedCupId.GetValue()); }
    int GetSelectedCupId() const { return _selectedCupId.GetValue(); }
    // The cup being filled; fails like FindCup when there is none.
    CupData& GetCupToUnlock() { return FindCup(GetCupToUnlockId()); }
    int GetCupToUnlockId() const { return _cupToUnlockId.GetValue(); }
    bool HasNoCupToUnlock() const { return GetCupToUnlockId() < 0; }

    int GetCupUnlockProgressPoints() const { return _cupUnlockProgressPoints.GetValue(); }
    void IncreaseCupUnlockProgressPoints() { _cupUnlockProgressPoints.AddValue(1); }
    float GetCupUnlockProgressRatio();
    bool IsCupUnlockProgressTargetReached() { return IsCupUnlockProgressTargetReached(GetCupUnlockProgressPoints()); }
    bool IsCupUnlockProgressTargetReached(int points);

    // The player took the filled cup: owned, selected, the next locked cup starts filling.
    void ReceiveCupToUnlock();
    // The player declined the filled cup: it is never offered again.
    void DiscardCupToUnlock();

    const std::vector<std::unique_ptr<CupData>>& GetCups() const { return _cups; }
    const CupsConfiguration* GetConfiguration() const { return _configuration; }
    // Throws std::out_of_range when there is no cup with that id.
    CupData& FindCup(int id);
    CupData* TryFindCup(int id);

    // Progress points a cup needs: at least 1; ids past the end of the progression use its last value.
    int GetUnlockPointsTarget(int cupId) const;
    // Whether the cup configuration of the second set is in use.
    bool IsNewConfiguration() const { return _isNewConfiguration; }

    // Decimal integers separated by ","; pieces may carry spaces. Empty when any piece is not an integer
    // or there is none.
    static std::vector<int> ParseProgression(std::string_view text);

private:
    void Validate();
    void ChooseCupToUnlockAfresh();

    bool _isNewConfiguration;
    const CupsConfiguration* _configuration;
    prefs::PrefsNonNegativeIntValue _selectedCupId;
    prefs::PrefsIntValue _cupToUnlockId;
    prefs::PrefsNonNegativeIntValue _cupUnlockProgressPoints;
    std::vector<int> _unlockProgression;
    // Indexed by cup id.
    std::vector<std::unique_ptr<CupData>> _cups;
};

}  // namespace game
