#pragma once
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "game/data/PersistentDictionary.h"

namespace game::prefs {

// Integers addressed by an integer, each under the name followed by the key's decimal text.
// An absent entry reads as 0.
class PrefsIntIntDictionary : public PersistentDictionary<int, int> {
public:
    PrefsIntIntDictionary(eng::PrefsStore& store, std::string name);
};

}  // namespace game::prefs
