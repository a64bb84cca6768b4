/*
 * Supplies the generic persistent value with load, save and delete callbacks for strings. They
 * hold the store by reference, so it must outlive this object.
 */
#include "game/data/PrefsStringValue.h"

namespace game::prefs {

PrefsStringValue::PrefsStringValue(eng::PrefsStore& store, std::string key, std::string defaultValue)
    : PersistentValue<std::string>(
          std::move(key), std::move(defaultValue),
          [&store](const std::string& k, const std::string& def) { return store.GetString(k, def); },
          [&store](const std::string& k, const std::string& value) {
              // Each save flushes at once instead of waiting for a later one.
              store.SetString(k, value);
              store.Flush();
          },
          [&store](const std::string& k) { store.DeleteKey(k); }) {}

}  // namespace game::prefs
