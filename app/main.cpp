#include <memory>

#include "app/DemoScene.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/prefs/DataDir.h"
#include "sdk/LocalSdk.h"
#include "sdk/LocalSdkPresenter.h"
#include "sdk/PublisherSdkSystem.h"

int main(int argc, char** argv) {
    // The local publisher SDK with its banner on top of the demo; LASSODROP_DEBUG_ADS=1 adds the ad keys.
    std::unique_ptr<sdk::LocalSdk> localSdk;
    std::unique_ptr<sdk::PublisherSdkSystem> sdkSystem;
    std::unique_ptr<sdk::LocalSdkPresenter> presenter;
    return eng::app::Application::Main(argc, argv, [&](eng::Engine& engine, eng::app::Application& app) {
        std::string scene = demo::SetupDemo(engine, app);
        const auto& options = app.GetOptions();
        sdk::LocalSdkSettings settings;
        if (!options.remoteConfig.empty()) settings.remoteConfigFile = options.remoteConfig;
        std::filesystem::path dataDir = options.dataDir.empty() ? eng::DataDir::Get() : std::filesystem::path(options.dataDir);
        localSdk = std::make_unique<sdk::LocalSdk>(LASSODROP_CONTENT_DIR, dataDir, settings);
        localSdk->Init({});
        localSdk->ShowBanner();
        sdkSystem = std::make_unique<sdk::PublisherSdkSystem>(*localSdk);
        engine.AddSystem(*sdkSystem);
        presenter = sdk::AttachPresenter(*localSdk, app);
        app.SetTeardown([&](eng::Engine& e) { e.RemoveSystem(*sdkSystem); });
        return scene;
    });
}
