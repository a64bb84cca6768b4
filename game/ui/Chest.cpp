/*
 * Runs a chest from its delayed entrance through the tap to the paid-out prize. Show arms the
 * handlers, OnOpenClick asks the room, and the room calls back into Open when a key was spent.
 * Coins go to GameData at once, but to GameVisualData only later: _pendingCoins holds them between
 * Open and whichever comes first, OnOpenedAnimationEnd or FlushPendingCoins. A ball prize is
 * unlocked and selected inside Open and leaves _pendingCoins at zero.
 */
#include "game/ui/Chest.h"

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/render/Animator.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BallsData.h"
#include "game/data/GameData.h"
#include "game/data/GameVisualData.h"
#include "game/flow/GameManager.h"
#include "game/services/HapticService.h"
#include "game/services/SoundsManager.h"
#include "game/ui/ChestRoomPanel.h"
#include "game/ui/CommonAnimationEventsHolder.h"
#include "game/ui/StarCounter.h"

namespace game {

namespace {

template <class T>
void SetActive(const eng::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GetEntity().SetActive(active);
}
void SetActive(const eng::Ref<eng::Entity>& object, bool active) {
    if (eng::Entity* e = object.Get()) e->SetActive(active);
}

}  // namespace

// Resets the chest for a new visit, so state left from the last one cannot block the tap or pay
// old coins; a delay of zero or less brings it in at once.
void Chest::Show(ChestRoomPanel& panel, float delay) {
    _chestRoomPanel.Reset(&panel);
    _opened = false;
    _pendingCoins = 0;
    if (auto* button = _openChestButton.Get()) _click = button->OnClick.Subscribe([this] { OnOpenClick(); });
    if (auto* holder = _onOpenedAnimationEventsHolder.Get()) holder->SetOnEvent0([this] { OnOpenedAnimationEnd(); });
    HidePrizeVisuals();
    SetActive(_starsParticles, false);
    GetEntity().SetActive(false);
    _showSeq.Kill();
    if (delay <= 0) {
        GetEntity().SetActive(true);
        return;
    }
    // The delayed call holds a Ref and tests it when it fires, so a chest that is gone by then is
    // skipped.
    eng::Ref<Chest> self(this);
    _showSeq = eng::tw::DelayedCall(delay, [self] {
                   if (Chest* chest = self.Get()) chest->GetEntity().SetActive(true);
               }).SetLink(panel.GetEntity());
}

void Chest::HidePrizeVisuals() {
    SetActive(_softCcyText, false);
    SetActive(_softCcyBPText, false);
    SetActive(_softCcyImage, false);
    SetActive(_softCcyBPImage, false);
    SetActive(_tileSkinImage, false);
}

void Chest::OnOpenClick() {
    if (_opened) return;
    ChestRoomPanel* room = _chestRoomPanel.Get();
    if (!room) return;
    // On success the room has already run Open on this chest before returning, so only a missing
    // key needs a response here; Lock stays silent.
    if (room->OnChestClick(*this) != ChestRoomPanel::ChestClickResultType::NeedKey) return;
    GameManager* manager = GameManager::Instance();
    if (HapticService* haptic = manager ? manager->GetHapticService() : nullptr) haptic->MakeFailure();
    if (auto* group = _chestGroup.Get()) group->SetTrigger("keyNeeded");
}

void Chest::Open(const ChestPrizeData& prize, StarCounter* currencyWidget) {
    _opened = true;
    _chestPrizeData = prize;
    _currencyWidget.Reset(currencyWidget);
    if (auto* group = _chestGroup.Get()) group->SetTrigger(prize.IsBestPrize() ? "openSuper" : "open");
    if (auto* wave = _waveAnimator.Get()) wave->SetTrigger("activate");
    GameManager* manager = GameManager::Instance();
    if (SoundsManager* sounds = manager ? manager->GetSoundManager() : nullptr) sounds->PlayOpenChest();
    if (prize.IsBestPrize()) SetActive(_starsParticles, true);

    // The prize visuals go off first, so that just those matching this prize are switched on
    // below.
    HidePrizeVisuals();
    if (prize.PrizeType() == ChestPrizeType::BallStyle) {
        BallsData& balls = GameData::Inst().GetBallsData();
        BallData* ball = balls.TryFindBall(prize.BallId());
        if (!ball) return;
        if (auto* image = _tileSkinImage.Get()) {
            image->sprite = ball->Sprite;
            image->GetEntity().SetActive(true);
        }
        balls.SetBallUnlocked(*ball);
        balls.SetBallSelected(*ball, true);
        if (ChestRoomPanel* room = _chestRoomPanel.Get()) room->ShowBestRewardPanel(*ball);
        return;
    }
    const int amount = prize.StarsAmount();
    SetActive(prize.IsBestPrize() ? _softCcyBPImage : _softCcyImage, true);
    if (eng::ui::Text* text = (prize.IsBestPrize() ? _softCcyBPText : _softCcyText).Get()) {
        text->SetText(std::to_string(amount));
        text->GetEntity().SetActive(true);
    }
    if (auto* coins = _softCcyAnimator.Get()) coins->SetTrigger("show");
    // Stored at once, so that leaving the room before the animation ends loses nothing.
    GameData::Inst().ChangeStarCoins(amount, "");
    _pendingCoins = amount;
}

void Chest::OnOpenedAnimationEnd() {
    if (_pendingCoins <= 0) return;
    const int amount = _pendingCoins;
    // Cleared before paying, so a repeated animation event or a later flush finds nothing to pay
    // again.
    _pendingCoins = 0;
    StarCounter* counter = _currencyWidget.Get();
    GameManager* manager = GameManager::Instance();
    GameVisualData* visual = manager ? manager->GetGameVisualData() : nullptr;
    // At most 20 coins fly and the rest is added directly: with a counter, 50 coins give 30 at
    // once and 20 in flight. Without a counter nothing flies and the whole 50 is added directly.
    const int flying = counter ? std::min(amount, MaxFlyingCoins) : 0;
    if (visual && amount > flying) visual->GetStarCoins().ChangeAmount(amount - flying);
    if (flying > 0) {
        eng::Entity& source = _softCcyImage.Get() ? _softCcyImage->GetEntity() : GetEntity();
        counter->StartRoutine(counter->TweenCollect(source, flying));
    }
}

// Adds the whole amount without a flight and zeroes it, so an animation event arriving afterwards
// returns early.
void Chest::FlushPendingCoins() {
    if (_pendingCoins <= 0) return;
    GameManager* manager = GameManager::Instance();
    if (GameVisualData* visual = manager ? manager->GetGameVisualData() : nullptr)
        visual->GetStarCoins().ChangeAmount(_pendingCoins);
    _pendingCoins = 0;
}

void Chest::Hide() {
    _showSeq.Kill();
    GetEntity().SetActive(false);
}

void Chest::Attract() {
    // AttractLoop picks chests blindly, so opened and not yet entered ones are turned away here.
    if (_opened || !GetEntity().ActiveInHierarchy()) return;
    if (auto* group = _chestGroup.Get()) group->SetTrigger("attract");
}

eng::Vec2 Chest::GetKeyNeededToastPosition() const {
    const eng::Entity* point = _keyNeededToastPoint.Get() ? &_keyNeededToastPoint->GetEntity() : &GetEntity();
    const auto* rect = point->GetComponent<eng::ui::RectTransform>();
    return rect ? rect->ScreenPosition() : eng::Vec2{};
}

}  // namespace game
