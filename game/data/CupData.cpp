#include "game/data/CupData.h"

#include <algorithm>

namespace game {

namespace {

CupData::CupDataState FromStored(int value) {
    // A stored number outside the states reads as locked: the cup can still be earned.
    if (value < 0 || value > static_cast<int>(CupData::CupDataState::OWNED)) return CupData::CupDataState::LOCKED;
    return static_cast<CupData::CupDataState>(value);
}

}  // namespace

CupData::CupData(eng::PrefsStore& store, int id, CupStyle style, int unlockPointsTarget)
    : Id(id),
      Style(std::move(style)),
      _stateSave(store, StateKey(id), 0),
      _unlockPointsTarget(std::max(1, unlockPointsTarget)),
      _state(FromStored(_stateSave.GetValue())) {}

void CupData::SetState(CupDataState state) {
    _state = state;
    _stateSave.SetValue(static_cast<int>(state));
}

}  // namespace game
