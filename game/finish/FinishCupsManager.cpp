#include "game/finish/FinishCupsManager.h"

#include "engine/content/TypeBuilder.h"
#include "game/data/CupsData.h"
#include "game/data/GameData.h"
#include "game/finish/FinishCup.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::FinishCupsManager, "FinishCupsManager");

FinishCup* FinishCupsManager::ObtainFinishCupTemplate() const {
    if (cups.empty()) return nullptr;
    int id = GameData::HasInst() ? GameData::Inst().GetCupsData().GetSelectedCupId() : 0;
    if (id < 0 || id >= static_cast<int>(cups.size()) || !cups[static_cast<std::size_t>(id)]) id = 0;
    return cups[static_cast<std::size_t>(id)].Get();
}

}  // namespace game
