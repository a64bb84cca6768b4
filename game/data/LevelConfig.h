#pragma once
#include <string>
#include <vector>

namespace game {

// One level of the level list: its lasso chunk (empty for none) and its border chunks, top to bottom.
struct LevelConfig {
    std::string lasso;
    std::vector<std::string> borders;

    template <class B>
    static void Describe(B& b) {
        b.Field("lasso", &LevelConfig::lasso).Field("borders", &LevelConfig::borders);
    }

    static LevelConfig Create(std::string lasso, std::vector<std::string> borders) {
        return LevelConfig{std::move(lasso), std::move(borders)};
    }
    bool operator==(const LevelConfig&) const = default;
};

}  // namespace game
