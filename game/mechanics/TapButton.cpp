#include "game/mechanics/TapButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "game/mechanics/MechanicsUtils.h"

namespace game {

LASSODROP_REGISTER_TYPE(TapButton, "TapButton");

void TapButton::PlaySound() {
    if (!MechanicsUtils::IsSound()) return;
    if (auto* source = GetComponent<eng::audio::AudioSource>()) source->Play();
}

void TapButton::OnColliderPointerUp(bool stillOver) {
    const bool click = _isDown && stillOver;
    _isDown = false;
    if (click) Click();
}

}  // namespace game
