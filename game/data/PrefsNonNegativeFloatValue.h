#pragma once
#include <string>

#include "game/data/PrefsFloatValue.h"

namespace game::prefs {

// A float entry that refuses negative writes (not-a-number is not negative and passes). A negative
// value found in the store is read as 0, with an error logged.
class PrefsNonNegativeFloatValue : public PrefsFloatValue {
public:
    PrefsNonNegativeFloatValue(eng::PrefsStore& store, std::string key, float defaultValue);

    // False (with an error logged, nothing stored) for a negative value.
    bool SetValue(float value);
};

}  // namespace game::prefs
