#include "game/services/SoundsManager.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Scene.h"
#include "engine/routines/Routine.h"
#include "game/flow/GameManager.h"
#include "game/data/GameData.h"

namespace game {

LASSODROP_REGISTER_TYPE(SoundsManager, "SoundsManager");

SoundsManager* SoundsManager::Find(eng::Scene& scene) {
    if (GameManager* gm = GameManager::Instance())
        if (SoundsManager* s = gm->GetSoundManager()) return s;
    for (eng::Entity* root : scene.Roots())
        if (auto* s = root->GetComponentInChildren<SoundsManager>()) return s;
    return nullptr;
}

void SoundsManager::PlayOnce(const char* clip) {
    _gameStateClip = clip;
    _looping = false;
}

void SoundsManager::StartTighten() {
    _gameStateClip = "tightenRope";
    _looping = true;
}

void SoundsManager::StopTighten() {
    if (_looping) _gameStateClip.clear();
    _looping = false;
}

bool SoundsManager::IsSound() { return !GameData::HasInst() || GameData::Inst().GetSettings().IsSoundOn(); }

namespace {
eng::Routine DelayedCall(float delay, std::function<void()> callback) {
    co_await eng::wait::Seconds(delay);
    callback();
}
}  // namespace

void SoundsManager::SoundDelayWait(float delay, std::function<void()> callback) {
    StartRoutine(DelayedCall(delay, std::move(callback)));
}

void SoundsManager::RipRope() { PlayOnce("spike1PartRipRope"); }
void SoundsManager::FailureState() { PlayOnce("spike1PartNegativeSound"); }
void SoundsManager::BurstBalls(bool) { PlayOnce("ballsBurst"); }

}  // namespace game
