#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class FinishTrigger;

// The finish templates by exit side; only the lasso-only finish is used in play.
class FinishesConfig : public eng::Component {
public:
    eng::Ref<FinishTrigger> leftFinish;
    eng::Ref<FinishTrigger> centerFinish;
    eng::Ref<FinishTrigger> rightFinish;
    eng::Ref<FinishTrigger> lassoCenterFinish;

    template <class B>
    static void Describe(B& b) {
        b.Field("leftFinish", &FinishesConfig::leftFinish)
            .Field("centerFinish", &FinishesConfig::centerFinish)
            .Field("rightFinish", &FinishesConfig::rightFinish)
            .Field("lassoCenterFinish", &FinishesConfig::lassoCenterFinish);
    }
};

}  // namespace game
