#pragma once
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "game/data/PersistentValue.h"

namespace game::prefs {

// A flag stored as the integer 1 or 0; any stored integer other than 0 reads as true.
class PrefsBoolValue : public PersistentValue<bool> {
public:
    PrefsBoolValue(eng::PrefsStore& store, std::string key, bool defaultValue);
};

}  // namespace game::prefs
