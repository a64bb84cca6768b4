#include "game/data/LevelsConfig.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game {

namespace {

template <class T>
void ReadMember(const nlohmann::json& json, const char* name, T& out) {
    auto it = json.find(name);
    if (it == json.end() || it->is_null()) return;
    it->get_to(out);
}

}  // namespace

void from_json(const nlohmann::json& json, LevelConfig& config) {
    if (!json.is_object()) throw std::invalid_argument("a level entry must be an object");
    ReadMember(json, "lasso", config.lasso);
    ReadMember(json, "borders", config.borders);
}

void from_json(const nlohmann::json& json, LevelsConfig& config) {
    if (!json.is_object()) throw std::invalid_argument("the level list must be an object");
    ReadMember(json, "levels", config.levels);
}

void to_json(nlohmann::json& json, const LevelConfig& config) {
    json = nlohmann::json{{"lasso", config.lasso}, {"borders", config.borders}};
}

void to_json(nlohmann::json& json, const LevelsConfig& config) { json = nlohmann::json{{"levels", config.levels}}; }

}  // namespace game
