#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace game {

// The big-ball looks of one group; a level picks a group and a variant by its index.
struct BallMaterialGroup {
    std::vector<std::shared_ptr<eng::gfx::Material>> materialVariants;

    template <class B>
    static void Describe(B& b) {
        b.Field("materialVariants", &BallMaterialGroup::materialVariants);
    }
};

// The big-ball material chosen for a level.
struct BigBallMaterial {
    std::shared_ptr<eng::gfx::Material> Material;
};

}  // namespace game
