#include "game/mechanics/TapButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "game/services/SoundsManager.h"

namespace game {

LASSODROP_REGISTER_TYPE(TapButton, "TapButton");

void TapButton::OnCreate() { _audioSource = GetComponent<eng::audio::AudioSource>(); }

void TapButton::OnColliderPointerUp(bool stillOver) {
    const bool click = _isDown && stillOver;
    _isDown = false;
    if (click) OnButtonClickEvent.Invoke();
}

void TapButton::PlaySound() {
    if (_audioSource && SoundsManager::IsSound()) _audioSource->Play();
}

}  // namespace game
