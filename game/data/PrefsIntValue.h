/*
 * Ties the generic persistent value to integers in the store; a derived class can pass its own
 * loader through the protected constructor.
 */
#pragma once
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "game/data/PersistentValue.h"

namespace game::prefs {

// An integer entry.
class PrefsIntValue : public PersistentValue<int> {
public:
    PrefsIntValue(eng::PrefsStore& store, std::string key, int defaultValue);

protected:
    PrefsIntValue(eng::PrefsStore& store, std::string key, int defaultValue, Loader loader);
};

}  // namespace game::prefs
