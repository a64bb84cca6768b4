#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/data/BallData.h"

namespace eng {
class Entity;
}
namespace eng::ui {
class Button;
class Image;
class Sprite;
}  // namespace eng::ui

namespace game {

// One tile of the ball shop: the style's picture, a lock over a locked style, a frame around a selected
// one. A tap raises OnButtonClicked with the tile; the flash darkens and brightens its background.
class ShopProductPanel : public eng::Component {
public:
    // Steps of one leg of the flash; one physics step each.
    static constexpr int FlashSteps = 7;
    static constexpr float FlashDarken = 0.2f;

    eng::Event<ShopProductPanel&> OnButtonClicked;
    eng::Ref<eng::ui::Button> button;
    eng::Ref<eng::ui::Image> backgroundImage;
    eng::Ref<eng::Entity> closeIconImage;
    eng::Ref<eng::Entity> selectFrame;
    eng::Ref<eng::ui::Image> productView;

    template <class B>
    static void Describe(B& b) {
        b.Field("button", &ShopProductPanel::button)
            .Field("backgroundImage", &ShopProductPanel::backgroundImage)
            .Field("closeIconImage", &ShopProductPanel::closeIconImage)
            .Field("selectFrame", &ShopProductPanel::selectFrame)
            .Field("productView", &ShopProductPanel::productView);
    }

    void OnCreate() override;

    // The ball id this tile stands for.
    int Index() const { return _index; }
    BallState GetShownState() const { return _state; }

    void Init(BallState state, const eng::Ref<eng::ui::Sprite>& sprite, int index);
    // Throws std::out_of_range naming "shopProductPanelState" for a value outside the states.
    void RefreshState(BallState state);
    // Runs to its end; the background is back at its colour afterwards.
    eng::Routine FlashPanel();

private:
    eng::Subscription _click;
    BallState _state = BallState::Locked;
    int _index = -1;
};

}  // namespace game
