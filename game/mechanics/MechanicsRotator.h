/*
 * Declares a tappable rotator that combines three roles: a source of tap notifications, a user of
 * the play context and a receiver of collider pointer events. Pointer handlers only track the
 * press and pass a completed one to Tap, which derived classes may override along with Lock. The
 * protected sequence and _canRotate are shared with those classes and together decide whether a
 * tap counts.
 */
#pragma once
#include "engine/content/FieldTraits.h"
#include "engine/core/Event.h"
#include "engine/input/IColliderPointerHandler.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Sequence.h"
#include "game/mechanics/TapObservable.h"
#include "game/session/PlayContext.h"

namespace game {

class MechanicsRotatorInteraction;

// A rotator button: each tap while drawing turns its parent by rotationAngle (or asks a parent tube to
// turn itself). It locks when its chunk's balls start to fall.
class MechanicsRotator : public TapObservable, public PlayContextUser, public eng::input::IColliderPointerHandler {
public:
    // The numbers must match the order of the names registered at the end of this header.
    enum class Side { Right = 0, Left = 1 };
    // Infinity turns the same way on each tap; Reverse alternates between the two ways.
    enum class Type { Infinity = 0, Reverse = 1 };
    static constexpr float TurnDuration = 0.25f;

    eng::Ref<eng::gfx::Renderer> buttonRenderer;
    eng::Ref<eng::Entity> arrowSprite;
    eng::Color disActiveColor{0.45f, 0.45f, 0.45f, 1};
    Side currentSide = Side::Right;
    Type currentType = Type::Infinity;
    // Size of one turn in degrees; the sign comes from the side and the type.
    float rotationAngle = 90;

    template <class B>
    static void Describe(B& b) {
        b.Field("buttonRenderer", &MechanicsRotator::buttonRenderer)
            .Field("arrowSprite", &MechanicsRotator::arrowSprite)
            .Field("disActiveColor", &MechanicsRotator::disActiveColor)
            .Field("currentSide", &MechanicsRotator::currentSide)
            .Field("currentType", &MechanicsRotator::currentType)
            .Field("rotationAngle", &MechanicsRotator::rotationAngle);
    }

    // Holds one listener: setting another replaces the first.
    void SetOnTapListener(std::function<void()> listener) override { _onTouchListener = std::move(listener); }
    // A tap as the player makes it; ignored while locked or while a turn runs.
    virtual void Tap();
    bool CanRotate() const { return _canRotate; }
    bool IsTurning() const { return _seq.IsActive(); }

    void Start() override;
    void OnDestroy() override;
    void OnColliderPointerDown() override { _isDown = true; }
    // Leaving the collider cancels the press, even if the pointer comes back before the release.
    void OnColliderPointerExit() override { _isDown = false; }
    void OnColliderPointerUp(bool stillOver) override;

protected:
    virtual void Lock();
    void ShowSide();
    void Accepted();

    // Holds the running turn or the lock animation; an active one blocks taps.
    eng::tw::Sequence _seq;
    // False until Start and again after locking.
    bool _canRotate = false;

private:
    void CheckLock();

    std::function<void()> _onTouchListener;
    // Neither pointer is owned; both are looked up once in Start and stay null when there is
    // nothing to find.
    MechanicsRotatorInteraction* _mechanicsRotatorInteraction = nullptr;
    eng::Transform* _transformParent = nullptr;
    eng::Subscription _stateSubscription;
    bool _isDown = false;
};

}  // namespace game

LASSODROP_ENUM_NAMES(game::MechanicsRotator::Side, "Right", "Left");
LASSODROP_ENUM_NAMES(game::MechanicsRotator::Type, "Infinity", "Reverse");
