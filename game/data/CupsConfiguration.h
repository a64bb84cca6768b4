#pragma once
#include <vector>

#include "engine/content/Asset.h"
#include "game/data/CupStyle.h"

namespace game {

// The ordered cup styles of one cup set; a style's index is its cup id.
class CupsConfiguration : public eng::Asset {
public:
    std::vector<CupStyle> cups;

    template <class B>
    static void Describe(B& b) {
        b.Field("cups", &CupsConfiguration::cups);
    }
};

}  // namespace game
