/*
 * Hands one registry to the engine modules' registration functions and then to those of the game
 * modules, and ends with the ball packings, which are registered without it.
 */
#include "app/ComponentRegistration.h"

#include "engine/audio/AudioComponents.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/balls/BallPackings.h"
#include "game/balls/BallsComponents.h"
#include "game/border/BorderComponents.h"
#include "game/data/DataComponents.h"
#include "game/finish/FinishComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/lasso/LassoComponents.h"
#include "game/level/LevelComponents.h"
#include "game/mechanics/MechanicsComponents.h"
#include "game/services/ServicesComponents.h"
#include "game/ui/UiComponents.h"

namespace game {

// ContentValidator looks component types up in TypeRegistry::Global(), so its coverage and finish
// cup checks find these types only if that registry is the one filled here.
void RegisterAllComponents(eng::TypeRegistry& registry) {
    eng::phys::RegisterPhysicsComponents(registry);
    eng::gfx::RegisterRenderComponents(registry);
    eng::ui::RegisterUiComponents(registry);
    eng::audio::RegisterAudioComponents(registry);
    RegisterDataComponents(registry);
    RegisterServicesComponents(registry);
    RegisterBallsComponents(registry);
    RegisterBorderComponents(registry);
    RegisterMechanicsComponents(registry);
    RegisterLassoComponents(registry);
    RegisterFinishComponents(registry);
    RegisterLevelComponents(registry);
    RegisterFlowComponents(registry);
    RegisterUiComponents(registry);
    // Takes no registry, so it runs again, with the same effect requested, each time this function
    // is called for another registry.
    RegisterBallPackings();
}

}  // namespace game
