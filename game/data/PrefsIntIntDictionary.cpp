/*
 * Composes the store key anew for each call. An absent entry and a stored 0 both read as 0, so
 * HasKey tells them apart; SetValue asks it first, which is why a first write of 0 is still
 * stored.
 */
#include "game/data/PrefsIntIntDictionary.h"

#include "game/data/PrefsKey.h"

namespace game::prefs {

PrefsIntIntDictionary::PrefsIntIntDictionary(eng::PrefsStore& store, std::string name)
    : PersistentDictionary<int, int>(
          std::move(name),
          [&store](const std::string& n, const int& key) { return store.HasKey(ComposeKey(n, key)); },
          [&store](const std::string& n, const int& key) { return store.GetInt(ComposeKey(n, key), 0); },
          [&store](const std::string& n, const int& key, const int& value) {
              store.SetInt(ComposeKey(n, key), value);
              store.Flush();
          }) {}

}  // namespace game::prefs
