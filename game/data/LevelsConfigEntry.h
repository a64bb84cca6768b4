#pragma once
#include "game/data/JsonConfigEntry.h"
#include "game/data/LevelsConfig.h"

namespace sdk {
class PublisherSdk;
}

namespace game {

// The level list from the remote "levelsConfig" text. Without a text, with text that does not parse, or
// with a list that holds no level, it is the built-in list of one level: lasso "L1", border "B1".
class LevelsConfigEntry : public JsonConfigEntry<LevelsConfig> {
public:
    explicit LevelsConfigEntry(const sdk::PublisherSdk& sdk);

    static LevelsConfig BuiltInLevels();
};

}  // namespace game
