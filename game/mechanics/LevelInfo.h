#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Pin;

// An older level component: it collects the pins below it when created. Nothing reads the list.
class LevelInfo : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    const std::vector<eng::Ref<Pin>>& GetPins() const { return _pins; }
    void OnCreate() override;

private:
    std::vector<eng::Ref<Pin>> _pins;
};

}  // namespace game
