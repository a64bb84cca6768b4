/*
 * Drives a visit to the chest room. Show builds the prize layout, resets the counters and brings
 * in the chests; a tap then reaches OnChestClick through Chest::OnOpenClick, which spends a key
 * and opens the chest. When the last key is gone, the hide animation of the keys reports back to
 * OnKeysHidden, which offers either a refill by ad or, with no chests left, the next button. A
 * refill returns to the same loop, and TryProcessPanelClose ends it through Hide. The handlers
 * depend on Init having subscribed the buttons.
 */
#include "game/ui/ChestRoomPanel.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Rng.h"
#include "engine/render/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BallData.h"
#include "game/data/ChestRoomUtil.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/services/AdsService.h"
#include "game/services/HubkitApp.h"
#include "game/services/SoundsManager.h"
#include "game/ui/Chest.h"
#include "game/ui/ChestRoomBestRewardTile.h"
#include "game/ui/ChestRoomReward.h"
#include "game/ui/CommonAnimationEventsHolder.h"
#include "game/ui/StarCounter.h"
#include "game/ui/StarManager.h"

namespace game {

namespace {

ChestRoomData& Keys() { return GameData::Inst().GetChestRoomData(); }

SoundsManager* Sounds() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->GetSoundManager() : nullptr;
}

void SetActive(const eng::Ref<eng::Entity>& object, bool active) {
    if (eng::Entity* e = object.Get()) e->SetActive(active);
}

template <class T>
void SetActive(const eng::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GetEntity().SetActive(active);
}

void Trigger(const eng::Ref<eng::gfx::Animator>& animator, std::string_view name) {
    if (eng::gfx::Animator* a = animator.Get()) a->SetTrigger(name);
}

// Activates the object at scale 0 and grows it to full size.
void PopIn(eng::Entity& object, float duration) {
    object.SetActive(true);
    eng::Transform& t = object.GetTransform();
    t.SetLocalScale({0, 0, 1});
    eng::tw::Scale(t, eng::Vec3{1, 1, 1}, duration).SetEase(eng::tw::Ease::OutBack).SetLink(object);
}

}  // namespace

// Subscribes the buttons for the panel's lifetime, unlike the chest handlers that Show renews;
// only the next button asks the close to wait for an unclaimed best prize.
void ChestRoomPanel::Init() {
    SetActive(_canvasObject, false);
    SetActive(_getKeysButton, false);
    SetActive(_noThanksButton, false);
    SetActive(_nextButtonHolderAnimator, false);
    for (const auto& empty : _keysEmpty) SetActive(empty, false);
    if (auto* button = _getKeysButton.Get()) _getKeysClick = button->OnClick.Subscribe([this] { GetKeysButtonClick(); });
    if (auto* button = _noThanksButton.Get())
        _noThanksClick = button->OnClick.Subscribe([this] { TryProcessPanelClose(false); });
    if (auto* button = _nextButton.Get()) _nextClick = button->OnClick.Subscribe([this] { TryProcessPanelClose(true); });
}

StarCounter* ChestRoomPanel::Counter() const {
    GameManager* manager = GameManager::Instance();
    StarManager* stars = manager ? manager->GetStarManager() : nullptr;
    return stars ? stars->GetStarCounter() : nullptr;
}

void ChestRoomPanel::Show(Callback closeListener) {
    _closeListener = std::move(closeListener);
    Show(false, {}, 0.5f);
}

void ChestRoomPanel::Show(bool force, Callback callback, float delay) {
    BaseScreen::Show(force, std::move(callback), delay);
    _nextBestPrizePointerIncreased = false;
    AdsService::HideBanner();
    if (StarCounter* counter = Counter()) counter->ShowOnAnotherScreen(GetTransform());
    _countRewardedWatched = 0;
    _shown = true;

    _chestRoomPanelData = ChestRoomUtil::ConstructChestRoomData();

    if (auto* holder = _onHideKeysAnimationEventsHolder.Get()) holder->SetOnEvent0([this] { OnKeysHidden(); });
    if (auto* holder = _onGetKeysButtonAnimationEventsHolder.Get())
        holder->SetOnEvent0([this] {
            SetActive(_getKeysContent, false);
            HideKeysContentAndShowAgain();
        });

    SetActive(_canvasObject, true);
    SetKeyIcons(KeysPerVisit);
    if (auto* tile = _bestRewardTile.Get()) tile->Show(_chestRoomPanelData->GetBestPrize());
    SetActive(_getKeysContent, false);
    SetActive(_nextButtonHolderAnimator, false);
    SetActive(_chestRoomRewardPanel, false);
    _waitingClaimBestPrize = false;

    _countOpenedChests = 0;
    _keysLeft = KeysPerVisit;
    _chestsLeft = ChestRoomPanelData::ChestsAmount;

    // The chests trade places (the prizes go by opening order anyway), then come in one by one.
    std::vector<eng::Vec2> places;
    for (const auto& chest : _chests)
        if (chest)
            if (auto* rect = chest->GetEntity().GetComponent<eng::ui::RectTransform>())
                places.push_back(rect->anchoredPosition);
    // Positions are permuted, not the list, so a chest keeps its index and with it its entrance
    // delay: index 0 enters after 0.2 seconds and index 8 after 1.0.
    eng::Rng::Global().Shuffle(std::span<eng::Vec2>(places));
    std::size_t place = 0;
    for (std::size_t i = 0; i < _chests.size(); ++i) {
        Chest* chest = _chests[i].Get();
        if (!chest) continue;
        if (auto* rect = chest->GetEntity().GetComponent<eng::ui::RectTransform>(); rect && place < places.size())
            rect->anchoredPosition = places[place++];
        chest->Show(*this, 0.2f + 0.1f * static_cast<float>(i));
    }

    if (_attract) StopRoutine(_attract);
    _attract = StartRoutine(AttractLoop(1.5f));
    HideKeysContentAndShowAgain();
    if (SoundsManager* sounds = Sounds()) sounds->PlayChestRoomShow();
}

void ChestRoomPanel::HideKeysContentAndShowAgain() {
    SetActive(_keysContent, false);
    // Only the latest request may bring the keys back; killing the older timer keeps it from
    // firing early.
    _showDelayTween.Kill();
    _showDelayTween = eng::tw::DelayedCall(1.f, [this] { ShowKeysContent(); }).SetLink(GetEntity());
}

void ChestRoomPanel::ShowKeysContent() {
    SetActive(_keysContent, true);
    _addKeysSound.Kill();
    _addKeysSound = eng::tw::DelayedCall(0.2f, [] {
                        if (SoundsManager* sounds = Sounds()) sounds->PlayChestRoomAddKeys();
                    }).SetLink(GetEntity());
}

// With three icons and full = 1, the first is shown as a key and the other two as empty slots.
void ChestRoomPanel::SetKeyIcons(int full) {
    for (std::size_t i = 0; i < _keys.size(); ++i) SetActive(_keys[i], static_cast<int>(i) < full);
    for (std::size_t i = 0; i < _keysEmpty.size(); ++i) SetActive(_keysEmpty[i], static_cast<int>(i) >= full);
}

eng::Routine ChestRoomPanel::AttractLoop(float firstWait) {
    co_await eng::wait::Seconds(firstWait);
    for (;;) {
        // Nothing is attracted while keys are out, but the loop keeps running so that a refill
        // picks up again without a restart. A pick that is already open just wastes the turn.
        if (_keysLeft > 0 && !_chests.empty()) {
            const auto pick = static_cast<std::size_t>(eng::Rng::Global().Range(0, static_cast<int>(_chests.size())));
            if (Chest* chest = _chests[pick].Get()) chest->Attract();
        }
        co_await eng::wait::Seconds(eng::Rng::Global().Range(1.5f, 4.f));
    }
}

// Whether a chest opens depends on the stored key count; _keysLeft follows the visit and drives
// the icons, the attract loop and the refill offer. Lock is returned when the room is not shown,
// has no layout or has opened all its chests.
ChestRoomPanel::ChestClickResultType ChestRoomPanel::OnChestClick(Chest& chest) {
    if (!_shown || !_chestRoomPanelData || _countOpenedChests >= ChestRoomPanelData::ChestsAmount)
        return ChestClickResultType::Lock;
    if (Keys().GetKeysAmount() <= 0) {
        if (auto* toast = _keysNeededToast.Get()) {
            if (auto* rect = toast->GetEntity().GetComponent<eng::ui::RectTransform>())
                rect->SetScreenPosition(chest.GetKeyNeededToastPosition());
            toast->GetEntity().SetActive(true);
            toast->SetTrigger("show");
        }
        return ChestClickResultType::NeedKey;
    }
    Keys().ChangeKeysAmount(-1);
    // The counter still has its old value here, so the first tap takes prize 0 and the ninth prize
    // 8.
    const ChestPrizeData& prize = _chestRoomPanelData->GetChestRoomPrize(_countOpenedChests);
    chest.Open(prize, Counter());
    if (prize.IsBestPrize()) {
        if (prize.PrizeType() == ChestPrizeType::BallStyle) _waitingClaimBestPrize = true;
        // The pointer moves on once per visit, here or, if the best prize was never opened, in
        // TryProcessPanelClose.
        if (!_nextBestPrizePointerIncreased) {
            ChestRoomUtil::SetNextBestPrizePointer();
            _nextBestPrizePointerIncreased = true;
        }
    }
    ++_countOpenedChests;
    const int oldKeysLeft = _keysLeft;
    --_keysLeft;
    --_chestsLeft;
    // Icons empty from the last to the first: going from 3 keys to 2 hides _keys[2] and shows
    // _keysEmpty[2]. The range checks cover lists shorter than the key count.
    if (oldKeysLeft - 1 >= 0 && oldKeysLeft - 1 < static_cast<int>(_keys.size())) {
        SetActive(_keys[static_cast<std::size_t>(oldKeysLeft - 1)], false);
        if (static_cast<std::size_t>(_keysLeft) < _keysEmpty.size())
            SetActive(_keysEmpty[static_cast<std::size_t>(_keysLeft)], true);
    }
    if (_keysLeft <= 0) Trigger(_keysContent, "hide");
    return ChestClickResultType::Success;
}

// After three openings six chests are left and the refill is offered; after nine none are, and the
// next button is the way out.
void ChestRoomPanel::OnKeysHidden() {
    if (_chestsLeft <= 0) {
        if (auto* holder = _nextButtonHolderAnimator.Get()) PopIn(holder->GetEntity(), 0.35f);
        return;
    }
    for (const auto& button : {_getKeysButton, _noThanksButton})
        if (eng::ui::Button* b = button.Get()) {
            // GetKeysButtonClick leaves both buttons disabled after a refill, so they must be
            // enabled again for the next offer.
            b->GetTransform().SetLocalScale({0, 0, 1});
            b->interactable = true;
        }
    SetActive(_getKeysContent, true);
    if (eng::ui::Button* getKeys = _getKeysButton.Get()) {
        getKeys->GetEntity().SetActive(false);
        PopIn(getKeys->GetEntity(), 0.35f);
    }
    SetActive(_noThanksButton, false);
    _noThanksDelayedShow.Kill();
    _noThanksDelayedShow = eng::tw::DelayedCall(1.f, [this] {
                               if (eng::ui::Button* noThanks = _noThanksButton.Get())
                                   PopIn(noThanks->GetEntity(), 0.3f);
                           }).SetLink(GetEntity());
    if (HubkitApp::HasSdk()) HubkitApp::Sdk().ReportRewardedOffer(GetKeysPlacement, "");
}

void ChestRoomPanel::GetKeysButtonClick() {
    if (_keysLeft > 0 || _chestsLeft <= 0 || !_shown) return;
    eng::Ref<ChestRoomPanel> self(this);
    AdsService::ShowRewarded(GetKeysPlacement, [self](bool success) {
        ChestRoomPanel* room = self.Get();
        // The ad may end after the room closed, was destroyed or got its keys back, so the
        // conditions are tested again; _keysLeft > 0 also stops a second callback from counting
        // twice.
        if (!success || !room || !room->_shown || room->_keysLeft > 0) return;
        ++room->_countRewardedWatched;
        // Sets the stored count instead of adding to it, and resets _keysLeft to match, so both
        // start at 3.
        Keys().SetKeysAmount(KeysPerVisit);
        room->_keysLeft = KeysPerVisit;
        Trigger(room->_getKeysButtonAnimator, "hide");
        Trigger(room->_noThanksButtonAnimator, "disappear");
        for (const auto& button : {room->_getKeysButton, room->_noThanksButton})
            if (eng::ui::Button* b = button.Get()) b->interactable = false;
        // A pending timer would otherwise pop the refusal button up again during the refill.
        room->_noThanksDelayedShow.Kill();
        room->SetKeyIcons(KeysPerVisit);
    });
}

void ChestRoomPanel::TryProcessPanelClose(bool waitForBestPrizeClaim) {
    // The next button is ignored until the ball popup has been claimed; the no-thanks button
    // passes false and leaves regardless.
    if (waitForBestPrizeClaim && _waitingClaimBestPrize) return;
    if (!_nextBestPrizePointerIncreased) {
        ChestRoomUtil::SetNextBestPrizePointer();
        _nextBestPrizePointerIncreased = true;
    }
    if (!_shown) return;
    // Cleared before Hide, so a second tap returns above and the close runs once.
    _shown = false;
    Hide(false);
}

void ChestRoomPanel::Hide(bool force, Callback callback) {
    AdsService::ShowBanner();
    // Coins still waiting for their animation are paid before the counter goes back to its own
    // screen.
    for (const auto& chest : _chests)
        if (Chest* c = chest.Get()) c->FlushPendingCoins();
    if (StarCounter* counter = Counter()) counter->ReturnOnBeforeScreen();
    if (_attract) StopRoutine(_attract);
    _attract = {};
    _showDelayTween.Kill();
    _noThanksDelayedShow.Kill();
    BaseScreen::Hide(force, [this, callback] {
        if (callback) callback();
        SetActive(_canvasObject, false);
        // The listener is moved out and the member emptied before the call, so a listener that
        // shows the room again can store a new one without losing it.
        if (Callback listener = std::move(_closeListener)) {
            _closeListener = {};
            listener();
        }
    });
}

void ChestRoomPanel::ShowBestRewardPanel(const BallData& ball) {
    ChestRoomReward* popup = _chestRoomRewardPanel.Get();
    if (!popup) {
        _waitingClaimBestPrize = false;
        return;
    }
    eng::Ref<ChestRoomPanel> self(this);
    // Claiming clears the flag that holds back the next button; the Ref guards against a panel
    // that is gone by then.
    popup->ShowBallStyle(ball.Sprite.Get(), [self] {
        if (ChestRoomPanel* room = self.Get()) room->_waitingClaimBestPrize = false;
    });
}

}  // namespace game
