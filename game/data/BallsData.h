#pragma once
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "game/data/BallData.h"
#include "game/data/PrefsBoolArray.h"
#include "game/data/PrefsNonNegativeIntValue.h"

namespace game {

// The player's ball collection: per style whether it is unlocked and selected (stored per id), and how
// many styles were bought with coins. Styles unlocked by default are owned from the first run, and
// when nothing is selected they all are.
class BallsData {
public:
    static constexpr const char* KeyBallsUnlockInfo = "UnlockedBalls";
    static constexpr const char* KeySelectedBalls = "SelectedBalls";
    static constexpr const char* KeyBallsBoughtForCoins = "BallsBoughtForCoins";

    // `styles`: the style catalogue; the flag arrays cover ids 0 .. highest id. Throws
    // std::invalid_argument when two styles share an id. The styles must outlive the collection.
    BallsData(eng::PrefsStore& store, std::span<const SmallBallStyle* const> styles);

    eng::Event<> OnSelectedUpdated;

    const std::vector<BallData*>& GetBalls() const { return _ballsList; }
    const std::vector<const SmallBallStyle*>& GetSelectedBallStyles() const { return _selectedBallStyles; }
    // True unless a style sold for coins is owned or selected.
    bool IsOnlyDefaultBallsUnlocked() const;

    void SetBallUnlocked(int id) { SetBallUnlocked(FindBall(id)); }
    void SetBallUnlocked(BallData& ball);
    // Throws std::logic_error for a locked ball, changing nothing.
    void SetBallSelected(int id, bool selected) { SetBallSelected(FindBall(id), selected); }
    void SetBallSelected(BallData& ball, bool selected);

    void IncBallsBoughtForCoinsAmount() { _ballsBoughtForCoinsAmount.AddValue(1); }
    int GetBallsBoughtForCoinsAmount() const { return _ballsBoughtForCoinsAmount.GetValue(); }

    // Throws std::out_of_range when there is no ball with that id.
    BallData& FindBall(int id);
    BallData* TryFindBall(int id);

    const prefs::PrefsBoolArray& GetUnlockedBallsInfo() const { return _unlockedBallsInfo; }
    const prefs::PrefsBoolArray& GetSelectedBallsInfo() const { return _selectedBallsInfo; }

private:
    static int ArraySize(std::span<const SmallBallStyle* const> styles);

    prefs::PrefsBoolArray _unlockedBallsInfo;
    prefs::PrefsBoolArray _selectedBallsInfo;
    prefs::PrefsNonNegativeIntValue _ballsBoughtForCoinsAmount;
    std::map<int, std::unique_ptr<BallData>> _balls;
    std::vector<BallData*> _ballsList;
    std::vector<const SmallBallStyle*> _selectedBallStyles;
};

}  // namespace game
