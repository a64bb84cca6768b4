/*
 * Spreads a play context through an entity tree and lets each part reach its services through a
 * weak handle, so the getters turn null once the provider is freed.
 */
#include "game/session/PlayContext.h"

#include "engine/core/Entity.h"

namespace game {

void PlayContext::HandTo(eng::Entity& root) {
    for (PlayContextUser* user : root.GetComponentsInChildren<PlayContextUser>(true)) user->SetPlayContext(*this);
}

void PlayContextUser::SetPlayContext(PlayContext& context) {
    if (_context.Get() == &context) return;
    // Stored before the notification, so an OnPlayContext override can already use Context().
    _context = PlayContext::Handle(context);
    OnPlayContext(context);
}

SessionData* PlayContextUser::ContextSession() const {

    PlayContext* context = Context();
    return context ? context->GetSession() : nullptr;
}

HapticService* PlayContextUser::ContextHaptics() const {
    PlayContext* context = Context();
    return context ? context->GetHapticService() : nullptr;
}

void PlayContextUser::HandContextTo(eng::Entity& created) const {
    if (PlayContext* context = Context()) context->HandTo(created);
}

}  // namespace game
