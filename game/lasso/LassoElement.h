#pragma once
#include "engine/core/Component.h"

namespace game {

// One piece of the lasso rope.
class LassoElement : public eng::Component {
public:
};

}  // namespace game
