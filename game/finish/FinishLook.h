#pragma once
#include "engine/core/Math.h"

namespace game {

// Eye blend-shape weights of a cup face looking along a direction.
struct FinishLook {
    float left = 0;
    float right = 0;
    float vertical = 50;

    static FinishLook Eval(eng::Vec2 direction, float horizontalMax, float verticalMax) {
        const float length = direction.Length();
        const eng::Vec2 n = length > 0 ? direction / length : eng::Vec2{};
        FinishLook look;
        if (n.x >= 0)
            look.left = horizontalMax * n.x;
        else
            look.right = horizontalMax * -n.x;
        look.vertical = verticalMax * (n.y + 1.f) * 0.5f;
        return look;
    }
};

}  // namespace game
