#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class StageDisplayerElement;

// A row of stage bars with a gift marker, from authored values: when it starts it shows the first
// debugElementsAmount bars, fills those before currentStage at once and currentStage's over its duration,
// and puts the gift on bar giftShowingIndex (both one-based, clamped to the bars shown).
class StageDisplayer : public eng::Component {
public:
    std::vector<eng::Ref<StageDisplayerElement>> _stageDisplayerElements;
    int debugElementsAmount = 5;
    int currentStage = 1;
    int giftShowingIndex = 5;

    template <class B>
    static void Describe(B& b) {
        b.Field("_stageDisplayerElements", &StageDisplayer::_stageDisplayerElements)
            .Field("debugElementsAmount", &StageDisplayer::debugElementsAmount)
            .Field("currentStage", &StageDisplayer::currentStage)
            .Field("giftShowingIndex", &StageDisplayer::giftShowingIndex);
    }

    void Start() override;

private:
    StageDisplayerElement* Element(int oneBased) const;
};

}  // namespace game
