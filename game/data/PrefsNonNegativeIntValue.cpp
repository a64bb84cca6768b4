/*
 * Guards an integer entry at both ends: the loader given to the base replaces a stored negative,
 * and SetValue, which AddValue also goes through, turns a negative away.
 */
#include "game/data/PrefsNonNegativeIntValue.h"

#include "game/data/NonNegativeRule.h"

namespace game::prefs {

PrefsNonNegativeIntValue::PrefsNonNegativeIntValue(eng::PrefsStore& store, std::string key, int defaultValue)
    : PrefsIntValue(store, std::move(key), defaultValue, [&store](const std::string& k, const int& def) {
          const int stored = store.GetInt(k, def);
          // A negative default is let through when the key is absent; only a value really in the
          // store becomes 0.
          if (stored < 0 && store.HasKey(k)) {
              NonNegativeRule::LogStoredNegative(k, std::to_string(stored));
              return 0;
          }
          return stored;
      }) {}

bool PrefsNonNegativeIntValue::SetValue(int value) {
    if (value < 0) {
        NonNegativeRule::LogRefused(Key, std::to_string(value));
        return false;
    }
    return PersistentValue<int>::SetValue(value);
}

bool PrefsNonNegativeIntValue::AddValue(int delta) {
    // Two's-complement wrap: a sum past the int range turns negative and is refused.
    const int sum = static_cast<int>(static_cast<unsigned>(GetValue()) + static_cast<unsigned>(delta));
    // With 5 held, a delta of -6 gives -1, which is refused, so 5 stays.
    return SetValue(sum);
}

}  // namespace game::prefs
