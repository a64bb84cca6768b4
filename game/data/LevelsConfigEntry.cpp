/*
 * Gives JsonConfigEntry the built-in list, the remote text and a check for at least one level. The
 * SDK is held by reference and asked at each GetValue, so it must outlive the entry.
 */
#include "game/data/LevelsConfigEntry.h"

#include "sdk/PublisherSdk.h"

namespace game {

LevelsConfigEntry::LevelsConfigEntry(const sdk::PublisherSdk& sdk)
    : JsonConfigEntry<LevelsConfig>(
          BuiltInLevels(), [&sdk] { return sdk.GetGameConfig().levelsConfig; },
          [](const LevelsConfig& config) { return !config.levels.empty(); }) {}

LevelsConfig LevelsConfigEntry::BuiltInLevels() {
    LevelsConfig config;
    config.levels.push_back(LevelConfig::Create("L1", {"B1"}));
    return config;
}

}  // namespace game
