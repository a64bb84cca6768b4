#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class FinishCup;

// Picks the cup template of the player's selected cup style.
class FinishCupsManager : public eng::Component {
public:
    // Cup templates by cup id.
    std::vector<eng::Ref<FinishCup>> cups;

    template <class B>
    static void Describe(B& b) {
        b.Field("cups", &FinishCupsManager::cups);
    }

    // None when no cup is authored (the finish then keeps its placeholder).
    FinishCup* ObtainFinishCupTemplate() const;
};

}  // namespace game
