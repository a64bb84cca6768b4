/*
 * Ties the level component classes to the string names under which the type registry knows them.
 * Authored content uses the string, so a class can be renamed in C++ as long as its string stays
 * the same.
 */
#include "game/level/LevelComponents.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "game/balls/BallsManager.h"
#include "game/balls/CollisionDetectorOnlyEnter.h"
#include "game/balls/SmallBall.h"
#include "game/data/GameData.h"
#include "game/finish/FinishTrigger.h"
#include "game/level/BorderChunk.h"
#include "game/level/ChunkConnector.h"
#include "game/level/ChunkedLevel.h"
#include "game/level/ConnectorDeadZone.h"
#include "game/level/FinishesConfig.h"
#include "game/level/LassoChunk.h"
#include "game/level/LevelChestKey.h"
#include "game/level/LevelsManager.h"
#include "game/services/SoundsManager.h"
#include "game/session/ChestKeysRow.h"
#include "game/session/PlayContext.h"
#include "game/session/SessionData.h"

namespace game {

// A new component class of this folder needs its own line here before content can name it. A class
// with no authored fields is registered in the same way, as LassoChunk shows with its empty
// Describe.
void RegisterLevelComponents(eng::TypeRegistry& registry) {
    eng::RegisterType<game::BorderChunk>(registry, "BorderChunk");
    eng::RegisterType<game::ChunkConnector>(registry, "ChunkConnector");
    eng::RegisterType<game::ChunkedLevel>(registry, "ChunkedLevel");
    eng::RegisterType<game::ConnectorDeadZone>(registry, "ConnectorDeadZone");
    eng::RegisterType<game::FinishesConfig>(registry, "FinishesConfig");
    eng::RegisterType<game::LassoChunk>(registry, "LassoChunk");
    eng::RegisterType<game::LevelChestKey>(registry, "LevelChestKey");
    eng::RegisterType<game::LevelsManager>(registry, "LevelsManager");
}

}  // namespace game
