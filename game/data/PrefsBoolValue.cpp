/*
 * Maps a flag to an integer entry through the callbacks of PersistentValue. A stored 2 loads as
 * true, and setting true afterwards writes nothing because the in-memory copy is already equal.
 */
#include "game/data/PrefsBoolValue.h"

namespace game::prefs {

PrefsBoolValue::PrefsBoolValue(eng::PrefsStore& store, std::string key, bool defaultValue)
    : PersistentValue<bool>(
          std::move(key), defaultValue,
          [&store](const std::string& k, const bool& def) { return store.GetInt(k, def ? 1 : 0) != 0; },
          [&store](const std::string& k, const bool& value) {
              store.SetInt(k, value ? 1 : 0);
              store.Flush();
          },
          [&store](const std::string& k) { store.DeleteKey(k); }) {}

}  // namespace game::prefs
