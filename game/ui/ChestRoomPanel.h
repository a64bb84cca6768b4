/*
 * Holds the scene references, counters, timers and subscriptions of the chest room screen. Init
 * must run once to hook up the buttons; after that a visit starts with Show, and the counters
 * change only through OnChestClick and GetKeysButtonClick until a close. The boolean flags carry
 * decisions between those calls: whether taps count, whether a ball prize is still to be claimed
 * and whether the best prize pointer has already moved on.
 */
#pragma once
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "game/data/ChestRoomPanelData.h"
#include "game/ui/BaseScreen.h"

namespace eng::gfx {
class Animator;
}
namespace eng::ui {
class Button;
}

namespace game {

class BallData;
class Chest;
class ChestRoomBestRewardTile;
class ChestRoomReward;
class CommonAnimationEventsHolder;
class StarCounter;

// The room of nine chests a player with three keys enters after a win. Each key opens one chest; the
// n-th chest opened holds the n-th prize of the visit's layout, whichever chest is tapped. Spent keys can
// be renewed for a rewarded ad while chests are left. Leaving runs the close listener (the win screen).
class ChestRoomPanel : public BaseScreen {
public:
    static constexpr const char* GetKeysPlacement = "ad_rewarded_get_chest_keys";
    static constexpr int KeysPerVisit = 3;
    // Lock means the tap was ignored, NeedKey that the stored keys are used up, and Success that
    // Chest::Open has already run.
    enum class ChestClickResultType { Lock = 0, NeedKey = 1, Success = 2 };

    eng::Ref<ChestRoomBestRewardTile> _bestRewardTile;
    eng::Ref<eng::gfx::Animator> _keysNeededToast;
    eng::Ref<eng::Entity> _getKeysContent;
    eng::Ref<eng::gfx::Animator> _getKeysButtonAnimator;
    eng::Ref<eng::ui::Button> _getKeysButton;
    eng::Ref<eng::gfx::Animator> _noThanksButtonAnimator;
    eng::Ref<eng::ui::Button> _noThanksButton;
    eng::Ref<CommonAnimationEventsHolder> _onGetKeysButtonAnimationEventsHolder;
    eng::Ref<eng::gfx::Animator> _nextButtonHolderAnimator;
    eng::Ref<eng::ui::Button> _nextButton;
    eng::Ref<eng::gfx::Animator> _keysContent;
    eng::Ref<CommonAnimationEventsHolder> _onHideKeysAnimationEventsHolder;
    // Paired with _keysEmpty by index: SetKeyIcons shows one of the two for a slot, and a spent
    // key swaps them.
    std::vector<eng::Ref<eng::Entity>> _keys;
    std::vector<eng::Ref<eng::Entity>> _keysEmpty;
    // The order sets the entrance delays and has no bearing on prizes; null entries are skipped.
    std::vector<eng::Ref<Chest>> _chests;
    eng::Ref<ChestRoomReward> _chestRoomRewardPanel;

    template <class B>
    static void Describe(B& b) {
        BaseScreen::Describe(b);
        b.Field("bestRewardTile", &ChestRoomPanel::_bestRewardTile)
            .Field("keysNeededToast", &ChestRoomPanel::_keysNeededToast)
            .Field("getKeysContent", &ChestRoomPanel::_getKeysContent)
            .Field("getKeysButtonAnimator", &ChestRoomPanel::_getKeysButtonAnimator)
            .Field("getKeysButton", &ChestRoomPanel::_getKeysButton)
            .Field("noThanksButtonAnimator", &ChestRoomPanel::_noThanksButtonAnimator)
            .Field("noThanksButton", &ChestRoomPanel::_noThanksButton)
            .Field("onGetKeysButtonAnimationEventsHolder", &ChestRoomPanel::_onGetKeysButtonAnimationEventsHolder)
            .Field("nextButtonHolderAnimator", &ChestRoomPanel::_nextButtonHolderAnimator)
            .Field("nextButton", &ChestRoomPanel::_nextButton)
            .Field("keysContent", &ChestRoomPanel::_keysContent)
            .Field("onHideKeysAnimationEventsHolder", &ChestRoomPanel::_onHideKeysAnimationEventsHolder)
            .Field("keys", &ChestRoomPanel::_keys)
            .Field("keysEmpty", &ChestRoomPanel::_keysEmpty)
            .Field("chests", &ChestRoomPanel::_chests)
            .Field("chestRoomRewardPanel", &ChestRoomPanel::_chestRoomRewardPanel);
    }

    void Init();
    void Show(Callback closeListener);
    void Show(bool force, Callback callback = {}, float delay = 0) override;
    void Hide(bool force, Callback callback = {}) override;

    ChestClickResultType OnChestClick(Chest& chest);
    void ShowBestRewardPanel(const BallData& ball);

    bool IsShown() const { return _shown; }
    int KeysLeft() const { return _keysLeft; }
    int ChestsLeft() const { return _chestsLeft; }
    int CountOpenedChests() const { return _countOpenedChests; }
    int CountRewardedWatched() const { return _countRewardedWatched; }
    bool IsWaitingClaimBestPrize() const { return _waitingClaimBestPrize; }
    // Null before the first Show. The pointer leads into the panel itself, so the next Show
    // replaces what it points at.
    const ChestRoomPanelData* GetPanelData() const { return _chestRoomPanelData ? &*_chestRoomPanelData : nullptr; }
    // Performs the taps of the room's buttons, as they do.
    void GetKeysButtonClick();
    // With true, a close is refused while a ball prize waits to be claimed.
    void TryProcessPanelClose(bool waitForBestPrizeClaim);

private:
    void OnKeysHidden();
    void HideKeysContentAndShowAgain();
    void ShowKeysContent();
    void SetKeyIcons(int full);
    StarCounter* Counter() const;
    eng::Routine AttractLoop(float firstWait);

    Callback _closeListener;
    // Keys of this visit, 3 after Show and after a refill; the stored key count lives in
    // ChestRoomData.
    int _keysLeft = 0;
    // Falls as _countOpenedChests rises: the two add up to ChestsAmount from Show on.
    int _chestsLeft = 0;
    bool _shown = false;
    std::optional<ChestRoomPanelData> _chestRoomPanelData;
    int _countOpenedChests = 0;
    // Kept as members so that a later step can kill a call still pending.
    eng::tw::Tween _showDelayTween, _noThanksDelayedShow, _addKeysSound;
    bool _waitingClaimBestPrize = false;
    int _countRewardedWatched = 0;
    // False after Show, true once the pointer has moved, which keeps it to one step a visit.
    bool _nextBestPrizePointerIncreased = false;
    eng::RoutineHandle _attract;
    eng::Subscription _getKeysClick, _noThanksClick, _nextClick;
};

}  // namespace game
