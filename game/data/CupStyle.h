#pragma once
#include "engine/core/Object.h"

namespace eng {
class Entity;
}

namespace game {

// One cup style: the finish cup template that levels place while the style is selected.
struct CupStyle {
    eng::Ref<eng::Entity> cup;

    template <class B>
    static void Describe(B& b) {
        b.Field("cup", &CupStyle::cup);
    }
};

}  // namespace game
