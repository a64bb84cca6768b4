/*
 * Opens and closes the ball collection, builds its tiles and sells random styles. Show prepares
 * the grid first and then starts a routine that reveals it piece by piece; Hide stops whatever
 * routine still runs and puts everything back to hidden. Tiles are kept in a map by ball, so later
 * openings only refresh and reorder them. A purchase takes the coins and settles the prize before
 * any tile flashes, which makes the lottery pure display. _lotteryRunning blocks a second purchase
 * until the routine ends or the screen closes.
 */
#include "game/ui/ShopScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "engine/render/Animator.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/balls/BallsManager.h"
#include "game/balls/GameUtils.h"
#include "game/data/BallsData.h"
#include "game/data/GameData.h"
#include "game/data/GameVisualData.h"
#include "game/flow/GameManager.h"
#include "game/ui/ShopProductPanel.h"
#include "game/ui/StarCounter.h"
#include "game/ui/StarManager.h"

namespace game {

ShopScreen::ShopScreen() = default;
ShopScreen::~ShopScreen() = default;

// Show calls this only while _getBallsData is unset, so the random button's subscription lasts
// across openings, unlike the close button's, which Hide drops. A star counter that was already
// assigned is kept.
void ShopScreen::Init() {
    if (auto* button = unlockRandomButton.Get()) _randomClick = button->OnClick.Subscribe([this] { UnlockRandom(); });
    _getBallsData = &GameData::Inst().GetBallsData();
    if (!starCounter)
        if (GameManager* manager = GameManager::Instance())
            if (StarManager* stars = manager->GetStarManager()) starCounter.Reset(stars->GetStarCounter());
}

bool ShopScreen::IsShown() const { return GetEntity().ActiveSelf(); }

void ShopScreen::Show() {
    if (!_getBallsData) Init();
    FillOrRefreshPanels();
    if (auto* button = closeButton.Get()) _closeClick = button->OnClick.Subscribe([this] { Hide(); });
    GetEntity().SetActive(true);
    // Cleared after the tiles are filled and just before subscribing, so Hide restyles the balls
    // only for a selection made during this opening.
    _ballStylesSelectionChanged = false;
    _selectionUpdated = _getBallsData->OnSelectedUpdated.Subscribe([this] { _ballStylesSelectionChanged = true; });
    if (auto* counter = starCounter.Get()) counter->ShowOnAnotherScreen(GetTransform());
    StartRoutine(ShowRoutine());
    OnShow.Invoke();
}

eng::Routine ShopScreen::ShowRoutine() {
    for (const auto& element : elements) {
        if (element) element->SetActive(true);
        co_await eng::wait::Seconds(0.1f);
    }
    if (auto* content = productsContentParent.Get()) {
        const int count = content->GetEntity().ChildCount();
        for (int i = 0; i < count; ++i) {
            if (eng::Entity* tile = content->GetEntity().ChildAt(i)) tile->SetActive(true);
            co_await eng::wait::Seconds(0.01f);
        }
    }
    // Has to come last: the loops activate whatever they hold, so a button listed among the
    // elements would otherwise show with nothing left to buy.
    RefreshUnlockRandomButton();
}

void ShopScreen::FillOrRefreshPanels() {
    eng::ui::RectTransform* content = productsContentParent.Get();
    ShopProductPanel* prototype = productPanelTemplate.Get();
    if (!content || !prototype) {
        eng::Log::Error("ShopScreen: no product template or content parent, the grid stays empty");
        RefreshUnlockRandomButton();
        return;
    }
    // Next free positions behind the owned tiles and behind the rare ones. Rare tiles keep list
    // order at the front, coin styles are inserted right behind them, other owned styles follow.
    // Owned balls A (coins), B (rare), C (other), D (coins) give A, then B A, then B A C, then B D
    // A C. Locked tiles are never moved themselves; the owned ones push them back.
    int owned = 0, rare = 0;
    for (BallData* ball : _getBallsData->GetBalls()) {
        ShopProductPanel* panel = FindPanel(*ball);
        const bool created = panel == nullptr;
        if (created) {
            eng::Entity& tile = GetScene().Instantiate(prototype->GetEntity(), &content->GetEntity());
            tile.SetActive(false);  // the opening routine reveals it
            panel = tile.GetComponent<ShopProductPanel>();
            if (!panel) continue;
        }
        eng::Transform& t = panel->GetTransform();
        const BallState state = ball->GetState();
        if (state == BallState::Owned || state == BallState::Selected) {
            t.SetSiblingIndex(owned++);
            if (ball->Tier == SmallBallStyle::Tier::Rare)
                t.SetSiblingIndex(rare++);
            else if (ball->UnlockType == SmallBallStyle::UnlockType::Coins)
                t.SetSiblingIndex(rare);
        }
        if (!created) {
            panel->RefreshState(state);
            continue;
        }
        // Only a new tile gets here, so each tile has one click subscription however often the
        // screen opens.
        _ballsData[ball].Reset(panel);
        panel->Init(state, ball->Sprite, ball->Id);
        _panelClicks.push_back(panel->OnButtonClicked.Subscribe([this](ShopProductPanel& p) { ClickedProduct(p); }));
    }
    // Needs the final sibling order, as positions are derived from it.
    PlaceTiles();
    RefreshUnlockRandomButton();
}

void ShopScreen::PlaceTiles() {
    // Columns of four from the top left, in grid order.
    const std::vector<ShopProductPanel*> panels = PanelsInGridOrder();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        auto* rect = panels[i]->GetEntity().GetComponent<eng::ui::RectTransform>();
        if (!rect) continue;
        const int n = static_cast<int>(i);
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        // Grid position 6 lands in column 6 / 4 = 1 and row 6 % 4 = 2, at (235, -470). y runs
        // negative because the tiles are anchored to the top left corner.
        rect->anchoredPosition = {static_cast<float>(n / Rows) * ColumnWidth, static_cast<float>(n % Rows) * -ColumnWidth};
    }
}

// Null both for a ball without an entry and for an entry whose reference is empty;
// FillOrRefreshPanels then creates a tile and overwrites the entry.
ShopProductPanel* ShopScreen::FindPanel(const BallData& ball) const {
    auto it = _ballsData.find(&ball);
    return it == _ballsData.end() ? nullptr : it->second.Get();
}

std::vector<ShopProductPanel*> ShopScreen::PanelsInGridOrder() const {
    std::vector<ShopProductPanel*> panels;
    if (auto* content = productsContentParent.Get())
        for (eng::Entity* child : content->GetTransform().Children())
            if (auto* panel = child->GetComponent<ShopProductPanel>()) panels.push_back(panel);
    return panels;
}

void ShopScreen::RefreshUnlockRandomButton() {
    eng::ui::Button* button = unlockRandomButton.Get();
    if (!button) return;
    const bool available = GameUtils::HasBallToUnlockInShop();
    button->GetEntity().SetActive(available);
    const int price = GameUtils::EvalNextRandomBallPrice();
    if (auto* label = button->GetEntity().GetComponentInChildren<eng::ui::Text>(true)) label->SetText(std::to_string(price));
    // Depends on the coins and on the lottery, so this method has to run again after either
    // changes; LotteryRoutine does so at its end.
    button->interactable = !_lotteryRunning && GameData::Inst().GetStarCoins() >= price;
    if (auto* animator = unlockRandomButtonAnimator.Get()) animator->SetEnabled(available && button->interactable);
}

void ShopScreen::UnlockRandom() {
    // The button only offers an affordable purchase; a stray call buys nothing.
    if (_lotteryRunning) return;
    std::vector<BallData*> balls = GameUtils::EvalAvailableForBuyInShopBalls();
    const int price = GameUtils::EvalNextRandomBallPrice();
    if (balls.empty() || GameData::Inst().GetStarCoins() < price) return;
    // The payment comes before anything is granted; if it is refused, nothing has changed yet.
    if (!GameData::Inst().ChangeStarCoins(-price, CoinsSource)) return;
    if (GameManager* manager = GameManager::Instance())
        if (GameVisualData* visual = manager->GetGameVisualData()) visual->Sync();
    const int index = GameUtils::PickRandomBallIndexToUnlock(balls);
    // Set before the routine starts, so a further tap already finds the purchase in progress. The
    // button and its animator are switched off by hand because the full refresh waits for the end
    // of the lottery.
    _lotteryRunning = true;
    if (auto* button = unlockRandomButton.Get()) button->interactable = false;
    if (auto* animator = unlockRandomButtonAnimator.Get()) animator->SetEnabled(false);
    StartRoutine(LotteryRoutine(std::move(balls), index));
}

// Takes the list by value: the coroutine outlives the caller's local vector. The index must lie
// within that list, which UnlockRandom ensures is not empty.
eng::Routine ShopScreen::LotteryRoutine(std::vector<BallData*> balls, int index) {
    BallData& prize = *balls[static_cast<std::size_t>(index)];
    // Granted ahead of the first wait, so closing the screen during the flashes costs the player
    // nothing.
    _getBallsData->SetBallUnlocked(prize);
    _getBallsData->SetBallSelected(prize, true);
    _getBallsData->IncBallsBoughtForCoinsAmount();
    eng::Rng& random = eng::Rng::Global();
    // Draws are independent: a tile may flash twice, and the prize itself may come up early. A
    // ball without a tile skips its round.
    for (int round = 0; round < LotteryRounds; ++round) {
        BallData* ball = balls[static_cast<std::size_t>(random.Range(0, static_cast<int>(balls.size())))];
        if (ShopProductPanel* panel = FindPanel(*ball)) {
            MoveToProductPanel(panel->GetTransform().GetSiblingIndex());
            co_await panel->FlashPanel();
        }
    }
    ShopProductPanel* panel = FindPanel(prize);
    if (panel) {
        MoveToProductPanel(panel->GetTransform().GetSiblingIndex());
        co_await panel->FlashPanel();
        // Until here the prize's tile keeps its old look, so the result is not given away. If Hide
        // stops the routine earlier, the next opening refreshes the tile from the ball's state.
        // The tile also moves among the owned ones only then.
        panel->RefreshState(BallState::Selected);
    }
    _lotteryRunning = false;
    RefreshUnlockRandomButton();
}

void ShopScreen::MoveToProductPanel(int productNumber) {
    eng::ui::RectTransform* content = productsContentParent.Get();
    if (!content) return;
    const int page = productNumber / TilesPerPage;
    if (page == _fourNumber) return;
    _fourNumber = page;
    // The offset follows the tile's own column and leaves one column visible to its left. Position
    // 37 of 40 is on page 37 / 16 = 2, in column min(9, 10) = 9, so x = 8 * -235 = -1880. Columns
    // 0 and 1 both give 0.
    const int column = std::min(productNumber / Rows, content->GetEntity().ChildCount() / Rows);
    const float x = column < 2 ? 0.f : static_cast<float>(column - 1) * -ColumnWidth;
    // The tween runs on after this method returns, so its callbacks hold a reference and check it
    // on each use.
    eng::Ref<eng::ui::RectTransform> target(content);
    eng::tw::To<float>([target] { return target ? target->anchoredPosition.x : 0.f; },
                       [target](float value) {
                           if (target) target->anchoredPosition.x = value;
                       },
                       x, 0.3f)
        .SetLink(content->GetEntity());
}

// Decides by the ball's stored state, not by what the tile shows, and updates both. Ids without a
// ball and locked styles are ignored.
void ShopScreen::ClickedProduct(ShopProductPanel& panel) {
    BallData* ball = _getBallsData->TryFindBall(panel.Index());
    if (!ball) return;
    switch (ball->GetState()) {
        case BallState::Locked: return;
        case BallState::Owned:
            panel.RefreshState(BallState::Selected);
            _getBallsData->SetBallSelected(*ball, true);
            return;
        case BallState::Selected:
            // One style always stays selected.
            if (_getBallsData->GetSelectedBallStyles().size() <= 1) return;
            panel.RefreshState(BallState::Owned);
            _getBallsData->SetBallSelected(*ball, false);
            return;
    }
}

void ShopScreen::Hide() {
    if (_ballStylesSelectionChanged)
        if (GameManager* manager = GameManager::Instance())
            if (BallsManager* balls = manager->GetBallsManager()) balls->RefreshBallStyles();
    _selectionUpdated.Reset();
    _closeClick.Reset();
    // Stops the reveal and the lottery alike. The lottery then never reaches its own reset of
    // _lotteryRunning, hence the next line; without it the random button would stay dead.
    StopAllRoutines();
    _lotteryRunning = false;  // the prize was granted when it began
    GetEntity().SetActive(false);
    for (const auto& element : elements)
        if (element) element->SetActive(false);
    // Tiles are hidden one by one, not just with the screen, so the next opening can reveal them
    // in turn again.
    for (ShopProductPanel* panel : PanelsInGridOrder()) panel->GetEntity().SetActive(false);
    if (auto* counter = starCounter.Get()) counter->ReturnOnBeforeScreen();
    OnHide.Invoke();
}

}  // namespace game
