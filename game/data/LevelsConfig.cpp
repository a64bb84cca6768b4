/*
 * Connects the level records to nlohmann JSON, whose get and conversion calls find these overloads
 * by argument-dependent lookup. Reading goes through ReadRecord, writing builds the objects by
 * hand.
 */
#include "game/data/LevelsConfig.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/content/RecordReader.h"

namespace game {

namespace {

// Turns a false result into an exception, which JsonConfigEntry::GetValue catches to fall back to
// its default.
template <class T>
void ReadOrThrow(const nlohmann::json& json, T& out) {
    std::string error;
    if (!eng::ReadRecord(json, out, error)) throw std::invalid_argument(error);
}

}  // namespace

void from_json(const nlohmann::json& json, LevelConfig& config) { ReadOrThrow(json, config); }

void from_json(const nlohmann::json& json, LevelsConfig& config) { ReadOrThrow(json, config); }

void to_json(nlohmann::json& json, const LevelConfig& config) {
    // The member names must match those in LevelConfig::Describe, or written text would not read
    // back.
    json = nlohmann::json{{"lasso", config.lasso}, {"borders", config.borders}};
}

void to_json(nlohmann::json& json, const LevelsConfig& config) { json = nlohmann::json{{"levels", config.levels}}; }

}  // namespace game
