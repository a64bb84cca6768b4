#pragma once
#include <string>

#include "game/data/PrefsIntValue.h"

namespace game::prefs {

// An integer entry that refuses negative writes. A negative value found in the store is read as 0
// (with an error logged) so a damaged file cannot feed negative counts or indices to the game.
class PrefsNonNegativeIntValue : public PrefsIntValue {
public:
    PrefsNonNegativeIntValue(eng::PrefsStore& store, std::string key, int defaultValue);

    // False (with an error logged, nothing stored) for a negative value.
    bool SetValue(int value);
    // SetValue of the current value plus delta.
    bool AddValue(int delta);
};

}  // namespace game::prefs
