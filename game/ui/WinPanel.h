#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/ui/CupMetaController.h"

namespace eng::gfx {
class Animator;
}
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace game {

class BaseScreen;
class CupMetaUIPanel;
class CurrencyVisualData;
class LocalizedText;
class RewardedButtonHandler;
class ShopScreen;
class StarManager;
class StarPanel;

// The win screen: the level title and the stars of the attempt lit one by one, then the next button
// (and, from a remote level index on, the ball shop button). Next flies the stars into the coin counter
// and starts the next level behind an interstitial. While a cup is being filled, opening the screen adds
// this win's progress point and shows the cup filling; a completed cup is offered for a rewarded ad or
// given up, and once one of the two is chosen the other does nothing. The panel's object stays inactive
// until its show routine, which runs on the screen manager, switches it on.
class WinPanel : public eng::Component, public CupMetaController {
public:
    static constexpr std::string_view Disappear = "disappear";

    eng::Ref<eng::ui::Button> btnNext;
    eng::Ref<RewardedButtonHandler> btnGetCup;
    eng::Ref<eng::ui::Button> btnLoseCup;
    eng::Ref<eng::gfx::Animator> getCupButtonAnimator;
    eng::Ref<LocalizedText> labelLevel;
    eng::Ref<CupMetaUIPanel> cupMetaUIPanel;
    eng::Ref<StarPanel> starPanel;
    eng::Ref<eng::ui::Button> shopButton;
    bool rewardGiven = false;

    template <class B>
    static void Describe(B& b) {
        b.Field("btnNext", &WinPanel::btnNext)
            .Field("btnGetCup", &WinPanel::btnGetCup)
            .Field("btnLoseCup", &WinPanel::btnLoseCup)
            .Field("getCupButtonAnimator", &WinPanel::getCupButtonAnimator)
            .Field("labelLevel", &WinPanel::labelLevel)
            .Field("cupMetaUIPanel", &WinPanel::cupMetaUIPanel)
            .Field("starPanel", &WinPanel::starPanel)
            .Field("shopButton", &WinPanel::shopButton);
    }

    void Init(ShopScreen* shopScreen);
    void Show(int deltaStars, float showDelay);
    // Stores the win's cup progress point once, before any screen opens; the win screen then fills the
    // cup picture from the ratio before it.
    void StoreCupProgress();
    bool IsShown() const;
    int GetDeltaStars() const { return _deltaStars; }
    bool IsProcessingNextLevel() const { return _processingNextLevel; }
    bool IsCupOffered() const { return _cupOffered; }

    void OnCupPartialFillCompleted() override {}
    void OnCupFullFillCompleted() override;

private:
    eng::Routine ShowRoutine(float showDelay);
    // Adds this win's cup progress point and shows the filling; false when no cup is being filled.
    bool TryShowCupProgress();
    eng::Routine CupReceivedRoutine();
    eng::Routine LoseCupButtonRoutine();
    eng::Routine ProcessNextLevel();
    void ShowShop();
    void Hide();
    void ShowShopButton();
    void OnGetCupRewardedShown(bool success);
    void OnLoseCupClick();
    void OnNextClick();
    void ShowNextButton(bool tryToShowOptionalButtons);
    void SetFocusOnShopButton(bool focus);

    StarManager* _starManager = nullptr;
    CurrencyVisualData* _currencyVisualData = nullptr;
    int _deltaStars = 0;
    std::optional<float> _cupProgressBefore;
    eng::Ref<ShopScreen> _shopScreen;
    bool _processingNextLevel = false;
    bool _cupOffered = false;
    bool _cupDiscarded = false;
    eng::Subscription _nextClick;
    eng::Subscription _loseCupClick;
    eng::Subscription _shopClick;
    eng::Subscription _shopHidden;
    eng::Subscription _starFinished;
};

}  // namespace game
