/*
 * Wires up the application before its first frame and takes it down again. Setup creates the
 * engine systems, the preferences store and the local SDK, connects input, haptics and level
 * outcomes, and then calls Run, which registers the scenes and hands the SDK and store to the
 * game. The owned objects live in one static holder, which the teardown callback reaches as well.
 * Run returns the name of the loader scene as the one to start with.
 */
#include "game/core/GameStartup.h"

#include <cstdlib>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/EngineSystems.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFiles.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/core/HubkitApp.h"
#include "game/core/Scenes.h"
#include "game/data/GameData.h"
#include "game/services/HapticService.h"
#include "game/ui/ColliderOverlay.h"
#include "game/core/LevelOutcome.h"
#include "sdk/LocalSdk.h"
#include "sdk/LocalSdkPresenter.h"
#include "sdk/SdlHapticsDevice.h"
#include "BuildPaths.h"

namespace game {

std::string GameStartup::Run(eng::Engine& engine, sdk::PublisherSdk& publisherSdk, eng::PrefsStore& store) {
    // The layer table has to be there before the resolver below looks names up in it. A table that
    // is already loaded is kept.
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
std::optional<int> g_requestedLevelIndex;

// Everything the application run owns, released in reverse order at teardown.
struct AppParts {
    std::unique_ptr<eng::EngineSystems> systems;
    std::unique_ptr<eng::SqlitePrefsStore> store;
    std::unique_ptr<sdk::LocalSdk> publisherSdk;
    std::unique_ptr<sdk::LocalSdkPresenter> presenter;
    std::unique_ptr<sdk::SdlHapticsDevice> haptics;
    eng::Subscription won, failed;
};
AppParts& Parts() {
    // Built on first use and shared by Setup and the teardown callback, which captures nothing.
    static AppParts parts;
    return parts;
}
}  // namespace

std::optional<int> GameStartup::RequestedLevelIndex() { return g_requestedLevelIndex; }
void GameStartup::SetRequestedLevelIndex(std::optional<int> index) { g_requestedLevelIndex = index; }

std::string GameStartup::Setup(eng::Engine& engine, eng::app::Application& application) {
    const eng::app::Options& options = application.GetOptions();
    AppParts& parts = Parts();
    // Must precede the Get() below, since the store and the SDK are both given the resulting
    // directory.
    if (!options.dataDir.empty()) eng::DataDir::Set(options.dataDir);
    const std::filesystem::path dataDir = eng::DataDir::Get();

    eng::EngineSystems::Settings settings;
    // Headless runs are silent unless an audio driver is named in the environment (the disk writer, say);
    // then the sound follows the frames.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // An empty variable counts as unset.
    settings.openAudioDevice = !options.headless || (driver && *driver);
    settings.audioFollowsGameTime = options.headless;
    settings.tweenSeed = static_cast<std::uint32_t>(application.Seed());
    parts.systems = std::make_unique<eng::EngineSystems>(engine, settings);
    parts.systems->AttachUi(application.Render());
    if (ColliderOverlay::RequestedByEnvironment()) ColliderOverlay::Attach(application.Render());
    // The sink holds a reference to the input object owned by the systems, so it must not be fed
    // after they are released.
    application.SetPointerSink([&input = parts.systems->Input()](const eng::input::PointerEvent& e) { input.Feed(e); });

    parts.store = eng::SqlitePrefsStore::Open(dataDir / "prefs.db");
    sdk::LocalSdkSettings sdkSettings;
    if (!options.remoteConfig.empty()) sdkSettings.remoteConfigFile = options.remoteConfig;
    // Nobody can watch an ad to its end headless: rewarded ads report success there.
    if (options.headless) sdkSettings.rewardedResult = true;
    parts.publisherSdk = std::make_unique<sdk::LocalSdk>(LASSODROP_CONTENT_DIR, dataDir, sdkSettings);
    // The presenter sits in front of the game's pointer sink: set the sink first.
    parts.presenter = sdk::AttachPresenter(*parts.publisherSdk, application);

    // Headless runs play no haptics.
    if (!options.headless) {
        parts.haptics = std::make_unique<sdk::SdlHapticsDevice>();
        // The service gets a bare pointer while the holder keeps ownership, so the pointer has to
        // be withdrawn before the device is freed.
        HapticService::SetDevice(parts.haptics.get());
    }

    // Requested levels count from 1 and the stored index from 0: level 3 becomes index 2. With no
    // request the stored index stays as it was.
    if (auto level = application.RequestedLevel()) SetRequestedLevelIndex(*level - 1);
    // Both outcome listeners refer to the application, so they must be dropped while it still
    // exists.
    parts.won = LevelOutcome::OnWon().Subscribe([&application](int level, int stars) {
        application.NotePlayedLevel(level);
        application.ReportLevelWon(level, stars);
    });
    parts.failed = LevelOutcome::OnFailed().Subscribe([&application](int level, int stage) {
        application.NotePlayedLevel(level);
        application.ReportLevelFailed(level, stage);
    });

    application.SetTeardown([](eng::Engine& e) {
        AppParts& p = Parts();
        // The listeners go first, so nothing that happens while the scenes are cleared is reported
        // as a level result.
        p.won.Reset();
        p.failed.Reset();
        // Scenes are emptied while the game data, SDK and engine systems still exist, since their
        // components may use them on the way out.
        e.ActiveScene().Clear();
        e.PersistentScene().Clear();
        GameData::DestroyInstance();
        HubkitApp::Shutdown();
        // The presenter was attached to the SDK and goes before it.
        p.presenter.reset();
        HapticService::SetDevice(nullptr);
        p.haptics.reset();
        p.systems.reset();
        // The SDK and the store were passed by reference to the game data, so they are released
        // only after it is destroyed.
        p.publisherSdk.reset();
        p.store.reset();
    });
    // Comes last because it needs the finished SDK and store.
    return Run(engine, *parts.publisherSdk, *parts.store);
}

}  // namespace game
