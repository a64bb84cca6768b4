#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/data/ChestPrizeData.h"

namespace eng::gfx {
class Animator;
}
namespace eng::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace eng::ui

namespace game {

class ChestRoomPanel;
class CommonAnimationEventsHolder;
class StarCounter;

// One chest of the chest room. A tap asks the room for a key; an opened chest shows its prize, and a
// coin prize flies its coins into the counter when the open animation ends (the coins themselves are
// stored at the tap).
class Chest : public eng::Component {
public:
    static constexpr int MaxFlyingCoins = 20;

    eng::Ref<eng::gfx::Animator> _chestGroup;
    eng::Ref<eng::gfx::Animator> _waveAnimator;
    eng::Ref<eng::gfx::Animator> _softCcyAnimator;
    eng::Ref<eng::ui::Button> _openChestButton;
    eng::Ref<eng::ui::RectTransform> _keyNeededToastPoint;
    eng::Ref<eng::ui::Text> _softCcyText;
    eng::Ref<eng::ui::Text> _softCcyBPText;
    eng::Ref<eng::ui::Image> _softCcyImage;
    eng::Ref<eng::ui::Image> _softCcyBPImage;
    eng::Ref<eng::ui::Image> _tileSkinImage;
    eng::Ref<eng::Entity> _starsParticles;
    eng::Ref<CommonAnimationEventsHolder> _onOpenedAnimationEventsHolder;

    template <class B>
    static void Describe(B& b) {
        b.Field("chestGroup", &Chest::_chestGroup)
            .Field("waveAnimator", &Chest::_waveAnimator)
            .Field("softCcyAnimator", &Chest::_softCcyAnimator)
            .Field("openChestButton", &Chest::_openChestButton)
            .Field("keyNeededToastPoint", &Chest::_keyNeededToastPoint)
            .Field("softCcyText", &Chest::_softCcyText)
            .Field("softCcyBPText", &Chest::_softCcyBPText)
            .Field("softCcyImage", &Chest::_softCcyImage)
            .Field("softCcyBPImage", &Chest::_softCcyBPImage)
            .Field("tileSkinImage", &Chest::_tileSkinImage)
            .Field("starsParticles", &Chest::_starsParticles)
            .Field("onOpenedAnimationEventsHolder", &Chest::_onOpenedAnimationEventsHolder);
    }

    void Show(ChestRoomPanel& panel, float delay);
    void Open(const ChestPrizeData& prize, StarCounter* currencyWidget);
    void Hide();
    void Attract();
    eng::Vec2 GetKeyNeededToastPosition() const;
    bool IsOpened() const { return _opened; }
    const ChestPrizeData& GetPrize() const { return _chestPrizeData; }
    // Coins of an opened chest whose flight has not started; the room hands them over when it closes.
    void FlushPendingCoins();

    // Performs a tap, as the button does.
    void OnOpenClick();

private:
    void OnOpenedAnimationEnd();
    void HidePrizeVisuals();

    eng::Ref<ChestRoomPanel> _chestRoomPanel;
    ChestPrizeData _chestPrizeData;
    eng::Ref<StarCounter> _currencyWidget;
    bool _opened = false;
    int _pendingCoins = 0;
    eng::tw::Tween _showSeq;
    eng::Subscription _click;
};

}  // namespace game
