/*
 * Follows GameData to the selected cup style and hands back the FinishCup component of its
 * template, or null when there is nothing to swap in.
 */
#include "game/finish/FinishCupsManager.h"

#include "engine/core/Entity.h"
#include "game/data/CupsData.h"
#include "game/data/GameData.h"
#include "game/finish/FinishCup.h"

namespace game {

FinishCup* FinishCupsManager::ObtainFinishCupTemplate() const {
    if (!GameData::HasInst()) return nullptr;
    eng::Entity* cup = GameData::Inst().GetCupsData().GetSelectedCup().Style.cup.Get();
    if (!cup || cup == placedCup.Get()) return nullptr;
    return cup->GetComponent<FinishCup>();
}

}  // namespace game
