/*
 * Adds float storage to PersistentValue, which holds the in-memory copy and decides when a write
 * is needed.
 */
#pragma once
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "game/data/PersistentValue.h"

namespace game::prefs {

// A 32-bit float entry.
class PrefsFloatValue : public PersistentValue<float> {
public:
    PrefsFloatValue(eng::PrefsStore& store, std::string key, float defaultValue);

protected:
    // Lets a derived class replace how the value is read while saving and deleting stay the same.
    PrefsFloatValue(eng::PrefsStore& store, std::string key, float defaultValue, Loader loader);
};

}  // namespace game::prefs
