#include "game/lasso/LassoStartPoint.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::LassoStartPoint, "LassoStartPoint");

void LassoStartPoint::Hide() { GetEntity().SetActive(false); }

}  // namespace game
