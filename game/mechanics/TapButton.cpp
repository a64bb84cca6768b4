/*
 * Turns pointer callbacks into clicks: down arms the button, leaving disarms it, and a release
 * raises the event only if it is still armed and over.
 */
#include "game/mechanics/TapButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "game/services/SoundsManager.h"

namespace game {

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
