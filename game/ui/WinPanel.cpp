/*
 * Runs the win screen from its opening to the start of the next level. Show starts a routine that
 * reveals the stars and the cup progress, and then either the next button or, for a full cup, the
 * choice to get or lose it. Opening the shop covers the screen and closing it brings the content
 * back. Both ways out end in OnNextClick, which flies the stars to the coin counter and restarts.
 * The flags rewardGiven, _cupDiscarded and _processingNextLevel keep the cup and the restart from
 * being handled twice.
 */
#include "game/ui/WinPanel.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/render/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/services/HubkitApp.h"
#include "game/balls/GameUtils.h"
#include "game/session/SessionData.h"
#include "game/data/GameData.h"
#include "game/data/GameVisualData.h"
#include "game/services/AdsPlacements.h"
#include "game/ui/BaseScreen.h"
#include "game/ui/CupMetaUIPanel.h"
#include "game/finish/FinishCup.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/RewardedButtonHandler.h"
#include "game/ui/ShopScreen.h"
#include "game/ui/StarCounter.h"
#include "game/ui/StarManager.h"
#include "game/ui/StarPanel.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
// Null when the button is missing or has no animator, so callers test the result.
eng::gfx::Animator* AnimatorOf(const eng::Ref<eng::ui::Button>& button) {
    return button ? button->GetEntity().GetComponent<eng::gfx::Animator>() : nullptr;
}
}  // namespace

void WinPanel::Init(ShopScreen* shopScreen) {
    GameManager* manager = GameManager::Instance();
    _starManager = manager ? manager->GetStarManager() : nullptr;
    _currencyVisualData = manager && manager->GetGameVisualData() ? &manager->GetGameVisualData()->GetStarCoins() : nullptr;
    _shopScreen.Reset(shopScreen);
    if (shopScreen) _shopHidden = shopScreen->OnHide.Subscribe([this] { Hide(); });
    if (auto* button = shopButton.Get()) _shopClick = button->OnClick.Subscribe([this] { ShowShop(); });
    if (auto* button = btnNext.Get()) _nextClick = button->OnClick.Subscribe([this] { OnNextClick(); });
    if (auto* button = btnLoseCup.Get()) _loseCupClick = button->OnClick.Subscribe([this] { OnLoseCupClick(); });
    if (auto* getCup = btnGetCup.Get())
        getCup->Init(std::string(AdsPlacements::RewardedGetCup), [this](bool success) { OnGetCupRewardedShown(success); },
                     [this] { return rewardGiven || _cupDiscarded; });
    if (auto* cup = cupMetaUIPanel.Get()) cup->Init(*this);
}

bool WinPanel::IsShown() const { return GetEntity().ActiveSelf(); }

// Runs the routine on the UI manager when there is one, since this panel's own entity may still be
// inactive until the routine activates it.
void WinPanel::Show(int deltaStars, float showDelay) {
    _deltaStars = deltaStars;
    GameManager* manager = GameManager::Instance();
    UIManager* ui = manager ? manager->GetUiManager() : nullptr;
    if (ui)
        ui->StartRoutine(ShowRoutine(showDelay));
    else
        StartRoutine(ShowRoutine(showDelay));
}

eng::Routine WinPanel::ShowRoutine(float showDelay) {
    if (showDelay > 0) co_await eng::wait::Seconds(showDelay);
    GameManager* manager = GameManager::Instance();
    const int levelNumber = manager ? manager->GetSessionData().GetLevelDisplayNumber() : 0;
    if (auto* label = labelLevel.Get()) {
        label->SetVal1(std::to_string(levelNumber));
        label->RefreshView();
    }
    GetEntity().SetActive(true);
    StarPanel* stars = starPanel.Get();
    if (stars) {
        stars->GetEntity().SetActive(true);
        // Adds one per paying star as it lands, matching the events that MoveStars raises for the
        // first _deltaStars stars.
        _starFinished = stars->OnStarFinished.Subscribe([this] {
            if (_currencyVisualData) _currencyVisualData->ChangeAmount(1);
        });
    }
    // When cup progress is shown, TryShowCupProgress decides about the next button itself.
    if (!TryShowCupProgress()) ShowNextButton(true);
    if (_starManager)
        if (StarCounter* counter = _starManager->GetStarCounter()) counter->ShowOnAnotherScreen(GetTransform());
    if (stars) stars->SetActiveStars(_starManager ? _starManager->CurrentLevelStarCount() : 0);
    co_await eng::wait::Seconds(0.5f);
}

// Adds this win's points once. The win navigation calls it early and TryShowCupProgress calls it
// again; a filled _cupProgressBefore makes the second call return.
void WinPanel::StoreCupProgress() {
    CupsData& cups = GameData::Inst().GetCupsData();
    if (_cupProgressBefore || cups.HasNoCupToUnlock() || !HubkitApp::GetGameConfig().IsCupsFillingMetaEnable()) return;
    // Must be read before the points go up, because the fill animation starts from this ratio.
    _cupProgressBefore = cups.GetCupUnlockProgressRatio();
    cups.IncreaseCupUnlockProgressPoints();
}

// Returns false when no progress was stored, as with the cup feature off or no cup left. Otherwise
// it shows the fill from the old ratio to the new one.
bool WinPanel::TryShowCupProgress() {
    CupsData& cups = GameData::Inst().GetCupsData();
    StoreCupProgress();
    if (!_cupProgressBefore) return false;
    const float before = *_cupProgressBefore;
    const float after = cups.GetCupUnlockProgressRatio();
    _cupOffered = cups.IsCupUnlockProgressTargetReached();
    const eng::Entity* style = cups.GetCupToUnlock().Style.cup.Get();
    const FinishCup* finishCup = style ? style->GetComponent<FinishCup>() : nullptr;
    if (CupMetaUIPanel* panel = cupMetaUIPanel.Get(); panel && finishCup)
        panel->Show(*finishCup, before, after, _cupOffered);
    else if (_cupOffered)
        OnCupFullFillCompleted();  // nothing to fill: the choice comes at once
    // With a full cup the next button is held back until the player has taken the cup; losing it
    // leads straight to the next level.
    if (!_cupOffered) ShowNextButton(true);
    return true;
}

void WinPanel::ShowNextButton(bool tryToShowOptionalButtons) {
    if (auto* button = btnNext.Get()) button->GetEntity().SetActive(true);
    if (!tryToShowOptionalButtons) return;
    GameManager* manager = GameManager::Instance();
    const int levelIndex = manager ? manager->GetSessionData().GetLevelIndex() : 0;
    // Compares the level index, not the display number, and includes the configured level itself.
    if (levelIndex >= HubkitApp::GetGameConfig().showShopOptionFromLevelIndex) ShowShopButton();
}

void WinPanel::ShowShopButton() {
    // Nothing to open without the ball shop.
    if (!_shopScreen || !shopButton) return;
    shopButton->GetEntity().SetActive(true);
    // Having exactly the price is enough: 100 coins for a price of 100 move the focus to the shop.
    if (GameData::Inst().GetStarCoins() >= GameUtils::EvalNextRandomBallPrice()) SetFocusOnShopButton(true);
}

// Enables one button's animator and disables the other's, so the two do not compete for attention.
void WinPanel::SetFocusOnShopButton(bool focus) {
    if (auto* a = AnimatorOf(shopButton)) a->SetEnabled(focus);
    if (auto* a = AnimatorOf(btnNext)) a->SetEnabled(!focus);
}

// Clears the cup and the stars from view under the shop; Hide undoes this when the shop raises
// OnHide.
void WinPanel::ShowShop() {
    SetFocusOnShopButton(false);
    if (auto* cup = cupMetaUIPanel.Get(); cup && cup->WasShownOnce()) cup->GetEntity().SetActive(false);
    if (auto* stars = starPanel.Get()) stars->GetEntity().SetActive(false);
    if (auto* shop = _shopScreen.Get()) shop->Show();
}

// Restores this screen after the shop closes, despite its name. The WasShownOnce test matches the
// one in ShowShop and keeps a cup panel that was not shown from appearing now.
void WinPanel::Hide() {
    if (auto* cup = cupMetaUIPanel.Get(); cup && cup->WasShownOnce()) cup->GetEntity().SetActive(true);
    if (auto* stars = starPanel.Get()) stars->GetEntity().SetActive(true);
    // The shop took the coin counter home; it belongs on this screen while it is open.
    if (_starManager && IsShown())
        if (StarCounter* counter = _starManager->GetStarCounter()) counter->ShowOnAnotherScreen(GetTransform());
}

// Offers both answers to a full cup, with the losing one arriving later.
void WinPanel::OnCupFullFillCompleted() {
    if (auto* getCup = btnGetCup.Get()) getCup->GetEntity().SetActive(true);
    if (btnLoseCup) {
        btnLoseCup->GetEntity().SetActive(true);
        StartRoutine(LoseCupButtonRoutine());
    }
}

// Needs btnLoseCup to be set, which the caller has checked. The zero scale keeps the active button
// out of sight during the configured delay, then it grows in over 0.5 s.
eng::Routine WinPanel::LoseCupButtonRoutine() {
    eng::Transform& t = btnLoseCup->GetTransform();
    t.SetLocalScale({0, 0, 1});
    co_await eng::wait::Seconds(HubkitApp::GetGameConfig().loseCupButtonDelaySeconds);
    eng::tw::Scale(t, eng::Vec3{1, 1, 1}, 0.5f).SetLink(btnLoseCup->GetEntity());
}

void WinPanel::OnGetCupRewardedShown(bool success) {
    // A cup given up meanwhile is not granted: the next one would be the one taken.
    if (!success || rewardGiven || _cupDiscarded) return;
    CupsData& cups = GameData::Inst().GetCupsData();
    if (cups.HasNoCupToUnlock()) return;
    // Set before the cup is received, so a repeated success cannot grant a second one.
    rewardGiven = true;
    cups.ReceiveCupToUnlock();
    // From here on the cup can no longer be given up by a click.
    _loseCupClick.Reset();
    StartRoutine(CupReceivedRoutine());
}

eng::Routine WinPanel::CupReceivedRoutine() {
    if (auto* animator = getCupButtonAnimator.Get()) animator->SetTrigger(Disappear);
    if (btnLoseCup) btnLoseCup->GetEntity().SetActive(false);
    if (auto* cup = cupMetaUIPanel.Get(); cup && cup->WasShownOnce()) cup->AnimateReceivedState();
    co_await eng::wait::Seconds(0.5f);
    // Passing false brings back the next button without the shop offer.
    ShowNextButton(false);
}

void WinPanel::OnLoseCupClick() {
    if (_processingNextLevel || rewardGiven || _cupDiscarded) return;
    CupsData& cups = GameData::Inst().GetCupsData();
    if (cups.HasNoCupToUnlock()) return;
    // Marks the cup as given up before moving on, so a reward that arrives during the exit is
    // refused by OnGetCupRewardedShown.
    _cupDiscarded = true;
    cups.DiscardCupToUnlock();
    if (auto* getCup = btnGetCup.Get()) getCup->GetEntity().SetActive(false);
    OnNextClick();
}

void WinPanel::OnNextClick() {
    // Neither button may start the next level twice.
    if (_processingNextLevel) return;
    // Set before the routine starts, because that routine waits and clicks could arrive meanwhile.
    _processingNextLevel = true;
    _nextClick.Reset();
    _loseCupClick.Reset();
    StartRoutine(ProcessNextLevel());
}

eng::Routine WinPanel::ProcessNextLevel() {
    if (auto* a = AnimatorOf(btnNext)) a->SetEnabled(false);
    if (btnNext) eng::tw::Scale(btnNext->GetTransform(), eng::Vec3{0, 0, 1}, 0.2f).SetLink(btnNext->GetEntity());
    if (btnLoseCup && btnLoseCup->GetEntity().ActiveInHierarchy())
        eng::tw::Scale(btnLoseCup->GetTransform(), eng::Vec3{0, 0, 1}, 0.2f).SetLink(btnLoseCup->GetEntity());
    StarCounter* counter = _starManager ? _starManager->GetStarCounter() : nullptr;
    eng::ui::RectTransform* icon = counter ? counter->StarIconRectTransform() : nullptr;
    // Without a counter icon there is no flight and no landing event, but the wait and the restart
    // still follow.
    if (auto* stars = starPanel.Get(); stars && icon) stars->MoveStars(*icon, icon->Size(), _deltaStars);
    // Leaves time for the flight: the third star takes off at 0.5 s and lands at 1.3 s, before the
    // restart at 1.5 s. Longer flights or more stars need a longer wait.
    co_await eng::wait::Seconds(1.5f);
    if (GameManager* manager = GameManager::Instance())
        manager->RestartWithInterstitial(std::string(AdsPlacements::InterWinNext), false);
}

}  // namespace game
