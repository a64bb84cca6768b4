// The cup being earned on the win screen: the filling display of the cup panel, and seven real wins in a
// row that fill cup 1, which is then taken for a rewarded ad or given up.
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/MeshView.h"
#include "engine/ui/Text.h"
#include "game/finish/FinishCup.h"
#include "game/finish/FinishTrigger.h"
#include "game/ui/CupMetaController.h"
#include "game/ui/CupMetaUIPanel.h"
#include "game/ui/RewardedButtonHandler.h"
#include "game/ui/WinPanel.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {
namespace {

// Stands in for the win screen as the receiver of the panel's two end signals. It only counts them
// and notes when they came, so a missing, doubled or wrong signal shows up; -1 means not called
// yet.
struct CountingController : CupMetaController {
    int partial = 0, full = 0;
    float partialAt = -1, fullAt = -1;  // fixed time of the call
    void OnCupPartialFillCompleted() override {
        ++partial;
        partialAt = eng::Time::FixedTime();
    }
    void OnCupFullFillCompleted() override {
        ++full;
        fullAt = eng::Time::FixedTime();
    }
};

class CupProgress : public ScreensScene {
protected:
    // Eight levels for seven wins: the last one is needed to see which cup stands in the level
    // after the choice.
    static constexpr const char* SevenLevels =
        R"({"levels":[{"borders":["B4"]},{"borders":["B4"]},{"borders":["B4"]},{"borders":["B4"]},)"
        R"({"borders":["B4"]},{"borders":["B4"]},{"borders":["B4"]},{"borders":["B4"]}]})";

    CupMetaUIPanel& Panel() { return *Ui().winPanel->cupMetaUIPanel; }
    std::string PercentText() { return Panel().currentPercentText->text; }
    const FinishCup& CupTemplate(const char* path) {
        return *eng::Resources::LoadTemplate(path)->GetComponent<FinishCup>();
    }
    // Returns the shared material, so two cups that use the same asset give the same pointer and
    // can be compared directly.
    const eng::gfx::Material* BodyMaterial(const eng::Entity& cup) {
        const eng::Entity* body = cup.FindChild("Holder/Body");
        return body ? body->GetComponent<eng::gfx::MeshRenderer>()->SharedMaterial() : nullptr;
    }
    const eng::gfx::Material* PlacedCupMaterial() {
        return BodyMaterial(Level().GetFinishTrigger()->GetFinishCup()->GetEntity());
    }
    // Wins the running level in play and waits for the win screen.
    void WinLevel() {
        Stroke({{-1.7f, 19.5f}, {4.5f, 17.2f}});
        ASSERT_TRUE(RunUntil([&] { return InBorderState(BorderPhaseState::Success); }));
        // The win screen comes some time after the success state; 600 steps are the limit for the
        // wait.
        ASSERT_TRUE(RunUntil([&] { return Ui().winPanel->IsShown(); }, 600));
    }
    void NextLevel(eng::ui::Button& button) {
        // The id is read before the click, because the reload replaces the manager and the new id
        // is how the change is noticed.
        const std::uint64_t before = Manager().InstanceId();
        button.OnClick.Invoke();
        ASSERT_TRUE(Reloaded(before));
    }
    // Six wins of the eight-level list, each filling cup 1 a seventh further.
    void WinSix() {
        StartLevel(SevenLevels);
        for (int win = 1; win <= 6; ++win) {
            WinLevel();
            engine.Advance(180);  // the filling is over
            // The points are shown as whole percents, cut and not rounded: the first win gives 1/7
            // and 14%, the sixth 6/7 and 85%.
            EXPECT_EQ(PercentText(), CupMetaUIPanel::EvalPercentText(win / 7.f)) << "win " << win;
            EXPECT_FALSE(Ui().winPanel->IsCupOffered());
            ASSERT_TRUE(Ui().winPanel->btnNext->GetEntity().ActiveSelf());
            NextLevel(*Ui().winPanel->btnNext);
        }
        EXPECT_EQ(GameData::Inst().GetCupsData().GetCupUnlockProgressPoints(), 6);
    }
};

// Drives the panel without a win. Each row gives start and end ratios and whether a cup is
// offered, which decides the end signal, the final fill and the celebration.
TEST_F(CupProgress, ThePanelFillsIn51StepsAndAnOfferAlwaysEndsFull) {
    struct Row {
        float from, to;
        bool offer;
        float shownAtEnd;
        const char* textAtStart;
        const char* textAtEnd;
    };
    const Row rows[] = {
        {0.5f, 0.6f, false, 0.6f, "50%", "60%"},
        {6 / 7.f, 1.f, true, 1.f, "85%", "100%"},
        {6 / 7.f, 0.9f, true, 1.f, "85%", "100%"},  // the fill runs to 100 % whatever the new ratio
    };
    StartLevel(Hinge);
    Ui().winPanel->GetEntity().SetActive(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.to);
        CountingController controller;
        CupMetaUIPanel& panel = Panel();
        panel.Init(controller);
        // Without the delay, the time from Show to the signal is the filling alone.
        panel.fillDelay = 0;
        panel.Show(CupTemplate("Finishes/Cups/Cup1"), row.from, row.to, row.offer);
        const float shownAt = eng::Time::FixedTime();
        EXPECT_EQ(PercentText(), row.textAtStart);
        ASSERT_TRUE(RunUntil([&] { return controller.partial + controller.full > 0; }, 120));
        // Extra steps after the first signal, so that a second one would be counted as well.
        engine.Advance(30);
        EXPECT_EQ(controller.partial, row.offer ? 0 : 1);
        EXPECT_EQ(controller.full, row.offer ? 1 : 0);
        const float at = row.offer ? controller.fullAt : controller.partialAt;
        // The time is turned into whole fixed steps, and rounding removes the float error. It is
        // 51 for each row, so the filling takes equally long from 0.5 to 0.6 and from 6/7 to 1.
        EXPECT_EQ(std::lround((at - shownAt) / eng::Time::FixedDelta), 51);
        EXPECT_FLOAT_EQ(panel.GetShownFill(), row.shownAtEnd);
        EXPECT_EQ(PercentText(), row.textAtEnd);
        EXPECT_EQ(panel.IsCelebrating(), row.offer);
        EXPECT_EQ(panel.glowImage->ActiveSelf(), row.offer);
        // The copy carries the fill and the face, and is drawn by the screen, not the world camera.
        ASSERT_NE(panel.GetCupCopy(), nullptr);
        EXPECT_FLOAT_EQ(panel.GetCupCopy()->params.GetFloat("_FillAmount"), row.shownAtEnd);
        ASSERT_NE(panel.GetFaceCopy(), nullptr);
        // Blend shape weights run from 0 to 100 and the fill from 0 to 1, so a fill of 0.6 means a
        // weight of 60.
        EXPECT_FLOAT_EQ(panel.GetFaceCopy()->GetBlendShapeWeight(CupMetaUIPanel::HappyIndex), row.shownAtEnd * 100);
        EXPECT_TRUE(panel.GetCupCopy()->GetEntity().IsDescendantOf(panel.cupSpawnPoint->GetEntity()));
        // The panel is switched off while the controller of this row still exists; the next row
        // starts it again with a new one.
        panel.GetEntity().SetActive(false);
    }
    EXPECT_EQ(CupMetaUIPanel::EvalPercentText(0.857f), "85%");
}

TEST_F(CupProgress, WithTheFillingSwitchOffTheNextButtonComesAtOnce) {
    // Set before the level starts. With the switch off the win adds no points either, so the
    // progress is still 0 at the end.
    sdk.EditGameConfig().cupsFillingMetaEnable = 0;
    StartLevel(SevenLevels);
    WinLevel();
    engine.Advance(40);
    EXPECT_FALSE(Panel().GetEntity().ActiveSelf());
    EXPECT_TRUE(Ui().winPanel->btnNext->GetEntity().ActiveSelf());
    EXPECT_EQ(GameData::Inst().GetCupsData().GetCupUnlockProgressPoints(), 0);
}

// The offer holds back the next button until the player decides. Taking the ad makes cup 1 owned
// and selected, and the progress starts from zero for cup 2.
TEST_F(CupProgress, TheSeventhWinOffersCup1AndTheAdMakesTheNextLevelsWearIt) {
    WinSix();
    ASSERT_EQ(PlacedCupMaterial(), BodyMaterial(*eng::Resources::LoadTemplate("Finishes/Cup")));
    WinLevel();
    WinPanel& win = *Ui().winPanel;
    EXPECT_TRUE(win.IsCupOffered());
    EXPECT_FALSE(win.btnNext->GetEntity().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return win.btnGetCup->GetEntity().ActiveSelf(); }, 240));
    EXPECT_EQ(PercentText(), "100%");
    EXPECT_TRUE(win.btnLoseCup->GetEntity().ActiveSelf());

    // Runs the action of the button directly, without the pointer. The ad is requested at once,
    // but the reward arrives with the next step.
    win.btnGetCup->GetClickAction()();
    EXPECT_EQ(Calls("ShowRewarded", "ad_rewarded_get_cup"), 1);
    engine.Advance(1);  // the ad is watched
    CupsData& cups = GameData::Inst().GetCupsData();
    EXPECT_EQ(cups.GetSelectedCup().Id, 1);
    EXPECT_EQ(cups.FindCup(1).GetState(), CupData::CupDataState::OWNED);
    EXPECT_EQ(cups.GetCupToUnlockId(), 2);
    EXPECT_EQ(cups.GetCupUnlockProgressPoints(), 0);
    win.btnGetCup->GetClickAction()();  // a second tap after the reward does nothing
    EXPECT_EQ(Calls("ShowRewarded", "ad_rewarded_get_cup"), 1);
    // Once the reward is given the choice is final: neither button may ask for another ad or take
    // the cup away.
    win.btnLoseCup->OnClick.Invoke();  // nor does giving it up now
    EXPECT_EQ(cups.FindCup(1).GetState(), CupData::CupDataState::OWNED);
    ASSERT_TRUE(RunUntil([&] { return win.btnNext->GetEntity().ActiveSelf(); }, 120));

    // The placed cup is only checked after the reload, when the finish is built anew with the
    // selected cup.
    NextLevel(*Ui().winPanel->btnNext);
    EXPECT_EQ(PlacedCupMaterial(), BodyMaterial(*eng::Resources::LoadTemplate("Finishes/Cups/Cup1")));
}

// The refusal also ends the offer: cup 1 stays not received, the starting cup remains selected,
// and the next points go to cup 2.
TEST_F(CupProgress, GivingUpCup1KeepsCup0AndFillsCup2) {
    WinSix();
    WinLevel();
    WinPanel& win = *Ui().winPanel;
    ASSERT_TRUE(RunUntil([&] { return win.btnLoseCup->GetEntity().ActiveSelf(); }, 240));
    // Read before the click, since giving the cup up loads the next level by itself, without the
    // next button.
    const std::uint64_t before = Manager().InstanceId();
    win.btnLoseCup->OnClick.Invoke();
    win.btnGetCup->GetClickAction()();  // too late: the cup was given up
    EXPECT_EQ(Calls("ShowRewarded", "ad_rewarded_get_cup"), 0);
    CupsData& cups = GameData::Inst().GetCupsData();
    EXPECT_EQ(cups.FindCup(1).GetState(), CupData::CupDataState::NOT_RECEIVED);
    EXPECT_EQ(cups.GetSelectedCup().Id, 0);
    EXPECT_EQ(cups.GetCupToUnlockId(), 2);
    EXPECT_FALSE(win.btnGetCup->GetEntity().ActiveSelf());
    ASSERT_TRUE(Reloaded(before));
    // Checked again because the choice has to survive the reload; the data belongs to GameData and
    // not to the scene, so the reference still holds.
    EXPECT_EQ(cups.GetCupToUnlockId(), 2);
    EXPECT_EQ(cups.GetSelectedCup().Id, 0);
    EXPECT_EQ(PlacedCupMaterial(), BodyMaterial(*eng::Resources::LoadTemplate("Finishes/Cup")));
}

}  // namespace
}  // namespace game::test
