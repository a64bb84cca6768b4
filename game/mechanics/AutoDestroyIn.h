#pragma once
#include "engine/core/Component.h"

namespace game {

// Destroys its object DestroyIn seconds after it starts (one-shot effects).
class AutoDestroyIn : public eng::Component {
public:
    float DestroyIn = 1;

    template <class B>
    static void Describe(B& b) {
        b.Field("DestroyIn", &AutoDestroyIn::DestroyIn);
    }

    void Start() override;
};

}  // namespace game
