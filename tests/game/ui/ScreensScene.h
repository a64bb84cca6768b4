#pragma once
// The game scene on real levels with the screens: ad placements asked for, reloads, analytics reports
// and the pointer routed as the window does it.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "game/services/AnalyticsService.h"
#include "game/ui/UIManager.h"
#include "tests/game/levels/LevelPlayScene.h"

namespace game::test {

// Writes down restarts and skips.
struct ReportLog : AnalyticsServiceAdapter {
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
    void TrackLevelRestart(int n) override { lines->push_back("restart " + std::to_string(n)); }
    void TrackLevelSkip(int n) override { lines->push_back("skip " + std::to_string(n)); }
};

class ScreensScene : public LevelPlayScene {
protected:
    ScreensScene() {
        auto log = std::make_unique<ReportLog>();
        reports = log->lines;
        std::vector<std::unique_ptr<IAnalyticsService>> sinks;
        sinks.push_back(std::move(log));
        AnalyticsService::Shutdown();
        AnalyticsService::InitializeWith(std::move(sinks));
    }

    UIManager& Ui() { return *Manager().GetUiManager(); }
    int Calls(const std::string& name, const std::string& placement) {
        int n = 0;
        for (const auto& call : sdk.GetCalls())
            if (call.name == name && call.args == std::vector<std::string>{placement}) ++n;
        return n;
    }
    int Interstitials(const std::string& placement) { return Calls("ShowInterstitial", placement); }
    // Runs until the scene has been reloaded with a new game manager.
    bool Reloaded(std::uint64_t before) {
        return RunUntil(
            [&] {
                GameManager* now = GameManager::Instance();
                return now && now->InstanceId() != before && now->Started();
            },
            240);
    }
    // Loses the stage in play: no lines left and every ball gone.
    void LoseStage() {
        Session().SetLevelLinesCount(0);
        std::vector<SmallBall*> balls;
        for (const auto& ball : Manager().GetBallsManager()->GetActiveBalls())
            if (ball) balls.push_back(ball.Get());
        for (SmallBall* ball : balls) Manager().GetBallsManager()->DestroyBall(*ball);
        engine.Advance(1);
    }
    // A press and release at the centre of a UI element, through the pointer input.
    void Tap(const eng::ui::RectTransform& rect) {
        const eng::Vec2 at = rect.ScreenRect().Center();
        systems.Input().Feed({eng::input::PointerEvent::Phase::Down, 0, at});
        engine.Advance(1);
        systems.Input().Feed({eng::input::PointerEvent::Phase::Up, 0, at});
        engine.Advance(1);
    }

    std::shared_ptr<std::vector<std::string>> reports;
};

}  // namespace game::test
