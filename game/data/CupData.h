#pragma once
#include <string>

#include "game/data/CupStyle.h"
#include "game/data/PrefsNonNegativeIntValue.h"

namespace game {

// One cup style with its stored state and the progress points it needs.
class CupData {
public:
    // Stored as its number.
    enum class CupDataState { LOCKED = 0, UNLOCKED = 1, NOT_RECEIVED = 2, OWNED = 3 };

    static constexpr const char* KeyPrefix = "Cup";
    static constexpr const char* KeyState = "State";

    CupData(eng::PrefsStore& store, int id, CupStyle style, int unlockPointsTarget);

    const int Id;
    const CupStyle Style;

    CupDataState GetState() const { return _state; }
    void SetState(CupDataState state);
    int GetUnlockPointsTarget() const { return _unlockPointsTarget; }

    static std::string StateKey(int id) { return KeyPrefix + std::to_string(id) + KeyState; }

private:
    prefs::PrefsNonNegativeIntValue _stateSave;
    int _unlockPointsTarget;
    CupDataState _state;
};

}  // namespace game
