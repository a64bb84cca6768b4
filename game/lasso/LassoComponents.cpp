/*
 * Binds the lasso types to the string names under which the type registry knows them.
 */
#include "game/lasso/LassoComponents.h"

#include "engine/content/TypeBuilder.h"
#include "game/lasso/LassoChanger.h"
#include "game/lasso/LassoDrawController.h"
#include "game/lasso/LassoElement.h"
#include "game/lasso/LassoGameController.h"
#include "game/lasso/LassoGenerator.h"
#include "game/lasso/LassoLogic.h"
#include "game/lasso/LassoObject.h"
#include "game/lasso/LassoStartPoint.h"

namespace game {

void RegisterLassoComponents(eng::TypeRegistry& registry) {
    // The strings are the authored names, separate from the C++ identifiers: when a class is
    // renamed its string must stay as it is, or content that uses the old name no longer finds its
    // type.
    eng::RegisterType<LassoChanger>(registry, "LassoChanger");
    eng::RegisterType<LassoDrawController>(registry, "LassoDrawController");
    eng::RegisterType<LassoElement>(registry, "LassoElement");
    eng::RegisterType<LassoGameController>(registry, "LassoGameController");
    eng::RegisterType<LassoGenerator>(registry, "LassoGenerator");
    eng::RegisterType<LassoLogic>(registry, "LassoLogic");
    eng::RegisterType<LassoObject>(registry, "LassoObject");
    eng::RegisterType<LassoStartPoint>(registry, "LassoStartPoint");
}

}  // namespace game
