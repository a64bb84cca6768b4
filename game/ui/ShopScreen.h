#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace eng {
class Entity;
}
namespace eng::gfx {
class Animator;
}
namespace eng::ui {
class Button;
class RectTransform;
class Text;
}  // namespace eng::ui

namespace game {

class BallData;
class BallsData;
class ShopProductPanel;
class StarCounter;

// The ball collection: every style as a tile of a horizontally paged grid (4 rows, 16 tiles a page),
// owned styles first. Owned styles are selected and unselected by tapping (one always stays selected);
// the random button buys a random locked style for coins with a short lottery over the tiles. Closing
// the screen restyles the running level's balls when the selection changed.
class ShopScreen : public eng::Component {
public:
    static constexpr int TilesPerPage = 16;
    static constexpr int Rows = 4;
    static constexpr float ColumnWidth = 235;
    static constexpr int LotteryRounds = 3;
    static constexpr const char* CoinsSource = "Shop";

    eng::Event<> OnHide;
    eng::Event<> OnShow;

    eng::Ref<ShopProductPanel> productPanelTemplate;
    eng::Ref<eng::ui::RectTransform> productsContentParent;
    std::vector<eng::Ref<eng::Entity>> elements;
    eng::Ref<eng::ui::Button> closeButton;
    eng::Ref<eng::ui::Button> unlockRandomButton;
    eng::Ref<eng::gfx::Animator> unlockRandomButtonAnimator;
    eng::Ref<StarCounter> starCounter;

    template <class B>
    static void Describe(B& b) {
        b.Field("productPanelTemplate", &ShopScreen::productPanelTemplate)
            .Field("productsContentParent", &ShopScreen::productsContentParent)
            .Field("elements", &ShopScreen::elements)
            .Field("closeButton", &ShopScreen::closeButton)
            .Field("unlockRandomButton", &ShopScreen::unlockRandomButton)
            .Field("unlockRandomButtonAnimator", &ShopScreen::unlockRandomButtonAnimator)
            .Field("starCounter", &ShopScreen::starCounter);
    }

    ShopScreen();
    ~ShopScreen() override;

    void Init();
    void Show();
    bool IsShown() const;
    bool IsLotteryRunning() const { return _lotteryRunning; }

    // The tile of a ball, none before the first opening.
    ShopProductPanel* FindPanel(const BallData& ball) const;
    // Tiles in grid order.
    std::vector<ShopProductPanel*> PanelsInGridOrder() const;
    int GetPage() const { return _fourNumber; }
    // Scrolls the grid to the page of a grid position, unless it shows that page already.
    void MoveToProductPanel(int productNumber);

private:
    void Hide();
    void FillOrRefreshPanels();
    void PlaceTiles();
    void RefreshUnlockRandomButton();
    void UnlockRandom();
    void ClickedProduct(ShopProductPanel& panel);
    eng::Routine ShowRoutine();
    eng::Routine LotteryRoutine(std::vector<BallData*> balls, int index);

    BallsData* _getBallsData = nullptr;
    std::map<const BallData*, eng::Ref<ShopProductPanel>> _ballsData;
    std::vector<eng::Subscription> _panelClicks;
    bool _ballStylesSelectionChanged = false;
    int _fourNumber = 0;
    bool _lotteryRunning = false;
    eng::Subscription _randomClick;
    eng::Subscription _closeClick;
    eng::Subscription _selectionUpdated;
};

}  // namespace game
