#pragma once
#include "engine/core/Component.h"

namespace game {

// The cup styles used by the finishes; filled in with the cups.
class FinishCupsManager : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}
};

}  // namespace game
