#pragma once
#include <memory>

#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::gfx {
class Material;
class Renderer;
}  // namespace eng::gfx
namespace eng::phys {
class Collider;
}

namespace game {

// An older decorative pin: Remove slides it 30 aside and takes it away. Nothing in the game calls it.
class Pin : public eng::Component {
public:
    enum class State { Disabled = 0, Removed = 1 };

    eng::Ref<eng::gfx::Renderer> renderer;
    std::shared_ptr<eng::gfx::Material> activeMaterial;
    eng::Ref<eng::phys::Collider> touchCollider;
    bool isMoveToRight = true;
    float moveToPosition = 0;

    template <class B>
    static void Describe(B& b) {
        b.Field("renderer", &Pin::renderer)
            .Field("activeMaterial", &Pin::activeMaterial)
            .Field("touchCollider", &Pin::touchCollider)
            .Field("isMoveToRight", &Pin::isMoveToRight)
            .Field("moveToPosition", &Pin::moveToPosition);
    }

    void Remove();
    State GetState() const { return _state; }

private:
    State _state = State::Disabled;
};

}  // namespace game

LASSODROP_ENUM_NAMES(game::Pin::State, "Disabled", "Removed");
