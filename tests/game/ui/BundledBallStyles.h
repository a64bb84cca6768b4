/*
 * Reads the ball style paths from the loader scene's JSON and loads each one, so that tests work
 * with the same styles, in the same order, as that scene.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/content/Resources.h"
#include "game/balls/SmallBallStyle.h"

namespace game::test {

// The style catalogue the loader scene gives the ball materials.
inline std::vector<const SmallBallStyle*> BundledBallStyles() {
    std::ifstream file(std::filesystem::path(LASSODROP_CONTENT_DIR) / "scenes" / "Loader.json");
    // A file that can't be read makes the parse throw, and so does a missing key read with at();
    // only a scene without the component gives an empty list.
    const nlohmann::json scene = nlohmann::json::parse(file);
    std::vector<const SmallBallStyle*> styles;
    for (const auto& root : scene.at("roots"))
        for (const auto& component : root.value("components", nlohmann::json::array()))
            if (component.at("type") == "BallsMaterialManager")
                for (const auto& entry : component.at("fields").at("smallBallStyles"))
                    styles.push_back(eng::Resources::LoadAsset<SmallBallStyle>(entry.at("res").get<std::string>()));
    return styles;
}

}  // namespace game::test
