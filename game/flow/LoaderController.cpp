/*
 * Carries out start-up as one routine begun by Start: it waits for SDK progress, hands over the
 * ball styles, creates the player data, initializes analytics and then loads the game scene.
 * Progress reaches the screen through SetFill, which keeps the stored fill, the label and the cup
 * in step. The requested level and the check interval are file-level state, so they can be set
 * before a loader exists and outlast it.
 */
#include "game/flow/LoaderController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "game/services/HubkitApp.h"
#include "game/session/Scenes.h"
#include "game/data/GameData.h"
#include "game/services/AnalyticsService.h"

namespace game {

namespace {
std::optional<int> g_requestedLevelIndex;
LoaderController* g_loader = nullptr;
float g_checkInterval = LoaderController::PublisherKitCheckInterval;
}  // namespace

std::optional<int> LoaderController::RequestedLevelIndex() { return g_requestedLevelIndex; }
void LoaderController::SetRequestedLevelIndex(std::optional<int> index) { g_requestedLevelIndex = index; }

LoaderController* LoaderController::Instance() { return g_loader; }
float LoaderController::CheckInterval() { return g_checkInterval; }
// Negative values become 0, which makes LoadRoutine skip its first wait.
void LoaderController::SetCheckInterval(float seconds) { g_checkInterval = std::max(0.f, seconds); }

void LoaderController::OnCreate() {
    g_loader = this;
    eng::Time::SetTargetFrameRate(60);
}

void LoaderController::OnDestroy() {
    // Clears the pointer only if it is still its own, so a loader registered later stays
    // reachable.
    if (g_loader == this) g_loader = nullptr;
}

std::string LoaderController::EvalPercentText(float shownFill) {
    // Rounds down: a fill of 0.456 shows as 45%.
    return std::to_string(static_cast<int>(std::floor(shownFill * 100.f))) + "%";
}

void LoaderController::SetFill(float fill) {
    _fillAmount = fill;
    _percentText = EvalPercentText(fill);
    if (auto* cup = loaderCup.Get()) cup->params.SetFloat(FillAmountName, fill);
    if (auto* text = percentText.Get()) text->SetText(_percentText);
}

void LoaderController::Start() {
    SetFill(0);
    StartRoutine(LoadRoutine());
}

eng::Routine LoaderController::LoadRoutine() {
    if (g_checkInterval > 0) co_await eng::wait::Seconds(g_checkInterval);
    // Taken after the first wait, so the check interval does not count towards MaxSdkWait.
    const float startedAt = eng::Time::RealTime();
    // Without an SDK the progress reads as complete and the loop below is skipped.
    auto progress = [] { return HubkitApp::HasSdk() ? HubkitApp::Sdk().GetInitProgress() : 1.f; };
    while (progress() < 1.f) {
        if (eng::Time::RealTime() - startedAt > MaxSdkWait) {
            eng::Log::Error("PublisherKit did not initialize in time. Going on with the built-in configuration");
            break;
        }
        // Waiting fills at most 0.7 of the cup; the jump to 1 comes once the game scene load is
        // requested.
        SetFill(progress() * LoadRatio);
        co_await eng::wait::NextFrame();
    }
    // The ball looks first: the player data builds the ball collection from their catalogue.
    if (BallsMaterialManager* looks = ballsMaterialManager.Get()) {
        looks->Init();
        // Climbs to the topmost ancestor so that the whole hierarchy survives the scene change.
        eng::Entity* root = &looks->GetEntity();
        while (root->Parent()) root = root->Parent();
        eng::Engine::Get().DontDestroyOnLoad(*root);
        GameData::SetBallStyles(looks->GetSmallBallStyles());
    }
    GameData& data = GameData::ForceCreateInstance();
    if (auto level = RequestedLevelIndex()) data.SetCurrentLevelIndex(*level);
    eng::Log::Info("PublisherKit initialized");
    AnalyticsService::Initialize();
    auto load = eng::Engine::Get().LoadSceneAsync(std::string(Scenes::GAME));
    // Holds back the scene switch until the fill has been set to 1.
    load->allowActivation = false;
    SetFill(1.f);
    load->allowActivation = true;
}

}  // namespace game
