#pragma once
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "game/data/PersistentArray.h"

namespace game::prefs {

// Flags stored as 1 or 0 under the prefix followed by the element index.
class PrefsBoolArray : public PersistentArray<bool> {
public:
    PrefsBoolArray(eng::PrefsStore& store, std::string key, int size, bool defaultValue);
};

}  // namespace game::prefs
