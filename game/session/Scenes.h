/*
 * Scene-name constants, usable at compile time without allocating.
 */
#pragma once
#include <string_view>

namespace game {

struct Scenes {
    static constexpr std::string_view LOADER = "Loader";
    static constexpr std::string_view GAME = "Game";
};

}  // namespace game
