#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Text;
}

namespace game {

// The heads-up level label: "Level N" with the level's display number.
class LevelNumAndStartHolder : public eng::Component {
public:
    eng::Ref<eng::ui::Text> labelLevel;

    template <class B>
    static void Describe(B& b) {
        b.Field("labelLevel", &LevelNumAndStartHolder::labelLevel);
    }

    void SetLevelNumber(int levelNumber);
};

}  // namespace game
