/*
 * Swaps the small-ball template and sizes for a debug look when the stored switch is on. Init
 * reads the switch, SetSmile flips and saves it, and both call Apply only when it is on.
 */
#include "game/ui/ChangerSmallBallsOnSmile.h"

#include "engine/prefs/PrefsStore.h"
#include "game/balls/BallsManager.h"
#include "game/balls/ObjectsSizeSettings.h"
#include "game/balls/SmallBall.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

namespace game {


void ChangerSmallBallsOnSmile::Init() {
    _isSmile = GameData::Inst().GetPrefsStore().GetInt(KeySmile, 0) == 1;
    if (_isSmile) Apply();
}

void ChangerSmallBallsOnSmile::SetSmile() {
    _isSmile = !_isSmile;
    GameData::Inst().GetPrefsStore().SetInt(KeySmile, _isSmile ? 1 : 0);
    if (_isSmile) Apply();
}

void ChangerSmallBallsOnSmile::Apply() {
    GameManager* manager = GameManager::Instance();
    BallsManager* balls = manager ? manager->GetBallsManager() : nullptr;
    // Returns before changing anything, so the template and sizes are replaced together or not at
    // all.
    if (!balls || !smileTemplate) return;
    balls->SetBallTemplate(smileTemplate.Get());
    // These are the shared current settings, so the new scales reach beyond this component.
    ObjectsSizeSettings& sizes = *ObjectsSizeSettings::Current;
    sizes.SmallBallSpawnScale = SpawnScale;
    sizes.SmallBallMinScale = MinScale;
    sizes.SmallBallMaxScale = MaxScale;
}

}  // namespace game
