/*
 * Connects the finish component classes to the names used in authored content, so each string has
 * to match what that content says.
 */
#include "game/finish/FinishComponents.h"

#include "engine/content/TypeBuilder.h"
#include "game/finish/CupFace.h"
#include "game/finish/CupFill.h"
#include "game/finish/FinishCup.h"
#include "game/finish/FinishCupCat.h"
#include "game/finish/FinishCupsManager.h"
#include "game/finish/FinishTrigger.h"

namespace game {

void RegisterFinishComponents(eng::TypeRegistry& registry) {
    eng::RegisterType<game::CupFace>(registry, "CupFace");
    eng::RegisterType<game::CupFill>(registry, "CupFill");
    eng::RegisterType<game::FinishCup>(registry, "FinishCup");
    // Registered apart from its base class, so content picks the cat's narrower gaze by name.
    eng::RegisterType<game::FinishCupCat>(registry, "FinishCupCat");
    eng::RegisterType<game::FinishCupsManager>(registry, "FinishCupsManager");
    eng::RegisterType<game::FinishTrigger>(registry, "FinishTrigger");
}

}  // namespace game
