/*
 * Adds CupsConfiguration to the given registry under its authored name; another type of this
 * directory needs its own line here.
 */
#include "game/data/DataComponents.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "game/data/CupsConfiguration.h"

namespace game {

void RegisterDataComponents(eng::TypeRegistry& registry) {
    eng::RegisterType<game::CupsConfiguration>(registry, "CupsConfiguration");
}

}  // namespace game
