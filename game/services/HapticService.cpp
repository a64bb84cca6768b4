#include "game/services/HapticService.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/GameManager.h"
#include "sdk/HapticsDevice.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::HapticService, "HapticService");

HapticService* HapticService::Obtain() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetHapticService() : nullptr;
}

void HapticService::MakeLight() {
    _requests.emplace_back("MakeLight");
    if (_device) _device->Play(sdk::HapticPreset::LightImpact);
}

void HapticService::MakeRemoveBall() {
    _requests.emplace_back("MakeRemoveBall");
    if (_device) _device->Play(sdk::HapticPreset::LightImpact);
}

// Nothing on the phone variant.
void HapticService::MakeShootBall() { _requests.emplace_back("MakeShootBall"); }

// Nothing on the phone variant.
void HapticService::MakeTeleport() { _requests.emplace_back("MakeTeleport"); }
void HapticService::MakeFan() { _requests.emplace_back("MakeFan"); }

void HapticService::MakeBallsBurst() {
    _requests.emplace_back("MakeBallsBurst");
    StartRoutine(BallsBurstWait());
}

eng::Routine HapticService::BallsBurstWait() {
    co_await eng::wait::Seconds(0.5f);
    if (_device) _device->Play(sdk::HapticPreset::LightImpact);
}

}  // namespace game
