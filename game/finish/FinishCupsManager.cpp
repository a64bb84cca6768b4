#include "game/finish/FinishCupsManager.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "game/data/CupsData.h"
#include "game/data/GameData.h"
#include "game/finish/FinishCup.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::FinishCupsManager, "FinishCupsManager");

FinishCup* FinishCupsManager::ObtainFinishCupTemplate() const {
    if (!GameData::HasInst()) return nullptr;
    eng::Entity* cup = GameData::Inst().GetCupsData().GetSelectedCup().Style.cup.Get();
    if (!cup || cup == placedCup.Get()) return nullptr;
    return cup->GetComponent<FinishCup>();
}

}  // namespace game
