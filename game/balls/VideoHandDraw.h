#pragma once
#include "engine/core/Component.h"

namespace game {

// A hand cursor for screen recordings: each frame it stands where the pointer is on the screen.
class VideoHandDraw : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    void Update(float dt) override;
};

}  // namespace game
