#pragma once
#include "engine/core/Component.h"

namespace game {

// An authoring aid on gate templates; the game does not read it.
class MultiplierScale : public eng::Component {
public:
    float scaleUnit = 1;

    template <class B>
    static void Describe(B& b) {
        b.Field("scaleUnit", &MultiplierScale::scaleUnit);
    }
};

}  // namespace game
