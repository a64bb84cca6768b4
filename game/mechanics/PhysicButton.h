/*
 * Holds the links and the state of a button that works once per instance. The public references
 * are filled through Describe, while the private pointers are looked up on creation. A press walks
 * the trigger list and leaves the pressed flag set.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::audio {
class AudioSource;
}
namespace eng::gfx {
class Material;
class Renderer;
}  // namespace eng::gfx

namespace game {

class PhysicButtonDownTrigger;

// A button a falling ball (or a marked body) presses once; it releases everything linked to it.
class PhysicButton : public eng::Component {
public:
    // Empty entries are allowed; a press skips them.
    std::vector<eng::Ref<PhysicButtonDownTrigger>> physicButtonDownTriggers;
    eng::Ref<eng::gfx::Renderer> buttonRenderer;
    std::shared_ptr<eng::gfx::Material> usedMat;

    template <class B>
    static void Describe(B& b) {
        b.Field("physicButtonDownTriggers", &PhysicButton::physicButtonDownTriggers)
            .Field("buttonRenderer", &PhysicButton::buttonRenderer)
            .Field("usedMat", &PhysicButton::usedMat);
    }

    bool IsPressed() const { return _isContact; }

    void OnCreate() override;
    void OnContactEnter(const eng::phys::Collision& collision) override;

private:
    void Press();

    // Stays null if there is no child named ButtonObject.
    eng::Transform* _buttonTransform = nullptr;
    eng::audio::AudioSource* _audioSource = nullptr;
    // Nothing in the class clears it, so IsPressed stays true after the first press.
    bool _isContact = false;
};

}  // namespace game
