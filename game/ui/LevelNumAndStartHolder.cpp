#include "game/ui/LevelNumAndStartHolder.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::LevelNumAndStartHolder, "LevelNumAndStartHolder");

void LevelNumAndStartHolder::SetLevelNumber(int levelNumber) {
    if (auto* label = labelLevel.Get()) label->SetText("Level " + std::to_string(levelNumber));
}

}  // namespace game
