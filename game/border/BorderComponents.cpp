/*
 * Enters the border classes into the type registry, each under a string name. The strings are
 * separate from the C++ identifiers, so a class can be renamed in code while its registered name
 * stays the same. Changing a string changes the name by which the type is looked up.
 */
#include "game/border/BorderComponents.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/border/Anchor.h"
#include "game/border/BorderDrawController.h"
#include "game/border/BorderDrawLogic.h"
#include "game/border/BorderObject.h"
#include "game/border/CountLinesController.h"
#include "game/border/DrawPlatformsObject.h"
#include "game/border/TrajectoryObject.h"
#include "game/border/VolumeLineRenderer.h"
#include "game/services/HapticService.h"

namespace game {

void RegisterBorderComponents(eng::TypeRegistry& registry) {
    // The fields get the same treatment in the class's Describe template, where each member is
    // paired with a string name of its own. A new component in this folder needs both a Describe
    // and a line here.
    eng::RegisterType<Anchor>(registry, "Anchor");
    eng::RegisterType<game::BorderDrawController>(registry, "BorderDrawController");
    eng::RegisterType<game::BorderDrawLogic>(registry, "BorderDrawLogic");
    eng::RegisterType<game::BorderObject>(registry, "BorderObject");
    eng::RegisterType<game::CountLinesController>(registry, "CountLinesController");
    eng::RegisterType<DrawPlatformsObject>(registry, "DrawPlatformsObject");
    eng::RegisterType<TrajectoryObject>(registry, "TrajectoryObject");
    eng::RegisterType<VolumeLineRenderer>(registry, "VolumeLineRenderer");
}

}  // namespace game
