#pragma once
#include "engine/core/Component.h"

namespace game {

// The game's sounds; the clips and their triggers are added with the sounds of each subsystem.
class SoundsManager : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}
};

}  // namespace game
