/*
 * Binds a float entry to PersistentValue. The public constructor passes a plain GetFloat loader to
 * the protected one, which adds the saver and deleter.
 */
#include "game/data/PrefsFloatValue.h"

namespace game::prefs {

PrefsFloatValue::PrefsFloatValue(eng::PrefsStore& store, std::string key, float defaultValue)
    : PrefsFloatValue(store, std::move(key), defaultValue,
                      [&store](const std::string& k, const float& def) { return store.GetFloat(k, def); }) {}

// The callbacks keep a reference to the store, so it must outlive the value.
PrefsFloatValue::PrefsFloatValue(eng::PrefsStore& store, std::string key, float defaultValue, Loader loader)
    : PersistentValue<float>(
          std::move(key), defaultValue, std::move(loader),
          [&store](const std::string& k, const float& value) {
              store.SetFloat(k, value);
              store.Flush();
          },
          [&store](const std::string& k) { store.DeleteKey(k); }) {}

}  // namespace game::prefs
