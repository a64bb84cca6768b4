// The heads-up row lies inside the band the camera leaves to it, at every window shape from 9:21 to
// 4:3, portrait and landscape: nothing of it reaches down over the stage (its funnel, its walls, its cup),
// and its pieces keep a clear gap between them. The win and fail cards fit the screen above the banner.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LevelNumAndStartHolder.h"
#include "game/ui/RewardedButtonHandler.h"
#include "game/ui/FailPanel.h"
#include "game/ui/StarCounter.h"
#include "game/ui/WinPanel.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {
namespace {

// The fixture sets a window size, starts a level at that size and compares screen rectangles with
// limits given as fractions of the window. Screen rectangles are in pixels with y growing
// downward, so min.y is a piece's top edge. The window size is shared state, which the destructor
// puts back for later tests.
class HudLayout : public ScreensScene {
protected:
    ~HudLayout() override { eng::gfx::Screen::SetSize(1080, 1920); }
    // The component's own entity must carry a RectTransform; the result is used unchecked.
    static eng::ui::UiRect RectOf(eng::Component& c) {
        return c.GetEntity().GetComponent<eng::ui::RectTransform>()->ScreenRect();
    }
    // The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x
    // = 10 and one starting at 10 are apart.
    static bool Overlap(const eng::ui::UiRect& a, const eng::ui::UiRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
};

TEST_F(HudLayout, TheRowStaysInTheTopBandWithTheStarsOpenAndItsPiecesApart) {
    struct Size {
        int w, h;
    };
    for (Size size : {Size{360, 840}, Size{1080, 2520}, Size{390, 844}, Size{540, 1170}, Size{450, 1000},
                      Size{1080, 1920}, Size{768, 1024}, Size{1536, 2048}, Size{180, 390}, Size{1024, 768},
                      Size{2048, 1536}, Size{1920, 1080}, Size{2520, 1080}, Size{1170, 540}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        // The size is set before the level starts, so the whole screen is laid out for it from the
        // beginning.
        eng::gfx::Screen::SetSize(size.w, size.h);
        StartLevel(R"({"levels":[{"lasso":"L1","borders":["B4"]}]})");
        UIManager& ui = Ui();
        // The band is 8.5% of the height with half a pixel of slack for rounding: a height of 1920
        // gives 163.2 + 0.5 = 163.7.
        const float band = 0.085f * static_cast<float>(size.h) + 0.5f;
        {
            // The stage row sits under the closed label, inside the band, until the star panel takes its place.
            SCOPED_TRACE("stage row");
            engine.Advance(1);
            eng::Entity* row = ui.labelLevelAndStarPanel->stageRow.Get();
            ASSERT_NE(row, nullptr);
            ASSERT_TRUE(row->ActiveInHierarchy());
            const eng::ui::UiRect r = row->GetComponent<eng::ui::RectTransform>()->ScreenRect();
            const eng::ui::UiRect label = RectOf(*ui.labelLevelAndStarPanel);
            // The row's top edge may not lie above the label's bottom edge.
            EXPECT_GE(r.min.y, label.max.y);
            EXPECT_LE(r.max.y, band);
            EXPECT_GE(r.min.x, label.min.x);
            EXPECT_LE(r.max.x, label.max.x);
        }
        // The fullest row is the hard case, so the star panel is opened and the skip and shop
        // buttons are shown by hand, whatever the state of play would show.
        ui.labelLevelAndStarPanel->ShowStarPanel();
        ui.btnSkip->GetEntity().SetActive(true);
        ui.shopButton->GetEntity().SetActive(true);
        // The rectangles below are copies taken once, so the star panel gets its frames to open
        // before they are read.
        engine.Advance(31);
        eng::Entity* lines = engine.ActiveScene().Find("HUD")->FindChild("SafeArea/LinesPanel");
        eng::Entity* settings = engine.ActiveScene().Find("HUD")->FindChild("SafeArea/SettingsButton");
        ASSERT_NE(lines, nullptr);
        ASSERT_NE(settings, nullptr);
        const std::vector<std::pair<std::string, eng::ui::UiRect>> pieces = {
            {"lines", lines->GetComponent<eng::ui::RectTransform>()->ScreenRect()},
            {"coins", RectOf(*ui.starCounter)},
            {"level", RectOf(*ui.labelLevelAndStarPanel)},
            {"restart", RectOf(*ui.btnRestart)},
            {"skip", RectOf(*ui.btnSkip)},
            {"shop", RectOf(*ui.shopButton)},
            {"settings", settings->GetComponent<eng::ui::RectTransform>()->ScreenRect()},
        };
        EXPECT_FALSE(ui.labelLevelAndStarPanel->stageRow->ActiveInHierarchy());
        for (const auto& [name, r] : pieces) {
            SCOPED_TRACE(name);
            EXPECT_GE(r.min.x, 0.f);
            EXPECT_LE(r.max.x, static_cast<float>(size.w));
            EXPECT_GE(r.min.y, 0.f);
            EXPECT_LE(r.max.y, band);
        }
        // The shop is offered before the first touch and the skip after it: they share a place.
        const float gap = 0.03f * static_cast<float>(size.w);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                // Each pair is visited once with i before j, and "skip" stands before "shop" in
                // the list, so testing this one order is enough.
                if (pieces[i].first == "skip" && pieces[j].first == "shop") continue;
                EXPECT_FALSE(Overlap(pieces[i].second, pieces[j].second))
                    << pieces[i].first << " and " << pieces[j].first;
            }
        }
        // The level label's neighbours on the row stand clear of it, not touching its ends.
        const eng::ui::UiRect level = RectOf(*ui.labelLevelAndStarPanel);
        for (const auto& [name, r] : pieces) {
            if (name == "level") continue;
            SCOPED_TRACE(name);
            // A piece has to end a full gap before the label or start a full gap after it,
            // whatever its height on the row. With the label starting at x = 400 in a 1080 wide
            // window, a piece on its left must end by 367.6.
            EXPECT_TRUE(r.max.x + gap <= level.min.x || level.max.x + gap <= r.min.x)
                << "[" << r.min.x << ", " << r.max.x << "] beside the label's [" << level.min.x << ", " << level.max.x
                << "]";
        }
    }
}

TEST_F(HudLayout, TheWinAndFailCardsFitTheScreenAboveTheBanner) {
    struct Size {
        int w, h;
    };
    for (Size size : {Size{360, 840}, Size{540, 1170}, Size{1080, 1920}, Size{768, 1024}, Size{1024, 768},
                      Size{2048, 1536}, Size{1920, 1080}, Size{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        eng::gfx::Screen::SetSize(size.w, size.h);
        StartLevel(R"({"levels":[{"lasso":"L1","borders":["B4"]}]})");
        engine.Advance(2);
        UIManager& ui = Ui();
        // The panels are of two types, so they are cast to their common base to go through the
        // same checks.
        for (eng::Component* panel : {static_cast<eng::Component*>(ui.winPanel.Get()),
                                      static_cast<eng::Component*>(ui.failPanel.Get())}) {
            ASSERT_NE(panel, nullptr);
            eng::Entity* card = panel->GetEntity().FindChild("SafeArea/Card");
            ASSERT_NE(card, nullptr);
            // The card is measured without either panel being opened by the test, so the result
            // concerns the layout and not the way the panel appears.
            const eng::ui::UiRect r = card->GetComponent<eng::ui::RectTransform>()->ScreenRect();
            EXPECT_GE(r.min.x, 0.f);
            EXPECT_LE(r.max.x, static_cast<float>(size.w));
            EXPECT_GE(r.min.y, 0.f);
            // The lowest 8.5% of the screen is left to the banner. At a height of 1920 the card
            // has to end by 1756.8, plus half a pixel for rounding.
            EXPECT_LE(r.max.y, 0.915f * static_cast<float>(size.h) + 0.5f);
        }
    }
}

}  // namespace
}  // namespace game::test
