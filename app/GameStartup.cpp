#include "app/GameStartup.h"

#include "app/GameCommandLine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/app/EngineSystems.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/FrameFlushBatch.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/balls/BallsManager.h"
#include "game/flow/GameManager.h"
#include "game/services/HubkitApp.h"
#include "game/session/Scenes.h"
#include "game/session/SessionData.h"
#include "game/data/GameData.h"
#include "game/flow/LoaderController.h"
#include "game/services/AnalyticsService.h"
#include "game/services/HapticService.h"
#include "game/ui/ColliderOverlay.h"
#include "game/session/LevelOutcome.h"
#include "sdk/LocalSdk.h"
#include "sdk/LocalSdkPresenter.h"
#include "sdk/SdlHapticsDevice.h"
#include "engine/content/ContentDir.h"

namespace game {

std::string GameStartup::Run(eng::Engine& engine, sdk::PublisherSdk& publisherSdk, eng::PrefsStore& store) {
    if (!eng::phys::Layers::Loaded()) eng::phys::Layers::LoadDefault();
    eng::Resources::SetLayerResolver([](std::string_view name) { return eng::phys::Layers::NameToLayer(name); });
    eng::SceneFiles::Register(engine, std::string(Scenes::LOADER));
    eng::SceneFiles::Register(engine, std::string(Scenes::GAME));
    HubkitApp::Init(publisherSdk);
    HubkitApp::AttachTo(engine);
    GameData::Configure(store, publisherSdk, {});
    return std::string(Scenes::LOADER);
}

namespace {
std::optional<float> SecondsFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(value) || value < 0 || value > 60) {
        eng::Log::Error(std::string(name) + " is not a number of seconds from 0 to 60: \"" + text + "\", ignored");
        return std::nullopt;
    }
    return value;
}

// Prints once the game scene's first frame is drawn (after the render system), then ends the run.
class StartupProbe final : public eng::EngineSystem {
public:
    explicit StartupProbe(eng::Engine& engine) : _engine(engine) {}
    int Order() const override { return 100000; }
    void Render() override {
        if (_done || _engine.ActiveScene().Name() != Scenes::GAME) return;
        _done = true;
        std::printf("first game frame\n");
        std::fflush(stdout);
        _engine.RequestQuit();
    }
    static bool Requested() {
        const char* v = std::getenv("LASSODROP_STARTUP_PROBE");
        return v && std::string_view(v) == "1";
    }

private:
    eng::Engine& _engine;
    bool _done = false;
};

// In a window the sound device (a good part of start-up) opens on the frame after the game scene's first
// frame is drawn, or after a few seconds in any case: the first playable frame does not wait for it.
class AudioDeviceOpener final : public eng::EngineSystem {
public:
    AudioDeviceOpener(eng::Engine& engine, eng::audio::AudioSystem& audio) : _engine(engine), _audio(audio) {}
    int Order() const override { return 100000; }
    void BeginFrame(float) override {
        if (_open || (!_gameDrawn && ++_frames < MaxFrames)) return;
        _open = true;
        _audio.OpenDevice();
    }
    void Render() override { _gameDrawn = _gameDrawn || _engine.ActiveScene().Name() == Scenes::GAME; }

private:
    static constexpr int MaxFrames = 300;
    eng::Engine& _engine;
    eng::audio::AudioSystem& _audio;
    bool _gameDrawn = false, _open = false;
    int _frames = 0;
};

// Everything the application run owns, released in reverse order at teardown.
struct AppParts {
    std::unique_ptr<eng::EngineSystems> systems;
    std::unique_ptr<eng::SqlitePrefsStore> store;
    std::unique_ptr<sdk::LocalSdk> publisherSdk;
    std::unique_ptr<sdk::LocalSdkPresenter> presenter;
    std::unique_ptr<sdk::SdlHapticsDevice> haptics;
    std::unique_ptr<StartupProbe> probe;
    std::unique_ptr<AudioDeviceOpener> audioOpener;
    std::unique_ptr<eng::FrameFlushBatch> flushBatch;
    eng::Subscription won, failed;
};
AppParts& Parts() {
    static AppParts parts;
    return parts;
}

// Debugging aid: with LASSODROP_DUMP_BODIES=FILE, the last frame's bodies (entity name, position,
// rotation and velocity as exact hexadecimal floats, in scene order) are written to FILE, so two
// builds can be compared bit for bit on the same replay.
void DumpBodies(FILE* out, const eng::Entity& entity) {
    std::vector<eng::phys::Body*> bodies;
    entity.GetComponents(bodies);
    for (const eng::phys::Body* body : bodies) {
        const eng::Vec2 p = body->Position(), v = body->Velocity();
        std::fprintf(out, "%s %a %a %a %a %a\n", entity.Name().c_str(), p.x, p.y, body->Rotation(), v.x, v.y);
    }
    for (const eng::Entity* child : entity.GetTransform().Children()) DumpBodies(out, *child);
}
void DumpBodiesIfAsked(eng::Scene& scene) {
    const char* path = std::getenv("LASSODROP_DUMP_BODIES");
    if (!path || !*path) return;
    FILE* out = std::fopen(path, "w");
    if (!out) return;
    for (const eng::Entity* root : scene.Roots()) DumpBodies(out, *root);
    std::fclose(out);
}
}  // namespace

StartupSettings StartupSettings::FromEnvironment() {
    StartupSettings s;
    if (auto v = SecondsFromEnvironment("LASSODROP_LOADER_WAIT")) s.loaderCheckInterval = *v;
    if (auto v = SecondsFromEnvironment("LASSODROP_SDK_INIT_SECONDS")) s.sdkInitSeconds = *v;
    return s;
}


std::string GameStartup::Setup(eng::Engine& engine, eng::app::Application& application) {
    return Setup(engine, application, GameOptions{});
}

std::string GameStartup::Setup(eng::Engine& engine, eng::app::Application& application, const GameOptions& game) {
    const eng::app::Options& options = application.GetOptions();
    AppParts& parts = Parts();
    eng::DataDir::SetFolderName(DataFolderName);
    if (!options.dataDir.empty()) eng::DataDir::Set(options.dataDir);
    const std::filesystem::path dataDir = eng::DataDir::Get();

    eng::EngineSystems::Settings settings;
    // Headless runs are silent unless an audio driver is named in the environment (the disk writer, say).
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    settings.openAudioDevice = options.headless && driver && *driver;
    settings.tweenSeed = static_cast<std::uint32_t>(application.Seed());
    parts.systems = std::make_unique<eng::EngineSystems>(engine, settings);
    if (!options.headless) {
        parts.audioOpener = std::make_unique<AudioDeviceOpener>(engine, parts.systems->Audio());
        engine.AddSystem(*parts.audioOpener);
    }
    parts.systems->AttachUi(application.Render());
    if (ColliderOverlay::RequestedByEnvironment()) ColliderOverlay::Attach(application.Render());
    application.SetPointerSink([&input = parts.systems->Input()](const eng::input::PointerEvent& e) { input.Feed(e); });

    parts.store = eng::SqlitePrefsStore::Open(dataDir / "prefs.db");
    parts.flushBatch = std::make_unique<eng::FrameFlushBatch>(*parts.store);
    engine.AddSystem(*parts.flushBatch);
    const StartupSettings startup = StartupSettings::FromEnvironment();
    LoaderController::SetCheckInterval(startup.loaderCheckInterval);
    sdk::LocalSdkSettings sdkSettings;
    sdkSettings.initSeconds = startup.sdkInitSeconds;
    if (!game.remoteConfig.empty()) sdkSettings.remoteConfigFile = game.remoteConfig;
    // LASSODROP_CONSENT_RULES=1 plays as a player where privacy consent rules apply.
    if (const char* rules = std::getenv("LASSODROP_CONSENT_RULES")) sdkSettings.consentRulesApply = std::string(rules) == "1";
    // Nobody can watch an ad to its end headless: rewarded ads report success there.
    if (options.headless) sdkSettings.rewardedResult = true;
    parts.publisherSdk = std::make_unique<sdk::LocalSdk>(eng::ContentDir::Get(), dataDir, sdkSettings);
    // The presenter sits in front of the game's pointer sink: set the sink first.
    parts.presenter = sdk::AttachPresenter(*parts.publisherSdk, application);

    // Headless runs play no haptics.
    if (!options.headless) {
        parts.haptics = std::make_unique<sdk::SdlHapticsDevice>();
        HapticService::SetDevice(parts.haptics.get());
    }

    if (StartupProbe::Requested()) {
        parts.probe = std::make_unique<StartupProbe>(engine);
        engine.AddSystem(*parts.probe);
    }
    // A replay plays the level it was recorded on; a recording notes the level played.
    std::optional<int> level = game.level;
    if (!level && application.Replay()) level = application.Replay()->level;
    LoaderController::SetRequestedLevelIndex(level ? std::optional<int>(*level - 1) : std::nullopt);
    application.Recording().level = level.value_or(1);
    parts.won = LevelOutcome::OnWon().Subscribe([&application](int played, int stars) {
        application.Recording().level = played;
        application.ReportResult(eng::app::Application::ExitWon,
                                 "level " + std::to_string(played) + " won, stars " + std::to_string(stars));
    });
    parts.failed = LevelOutcome::OnFailed().Subscribe([&application](int played, int stage) {
        application.Recording().level = played;
        application.ReportResult(eng::app::Application::ExitFailed,
                                 "level " + std::to_string(played) + " failed at stage " + std::to_string(stage));
    });

    // The state hash of replays covers the balls in play and the phase along with the physics.
    application.SetStateProbe([] {
        const GameManager* manager = GameManager::Instance();
        if (!manager || !manager->Started()) return std::uint64_t{0};
        const SessionData& session = manager->GetSessionData();
        const BallsManager* balls = manager->GetBallsManager();
        const auto ballCount = static_cast<std::uint64_t>(balls ? balls->GetActiveBallsAmount() : 0);
        const bool lasso = session.GetGameState() == GameState::LassoPhase;
        const auto phase = lasso ? static_cast<std::uint64_t>(session.GetLassoPhaseState())
                                 : 0x100 + static_cast<std::uint64_t>(session.GetBorderPhaseState());
        return (ballCount << 16) ^ phase;
    });

    application.SetTeardown([](eng::Engine& e) {
        AppParts& p = Parts();
        p.won.Reset();
        p.failed.Reset();
        DumpBodiesIfAsked(e.ActiveScene());
        e.ActiveScene().Clear();
        e.PersistentScene().Clear();
        GameData::DestroyInstance();
        AnalyticsService::Shutdown();  // the next start-up in this process initialises it again
        HubkitApp::Shutdown();
        p.presenter.reset();
        HapticService::SetDevice(nullptr);
        p.haptics.reset();
        if (p.probe) e.RemoveSystem(*p.probe);
        p.probe.reset();
        if (p.audioOpener) e.RemoveSystem(*p.audioOpener);
        p.audioOpener.reset();
        if (p.flushBatch) e.RemoveSystem(*p.flushBatch);
        p.flushBatch.reset();
        p.systems.reset();
        p.publisherSdk.reset();
        p.store.reset();
    });
    return Run(engine, *parts.publisherSdk, *parts.store);
}

}  // namespace game
