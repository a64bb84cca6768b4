/*
 * Ties the C++ component types to the names that content knows them by. One function hands the
 * registry a type and a string at a time and keeps nothing itself, so the result lives in the
 * registry passed in. The strings stand apart from the class names: a class renamed in code still
 * needs its old string for content authored under it.
 */
#include "game/balls/BallsComponents.h"

#include "engine/content/TypeBuilder.h"
#include "game/balls/BallTrailComponent.h"
#include "game/balls/BallsGroup.h"
#include "game/balls/BallsManager.h"
#include "game/balls/BallsMaterialManager.h"
#include "game/balls/BigBall.h"
#include "game/balls/BigInactiveBall.h"
#include "game/balls/ColliderMesh.h"
#include "game/balls/CollisionDetector.h"
#include "game/balls/CollisionDetectorOnlyEnter.h"
#include "game/balls/InactiveBallsGroup.h"
#include "game/balls/OutlineMesh.h"
#include "game/balls/SmallBall.h"
#include "game/balls/SmallBallStyleColored.h"
#include "game/balls/SmallBallStyleTemplated.h"
#include "game/balls/SmallBallStyleTextured.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/PupmScale.h"
#include "game/balls/TiledQuad.h"
#include "game/balls/TiledQuadCircle.h"
#include "game/balls/TiledQuadWithCustomMesh.h"
#include "game/balls/UiRotator.h"
#include "game/balls/VideoHandDraw.h"

namespace game {

// A type is listed here with its header included above, because the registration is instantiated
// for the complete class. No line uses the result of an earlier one.
void RegisterBallsComponents(eng::TypeRegistry& registry) {
    // The game:: prefix on some lines names the same namespace as the bare names, so it makes no
    // difference to what is registered.
    eng::RegisterType<game::BallTrailComponent>(registry, "BallTrailComponent");
    eng::RegisterType<BallsGroup>(registry, "BallsGroup");
    eng::RegisterType<BallsManager>(registry, "BallsManager");
    eng::RegisterType<game::BallsMaterialManager>(registry, "BallsMaterialManager");
    eng::RegisterType<BigBall>(registry, "BigBall");
    eng::RegisterType<BigInactiveBall>(registry, "BigInactiveBall");
    eng::RegisterType<game::ColliderMesh>(registry, "ColliderMesh");
    eng::RegisterType<game::CollisionDetector>(registry, "CollisionDetector");
    eng::RegisterType<game::CollisionDetectorOnlyEnter>(registry, "CollisionDetectorOnlyEnter");
    eng::RegisterType<InactiveBallsGroup>(registry, "InactiveBallsGroup");
    eng::RegisterType<game::OutlineMesh>(registry, "OutlineMesh");
    eng::RegisterType<SmallBall>(registry, "SmallBall");
    eng::RegisterType<game::SmallBallStyleColored>(registry, "SmallBallStyleColored");
    eng::RegisterType<game::SmallBallStyleTemplated>(registry, "SmallBallStyleTemplated");
    eng::RegisterType<game::SmallBallStyleTextured>(registry, "SmallBallStyleTextured");
    // The string is a key, not a label: its spelling has to match the content exactly, odd or not.
    eng::RegisterType<PupmScale>(registry, "PupmScale");
    eng::RegisterType<TiledQuad>(registry, "TiledQuad");
    eng::RegisterType<TiledQuadCircle>(registry, "TiledQuadCircle");
    eng::RegisterType<TiledQuadWithCustomMesh>(registry, "TiledQuadWithCustomMesh");
    eng::RegisterType<UiRotator>(registry, "UiRotator");
    eng::RegisterType<VideoHandDraw>(registry, "VideoHandDraw");
}

}  // namespace game
