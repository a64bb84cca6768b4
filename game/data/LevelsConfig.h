#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/LevelConfig.h"

namespace game {

// The level list in play order; the position in the list is the level index.
struct LevelsConfig {
    static constexpr const char* TypeName = "LevelsConfig";

    std::vector<LevelConfig> levels;

    template <class B>
    static void Describe(B& b) {
        b.Field("levels", &LevelsConfig::levels);
    }

    bool operator==(const LevelsConfig&) const = default;
};

// Read as typed records (eng::ReadRecord): members are matched by name; unknown members are ignored;
// missing or null ones stay empty. A member of the wrong type throws std::invalid_argument with its
// JSON pointer ("/levels/0/borders/1: expected a string").
void from_json(const nlohmann::json& json, LevelConfig& config);
void from_json(const nlohmann::json& json, LevelsConfig& config);
void to_json(nlohmann::json& json, const LevelConfig& config);
void to_json(nlohmann::json& json, const LevelsConfig& config);

}  // namespace game
