/*
 * Ties six component classes of the game flow to the fixed strings by which authored content names
 * them.
 */
#include "game/flow/FlowComponents.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/balls/BallsManager.h"
#include "game/border/BorderDrawController.h"
#include "game/border/CountLinesController.h"
#include "game/finish/FinishCupsManager.h"
#include "game/finish/FinishTrigger.h"
#include "game/flow/FadeManager.h"
#include "game/flow/GameCameraController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoaderController.h"
#include "game/flow/OrthoCamExtendWidth.h"
#include "game/flow/PerspectiveCamExtendWidth.h"
#include "game/lasso/LassoChanger.h"
#include "game/level/LevelsManager.h"
#include "game/services/HapticService.h"
#include "game/services/SoundsManager.h"
#include "game/ui/StarManager.h"
#include "game/ui/UIManager.h"

namespace game {

// The string is independent of the C++ class name: a class can be renamed freely, but changing its
// string breaks content that still uses the old one. RegisterType is instantiated with each class
// here, so their full definitions must be included; a forward declaration is not enough. A new
// component needs both its include and its line here.
void RegisterFlowComponents(eng::TypeRegistry& registry) {
    eng::RegisterType<game::FadeManager>(registry, "FadeManager");
    eng::RegisterType<game::GameCameraController>(registry, "GameCameraController");
    eng::RegisterType<game::GameManager>(registry, "GameManager");
    eng::RegisterType<game::LoaderController>(registry, "LoaderController");
    eng::RegisterType<game::OrthoCamExtendWidth>(registry, "OrthoCamExtendWidth");
    eng::RegisterType<game::PerspectiveCamExtendWidth>(registry, "PerspectiveCamExtendWidth");
}

}  // namespace game
