/*
 * Keeps the player's ball collection in step with three stored values: unlocked flags, selected
 * flags and a purchase counter. The constructor turns the flags into one BallData per style; later
 * changes write the flag first, then the ball's state and, for selection, the style list. Flags
 * are indexed by style id, so ids must be unique and not negative. Styles are held by reference
 * and must outlive this object.
 */
#include "game/data/BallsData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace game {

BallsData::BallsData(eng::PrefsStore& store, std::span<const SmallBallStyle* const> styles)
    : _unlockedBallsInfo(store, KeyBallsUnlockInfo, ArraySize(styles), false),
      _selectedBallsInfo(store, KeySelectedBalls, ArraySize(styles), false),
      _ballsBoughtForCoinsAmount(store, KeyBallsBoughtForCoins, 0) {
    for (const SmallBallStyle* style : styles) {
        if (!style) continue;
        const int id = style->id;
        if (_balls.contains(id)) throw std::invalid_argument("Two ball styles share the id " + std::to_string(id));
        bool unlocked = _unlockedBallsInfo.GetValueAt(id);
        if (!unlocked && style->unlockType == SmallBallStyle::UnlockType::UnlockedByDefault) {
            _unlockedBallsInfo.SetValueAt(id, true);
            unlocked = true;
        }
        BallState state = BallState::Locked;
        if (unlocked) {
            // Unlocking decides first; a selected flag on a locked ball is wiped below, so the
            // stored flags and the states agree.
            state = _selectedBallsInfo.GetValueAt(id) ? BallState::Selected : BallState::Owned;
        } else if (_selectedBallsInfo.GetValueAt(id)) {
            _selectedBallsInfo.SetValueAt(id, false);
        }
        auto ball = std::make_unique<BallData>(*style, state);
        // The list borrows from the map's unique_ptrs, whose objects stay in place when the map
        // rehashes.
        _ballsList.push_back(ball.get());
        _balls.emplace(id, std::move(ball));
        if (state == BallState::Selected) _selectedBallStyles.push_back(style);
    }
    // With nothing selected, all balls unlocked by default become selected, and that choice is
    // stored.
    if (!_selectedBallStyles.empty()) return;
    for (BallData* ball : _ballsList) {
        if (ball->UnlockType != SmallBallStyle::UnlockType::UnlockedByDefault) continue;
        _selectedBallsInfo.SetValueAt(ball->Id, true);
        ball->SetState(BallState::Selected);
        _selectedBallStyles.push_back(&ball->Style);
    }
}

int BallsData::ArraySize(std::span<const SmallBallStyle* const> styles) {
    int size = 0;
    for (const SmallBallStyle* style : styles)
        if (style) size = std::max(size, style->id + 1);
    return size;
}

bool BallsData::IsOnlyDefaultBallsUnlocked() const {
    return std::none_of(_ballsList.begin(), _ballsList.end(), [](const BallData* ball) {
        // Only coin balls count here; balls unlocked in other ways don't change the answer.
        return ball->UnlockType == SmallBallStyle::UnlockType::Coins && ball->GetState() != BallState::Locked;
    });
}

void BallsData::SetBallUnlocked(BallData& ball) {
    _unlockedBallsInfo.SetValueAt(ball.Id, true);
    ball.SetState(BallState::Owned);
}

void BallsData::SetBallSelected(BallData& ball, bool selected) {
    if (ball.GetState() == BallState::Locked) throw std::logic_error("Ball is locked. Can't select/unselect it.");
    const BallState wanted = selected ? BallState::Selected : BallState::Owned;
    // Leaving early avoids a second list entry for the same style and a needless event.
    if (ball.GetState() == wanted) return;
    _selectedBallsInfo.SetValueAt(ball.Id, selected);
    ball.SetState(wanted);
    if (selected) {
        _selectedBallStyles.push_back(&ball.Style);
    } else {
        // Comparing addresses works because Style refers to the very object whose pointer was put
        // in the list.
        std::erase(_selectedBallStyles, &ball.Style);
    }
    // Raised last, so listeners see the flag, state and list already updated.
    OnSelectedUpdated.Invoke();
}

BallData& BallsData::FindBall(int id) {
    if (BallData* ball = TryFindBall(id)) return *ball;
    throw std::out_of_range("No ball with id " + std::to_string(id));
}

BallData* BallsData::TryFindBall(int id) {
    auto it = _balls.find(id);
    return it == _balls.end() ? nullptr : it->second.get();
}

}  // namespace game
