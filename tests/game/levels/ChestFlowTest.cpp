// The real game in this process with the bundled configuration: levels 1 to 5 played from their
// reference solutions in one data folder that starts with broken chest values, the screens after each
// win answered by taps through the pointer. The forced key levels 3, 4 and 5 each give a key, stored as
// it is collected; the in-level shop opens after level 4 and its rewarded ball is taken; the third key
// opens the chest room after level 5, its chests pay their coins, and no thanks leads to the win screen.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "app/GameStartup.h"
#include "engine/app/Application.h"
#include "engine/app/ReplayLog.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Entity.h"
#include "engine/geometry/Rng.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BallData.h"
#include "game/data/BallsData.h"
#include "game/data/ChestRoomData.h"
#include "game/data/ChestRoomUtil.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/services/HubkitApp.h"
#include "game/session/LevelOutcome.h"
#include "game/ui/BuyArea.h"
#include "game/ui/Chest.h"
#include "game/ui/ChestRoomPanel.h"
#include "game/ui/InLevelShopPanel.h"
#include "game/ui/RewardedButtonHandler.h"
#include "game/ui/RewardedBuyShopButton.h"
#include "game/ui/StarManager.h"
#include "game/ui/StarPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinPanel.h"
#include "sdk/LocalSdk.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

using eng::app::ReplayLog;
using eng::input::PointerEvent;

constexpr int Levels = 5;
// Checked against the frame at which the previous step finished, so one stuck screen ends the run
// with a message.
constexpr int StepLimit = 1200;  // frames any one step may wait

// Plays the levels and then runs the scripted taps of the screens after each win.
class ChestFlowDriver final : public eng::EngineSystem {
public:
    // Loads the pointer recordings up front, keyed by level number from 1, and subscribes to the
    // outcome events that switch the driver from playing to tapping.
    explicit ChestFlowDriver(eng::app::Application& app) : _app(app) {
        for (int level = 1; level <= Levels; ++level) {
            std::string error;
            EXPECT_TRUE(ReplayLog::Load(std::string(LASSODROP_CONTENT_DIR) + "/solutions/level-" +
                                            std::to_string(level) + ".json",
                                        _solutions[level], error))
                << error;
        }
        _won = game::LevelOutcome::OnWon().Subscribe([this](int level, int) { OnWon(level); });
        _failed = game::LevelOutcome::OnFailed().Subscribe([this](int level, int) {
            Stop("level " + std::to_string(level) + " was lost");
        });
    }

    std::string failure;
    std::map<int, int> keysAfterLevel;  // stored keys when the level was won
    int shopShownAfterLevel = 0, roomShownAfterLevel = 0;
    // The starting values are ones the checks reject, so a result that was not recorded cannot
    // pass. The two star values differ from each other for the same reason.
    int ball32State = -1, chestCoinsPaid = -1, coinsGained = -1, bestPrizeIndexAfter = -1;
    int winStarsLit = -1, winStars = -2;
    bool finished = false;

    // Has two modes. While a level is played it feeds the recorded events; otherwise it works
    // through the queued screen steps, pausing them while an overlay is up.
    void AfterUpdate(float, float) override {
        const int frame = _app.FrameIndex();
        auto* local = game::HubkitApp::HasSdk() ? dynamic_cast<sdk::LocalSdk*>(&game::HubkitApp::Sdk()) : nullptr;
        const bool overlay = local && local->GetOverlay().IsShown();
        // Dialogs (rating, consent) are answered with their close button; ads play to their end.
        if (overlay && !local->GetOverlay().IsFullScreen()) local->PressClose();
        game::GameManager* manager = game::GameManager::Instance();
        // Playback waits until the game has started and no overlay is open or has just closed, so
        // that the recording meets the level from its first frame.
        if (_awaitingStart && manager && manager->Started() && !overlay && !(local && local->HasOverlayJustClosed())) {
            _awaitingStart = false;
            _playing = true;
            _start = frame;
            // The stored index counts from 0, the recordings from 1.
            _level = game::GameData::Inst().GetCurrentLevelIndex() + 1;
        }
        // An empty queue is exempt, because the last step may lie far back while a level is being
        // played.
        if (frame - _stepStart > StepLimit && !_steps.empty()) return Stop("a screen step never finished");
        if (_playing) {
            if (frame - _start > 6000) return Stop("level " + std::to_string(_level) + " never ended");
            // The recording is looked up from 1: if playback starts at frame 200, this same call
            // asks for entry 1, and frame 205 asks for entry 6.
            if (const ReplayLog::Frame* f = _solutions[_level].Find(frame + 1 - _start))
                for (const auto& e : f->events) _app.GetPointerSink()(e);
            return;
        }
        // Steps wait for the overlay to go, but their time limit keeps running.
        if (overlay) return;
        // Finished steps make way for the next within the same frame; the first one that returns
        // false ends the work until the next frame.
        while (!_steps.empty() && _steps.front()()) {
            _steps.erase(_steps.begin());
            _stepStart = frame;
        }
    }

private:
    // Seeding here and again after the load gives each scene the same random numbers, however many
    // the previous one used up.
    void BeforeSceneUnload(eng::Scene&) override { eng::Rng::SetGlobalSeed(0); }
    void AfterSceneLoad(eng::Scene&) override {
        eng::Rng::SetGlobalSeed(0);
        // Each loaded scene arms the wait for the next level start.
        _awaitingStart = true;
    }

    static game::UIManager& Ui() { return *game::GameManager::Instance()->GetUiManager(); }
    // Sends the press and the lift in the same frame at the centre of the object's rectangle. They
    // go through the pointer sink, so the button has to be hit as a player would hit it.
    void Tap(const eng::Entity& object) {
        const auto* rect = object.GetComponent<eng::ui::RectTransform>();
        if (!rect) return Stop(object.Name() + " has no rect");
        const eng::Vec2 at = rect->ScreenRect().Center();
        _app.GetPointerSink()(PointerEvent{PointerEvent::Phase::Down, 0, at});
        _app.GetPointerSink()(PointerEvent{PointerEvent::Phase::Up, 0, at});
    }
    // Steps: each runs every frame until it returns true.
    void Wait(int frames) {
        // The counter is shared because the step is stored as a copyable function, and every copy
        // must count down the same number. Wait(60) finishes on its 60th call.
        auto left = std::make_shared<int>(frames);
        _steps.push_back([left] { return --*left <= 0; });
    }
    void Until(std::function<bool()> done) { _steps.push_back(std::move(done)); }
    // Wraps an action as a step that is done after one call.
    void Do(std::function<void()> action) {
        _steps.push_back([action = std::move(action)] {
            action();
            return true;
        });
    }
    void NextFromTheWinScreen() {
        Until([] { return Ui().IsWinPanelShown() && Ui().winPanel->btnNext->GetEntity().ActiveInHierarchy(); });
        Wait(120);
        Do([this] { Tap(Ui().winPanel->btnNext->GetEntity()); });
    }

    // Runs inside the win event, so it reads the key count and queues steps, but taps nothing yet.
    void OnWon(int level) {
        _playing = false;
        // Restarts the step limit, which would otherwise count from before the level was played.
        _stepStart = _app.FrameIndex();
        game::GameData& data = game::GameData::Inst();
        keysAfterLevel[level] = data.GetChestRoomData().GetKeysAmount();
        // The shop steps are queued ahead of the win screen steps, as the shop has to be left
        // first.
        if (level == 4) ScriptShop();
        if (level == 5) {
            ScriptRoom();
            // The chest room script ends at the win screen itself and quits there, so there is no
            // next level to tap for.
            return;
        }
        NextFromTheWinScreen();
    }

    void ScriptShop() {
        // Looks once, without waiting: the shop must already be open when the first step runs, or
        // the recorded level stays 0.
        Do([this] {
            if (Ui().GetInLevelShopPanel()->IsShown()) shopShownAfterLevel = 4;
        });
        Wait(60);
        Do([this] {
            // The rewarded area holds its button as a more general type; the cast reaches the
            // handler whose inner button takes the tap.
            auto& take = static_cast<game::RewardedBuyShopButton&>(*Ui().GetInLevelShopPanel()->rewardedArea->buyShopButton);
            Tap(take.buttonHandler->GetButton()->GetEntity());
        });
        // If the tap brings up an overlay, the steps pause, and this one resumes once the overlay
        // has gone.
        Until([] { return Ui().GetInLevelShopPanel()->IsNextButtonActivated(); });
        Wait(40);
        Do([this] {
            // Read before leaving the shop, while its effect on the ball is the latest change.
            ball32State = static_cast<int>(game::GameData::Inst().GetBallsData().FindBall(32).GetState());
            Tap(Ui().GetInLevelShopPanel()->nextButton->GetEntity());
        });
    }

    void ScriptRoom() {
        // The steps run long after this method has returned, so the coin count lives in shared
        // storage that both closures keep alive.
        auto coinsBefore = std::make_shared<int>(0);
        Do([this, coinsBefore] {
            if (Ui().GetChestRoomPanel()->IsShown()) roomShownAfterLevel = 5;
            *coinsBefore = game::GameData::Inst().GetStarCoins();
        });
        Wait(120);
        // Three taps, one for each key collected.
        for (int chest : {4, 0, 8}) {
            Do([this, chest] { Tap(Ui().GetChestRoomPanel()->_chests[static_cast<std::size_t>(chest)]->GetEntity()); });
            Wait(20);
        }
        Do([this, coinsBefore] {
            const game::ChestRoomPanel& room = *Ui().GetChestRoomPanel();
            chestCoinsPaid = 0;
            // Prizes are indexed by how many chests are open, from 0, and not by the position of
            // the chest that was tapped.
            for (int i = 0; i < room.CountOpenedChests(); ++i)
                chestCoinsPaid += room.GetPanelData()->GetChestRoomPrize(i).StarsAmount();
            coinsGained = game::GameData::Inst().GetStarCoins() - *coinsBefore;
        });
        Until([] {
            const auto* noThanks = Ui().GetChestRoomPanel()->_noThanksButton.Get();
            // The button grows into view, so being active is not enough; it must have almost its
            // full size before the tap.
            return noThanks->GetEntity().ActiveInHierarchy() && noThanks->GetTransform().LocalScale().x > 0.99f;
        });
        Do([this] { Tap(Ui().GetChestRoomPanel()->_noThanksButton->GetEntity()); });
        Until([] { return Ui().IsWinPanelShown(); });
        Wait(90);
        Do([this] {
            bestPrizeIndexAfter = game::ChestRoomUtil::BestPrizeIndex();
            winStars = game::GameManager::Instance()->GetStarManager()->CurrentLevelStarCount();
            winStarsLit = 0;
            // Counts the stars that are visible on the panel, to compare with the count the star
            // manager holds.
            for (const auto& star : Ui().winPanel->starPanel->starsTransforms)
                if (star && star->GetEntity().ActiveInHierarchy()) ++winStarsLit;
            // Set only here, so a run that ends in some other way is caught even if its exit code
            // is 0.
            finished = true;
            _app.Quit(0);
        });
    }

    void Stop(const std::string& why) {
        // Keeps the first reason, since later ones may merely follow from it.
        if (failure.empty()) failure = why;
        _app.Quit(1);
    }

    eng::app::Application& _app;
    std::map<int, ReplayLog> _solutions;
    std::vector<std::function<bool()>> _steps;
    int _start = 0, _stepStart = 0, _level = 1;
    bool _awaitingStart = true, _playing = false;
    // Kept as members because the handlers capture this object and should last as long as it does.
    eng::Subscription _won, _failed;
};

TEST(ChestFlow, KeysFromTheForcedLevelsTheInLevelShopAfterLevel4AndTheChestRoomAfterLevel5) {
    TempFolder folder;
    {
        // Broken stored values: read as 0 (and logged), and the flow runs on.
        auto store = eng::SqlitePrefsStore::Open(folder.Path() / "prefs.db");
        ASSERT_NE(store, nullptr);
        // The store is local to this block, so it is released before the application opens the
        // same folder.
        store->SetInt(game::ChestRoomData::KeyKeysAmount, -2);
        store->SetInt(game::ChestRoomData::KeyBestPrizeIndex, -3);
        store->SetString("LevelShopShownRareBalls", "x,,");
    }
    eng::app::Options options;
    options.headless = true;
    // An upper bound for the whole run, in case the driver does not quit by itself.
    options.frames = 40000;
    options.dataDir = folder.Path().string();
    eng::app::Application app(options);
    // Declared outside the setup callback so that the results can be read after the run, and after
    // the application so that it is destroyed first, as it holds a reference to it.
    std::unique_ptr<ChestFlowDriver> driver;
    app.SetSetup([&](eng::Engine& engine, eng::app::Application& a) {
        std::string first = game::GameStartup::Setup(engine, a);
        driver = std::make_unique<ChestFlowDriver>(a);
        // Added after the game's own setup has run.
        engine.AddSystem(*driver);
        return first;
    });
    const int code = app.Run();
    ASSERT_TRUE(driver);
    // Compared before the assertion on finished, so the recorded reason is printed even when the
    // test stops there.
    EXPECT_EQ(driver->failure, "");
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(driver->finished);
    EXPECT_EQ(driver->keysAfterLevel, (std::map<int, int>{{1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 3}}));
    EXPECT_EQ(driver->shopShownAfterLevel, 4);
    EXPECT_EQ(driver->ball32State, static_cast<int>(game::BallState::Selected));
    EXPECT_EQ(driver->roomShownAfterLevel, 5);
    EXPECT_GT(driver->chestCoinsPaid, 0);
    // The balance must grow by exactly the sum of the opened prizes, with nothing paid twice or
    // lost.
    EXPECT_EQ(driver->coinsGained, driver->chestCoinsPaid);
    EXPECT_EQ(driver->bestPrizeIndexAfter, 1);
    EXPECT_EQ(driver->winStarsLit, driver->winStars);

    // Opened anew after the run, so these checks see what was really written to disk.
    auto store = eng::SqlitePrefsStore::Open(folder.Path() / "prefs.db");
    ASSERT_NE(store, nullptr);
    // The fallback of -1 tells a missing value from a stored 0.
    EXPECT_EQ(store->GetInt(game::ChestRoomData::KeyKeysAmount, -1), 0) << "the three keys were spent";
    // Indexes count from 0, so 4 stands for level 5, and the 3 below for level 4.
    EXPECT_EQ(store->GetInt(game::ChestRoomData::KeyLastKeyCollectLevelIndex, -1), 4);
    // Only the ball offered in this run is listed; the broken text from the start has left no
    // trace.
    EXPECT_EQ(store->GetString("LevelShopShownRareBalls", ""), "32");
    EXPECT_EQ(store->GetInt("LastInLevelShopShownLevel", -1), 3);
}

}  // namespace
