#include "game/mechanics/Obstacle.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::Obstacle, "Obstacle");

namespace {
void SetLayer(eng::Entity& e, int layer) {
    e.SetLayer(layer);
    for (int i = 0; i < e.ChildCount(); ++i)
        if (eng::Entity* child = e.ChildAt(i)) SetLayer(*child, layer);
}
}  // namespace

void Obstacle::SetLayerRecursively(int layer) { SetLayer(GetEntity(), layer); }

}  // namespace game
