/*
 * Binds the service components to the names authored content uses for them, so renaming a string
 * here breaks content that still carries the old name.
 */
#include "game/services/ServicesComponents.h"

#include "engine/content/TypeBuilder.h"
#include "game/services/BallsSoundManager.h"
#include "game/services/HapticService.h"
#include "game/services/SoundsManager.h"

namespace game {

void RegisterServicesComponents(eng::TypeRegistry& registry) {
    eng::RegisterType<BallsSoundManager>(registry, "BallsSoundManager");
    eng::RegisterType<game::HapticService>(registry, "HapticService");
    eng::RegisterType<SoundsManager>(registry, "SoundsManager");
}

}  // namespace game
