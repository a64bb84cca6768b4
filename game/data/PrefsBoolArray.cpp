/*
 * Stores each flag as an integer entry of its own and flushes after each write, so ResetValues
 * with ten differing flags asks for ten flushes. The callbacks hold the store by reference, so it
 * must outlive the array.
 */
#include "game/data/PrefsBoolArray.h"

#include "game/data/PrefsKey.h"

namespace game::prefs {

PrefsBoolArray::PrefsBoolArray(eng::PrefsStore& store, std::string key, int size, bool defaultValue)
    : PersistentArray<bool>(
          std::move(key), size, defaultValue,
          [&store](const std::string& k, int index, const bool& def) {
              return store.GetInt(ComposeKey(k, index), def ? 1 : 0) != 0;
          },
          [&store](const std::string& k, int index, const bool& value) {
              store.SetInt(ComposeKey(k, index), value ? 1 : 0);
              store.Flush();
          }) {}

}  // namespace game::prefs
