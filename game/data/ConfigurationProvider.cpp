/*
 * Picks one of two asset paths by the flag and hands the loader's pointer straight back.
 */
#include "game/data/ConfigurationProvider.h"

#include "engine/content/Resources.h"
#include "game/data/CupsConfiguration.h"

namespace game {

const CupsConfiguration* ConfigurationProvider::ObtainCupsConfig(bool isNew) {
    return eng::Resources::LoadAsset<CupsConfiguration>(isNew ? CupsNewConfigPath : CupsConfigPath);
}

}  // namespace game
