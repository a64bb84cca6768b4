/*
 * Holds the authored settings and running state of a gate that uses up balls. The fields listed in
 * Describe are the authored ones; the private ones are looked up or cached in OnCreate and Start,
 * and the rest of the code tests the pointers and references for null before using them.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/session/PlayContext.h"

namespace eng::gfx {
class Camera;
class MeshRenderer;
class Text3D;
}  // namespace eng::gfx

namespace game {

class CollisionDetectorOnlyEnter;
class SoundsManager;

// A gate that swallows the next `value` balls, counting down on its label, then goes inert: the label
// reads "0" and shrinks away and the panel fades.
class ComponentSubtraction : public eng::Component, public PlayContextUser {
public:
    static constexpr float DonePanelAlpha = 0.18f;
    static constexpr float BurstLifetime = 2.f;

    // Also the live counter: it drops by one for each ball taken, so the authored number is not
    // kept.
    int value = 2;
    eng::Ref<CollisionDetectorOnlyEnter> collisionDetector;
    eng::Ref<eng::gfx::Text3D> label;
    // Template for the burst; a new instance is made for each ball and destroyed after
    // BurstLifetime.
    eng::Ref<eng::Entity> particleSystem;

    template <class B>
    static void Describe(B& b) {
        b.Field("value", &ComponentSubtraction::value)
            .Field("collisionDetector", &ComponentSubtraction::collisionDetector)
            .Field("label", &ComponentSubtraction::label)
            .Field("particleSystem", &ComponentSubtraction::particleSystem);
    }

    bool IsDone() const { return _done; }

    void OnCreate() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void OnBallEnter(eng::phys::Collider& other);
    // Returns false while value is above 0; otherwise performs the closing steps and returns true.
    bool CheckDone();

    eng::tw::Tween _labelTween;
    eng::Entity* _multiplierPanel = nullptr;
    // The label's x scale before any tween, handed to each restart of its animation.
    float _labelOriginalScale = 1;
    eng::Ref<SoundsManager> _soundsManager;
    eng::Ref<eng::gfx::Camera> _camera;
    eng::Vec3 _multiplierPanelPosition;
    eng::Vec3 _camPosition;
    // Stays null when the panel or its first child is missing, and then closing skips the fade.
    eng::gfx::MeshRenderer* _meshRenderer = nullptr;
    // Goes one way: CheckDone sets it and nothing clears it.
    bool _done = false;
};

}  // namespace game
