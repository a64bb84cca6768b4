/*
 * Resolves layer names on first use and keeps the results in function-local statics, so the layers
 * must be registered before the first call; later changes are not picked up.
 */
#include "game/balls/LayersUtil.h"

#include "engine/core/Entity.h"
#include "engine/physics/Layers.h"

namespace game {

int LayersUtil::BombLayer() {
    static const int layer = eng::phys::Layers::NameToLayer("Bomb");
    return layer;
}

int LayersUtil::GetBombMask() {
    static const int mask = static_cast<int>(eng::phys::Layers::GetMask({"Bomb"}));
    return mask;
}

int LayersUtil::GetRocketMask() {
    static const int mask = static_cast<int>(eng::phys::Layers::GetMask({"Rocket"}));
    return mask;
}

bool LayersUtil::IsBomb(const eng::Entity& object) { return object.Layer() == BombLayer(); }

}  // namespace game
