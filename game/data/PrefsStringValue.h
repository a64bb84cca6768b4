/*
 * Declares the string form of the persistent value; its constructor binds the entry to one store
 * and one key.
 */
#pragma once
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "game/data/PersistentValue.h"

namespace game::prefs {

// A string entry.
class PrefsStringValue : public PersistentValue<std::string> {
public:
    PrefsStringValue(eng::PrefsStore& store, std::string key, std::string defaultValue);
};

}  // namespace game::prefs
