#pragma once
#include <string>
#include <string_view>

namespace game::prefs {

// A stored key made of a prefix and a number's plain decimal text: ("LevelStars", 17) -> "LevelStars17",
// ("X", -3) -> "X-3".
inline std::string ComposeKey(std::string_view prefix, int number) {
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}

}  // namespace game::prefs
