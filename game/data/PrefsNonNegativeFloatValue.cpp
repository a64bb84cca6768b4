/*
 * Guards a float entry at both ends: the loader given to the base replaces a negative on reading,
 * and SetValue stops one before the base sees it.
 */
#include "game/data/PrefsNonNegativeFloatValue.h"

#include "game/data/NonNegativeRule.h"

namespace game::prefs {

PrefsNonNegativeFloatValue::PrefsNonNegativeFloatValue(eng::PrefsStore& store, std::string key, float defaultValue)
    : PrefsFloatValue(store, std::move(key), defaultValue, [&store](const std::string& k, const float& def) {
          const float stored = store.GetFloat(k, def);
          // HasKey tells a stored negative from a negative default: with default -1 and no key, -1
          // is returned as it is.
          if (stored < 0 && store.HasKey(k)) {
              NonNegativeRule::LogStoredNegative(k, NonNegativeRule::FloatText(stored));
              return 0.0f;
          }
          return stored;
      }) {}

bool PrefsNonNegativeFloatValue::SetValue(float value) {
    if (value < 0) {
        NonNegativeRule::LogRefused(Key, NonNegativeRule::FloatText(value));
        return false;
    }
    return PersistentValue<float>::SetValue(value);
}

}  // namespace game::prefs
