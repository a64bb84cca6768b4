#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Entity;
}

namespace game {

class FinishCup;

// Picks the cup template of the player's selected cup style.
class FinishCupsManager : public eng::Component {
public:
    // The cup template the finishes are authored with; it stays in place when it is the selected style's.
    eng::Ref<eng::Entity> placedCup;

    template <class B>
    static void Describe(B& b) {
        b.Field("placedCup", &FinishCupsManager::placedCup);
    }

    // The selected style's cup template; none when the finish's own cup already is that cup or the
    // style has no template (the finish then keeps the cup it was authored with).
    FinishCup* ObtainFinishCupTemplate() const;
};

}  // namespace game
