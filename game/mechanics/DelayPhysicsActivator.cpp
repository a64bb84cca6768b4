/*
 * Switches a body between static and dynamic as the session state changes, acting only on states
 * that concern its own chunk.
 */
#include "game/mechanics/DelayPhysicsActivator.h"

#include "engine/core/Entity.h"
#include "engine/physics/Body.h"
#include "game/session/SessionData.h"
#include "game/mechanics/CurrentChunk.h"

namespace game {

void DelayPhysicsActivator::OnCreate() {
    _rigidbody = GetComponent<eng::phys::Body>();
    if (_rigidbody) _rigidbody->SetBodyType(eng::phys::BodyType::Static);
}

void DelayPhysicsActivator::Start() {
    _sessionData = ContextSession();
    if (!_sessionData) return;
    _subscription = _sessionData->OnStateChanged.Subscribe([this] { Check(); });
    // The state may already be the awaited one, and the event reports only later changes.
    Check();
}

void DelayPhysicsActivator::Check() {
    if (!_rigidbody || !_sessionData) return;
    // Success counts only after an activation, so a body that never fell keeps its subscription.
    if (_activated && CurrentChunk::IsBorderStateHere(*_sessionData, GetEntity(), BorderPhaseState::Success)) {
        _activated = false;
        _rigidbody->SetUseFullKinematicContacts(false);
        _rigidbody->SetBodyType(eng::phys::BodyType::Static);
        // Dropping the subscription is what makes the static state final.
        _subscription.Reset();
    } else if (CurrentChunk::IsBorderStateHere(*_sessionData, GetEntity(), BorderPhaseState::BallsFalling)) {
        _activated = true;
        _rigidbody->SetBodyType(eng::phys::BodyType::Dynamic);
    }
}

}  // namespace game
