/*
 * Binds an integer entry to PersistentValue. The default loader returns the stored number
 * unchanged, negative or not; a derived class can pass one that checks or adjusts it.
 */
#include "game/data/PrefsIntValue.h"

namespace game::prefs {

PrefsIntValue::PrefsIntValue(eng::PrefsStore& store, std::string key, int defaultValue)
    : PrefsIntValue(store, std::move(key), defaultValue,
                    [&store](const std::string& k, const int& def) { return store.GetInt(k, def); }) {}

// The base constructor runs the loader at once, so the loader may use its arguments and captures
// but not members of the object being built.
PrefsIntValue::PrefsIntValue(eng::PrefsStore& store, std::string key, int defaultValue, Loader loader)
    : PersistentValue<int>(
          std::move(key), defaultValue, std::move(loader),
          [&store](const std::string& k, const int& value) {
              store.SetInt(k, value);
              store.Flush();
          },
          [&store](const std::string& k) { store.DeleteKey(k); }) {}

}  // namespace game::prefs
