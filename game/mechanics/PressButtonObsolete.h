#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::gfx {
class Material;
class Renderer;
}  // namespace eng::gfx

namespace game {

// The older physical button with its own event; kept for old chunks, not authored in new ones.
class PressButtonObsolete : public eng::Component {
public:
    eng::Ref<eng::gfx::Renderer> buttonRenderer;
    std::shared_ptr<eng::gfx::Material> usedMat;

    template <class B>
    static void Describe(B& b) {
        b.Field("buttonRenderer", &PressButtonObsolete::buttonRenderer).Field("usedMat", &PressButtonObsolete::usedMat);
    }

    eng::Event<> OnButtonPressed;

    void OnContactEnter(const eng::phys::Collision& collision) override;

private:
    bool _pressed = false;
};

}  // namespace game
