/*
 * Keeps one process-wide pointer to the publisher SDK, which the static calls and the per-frame
 * pump share. Init sets it and Shutdown clears it; the pump tests it on each frame, so AttachTo
 * may run before Init.
 */
#include "game/services/HubkitApp.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "sdk/HubkitConfig.h"

namespace game {
namespace {
sdk::PublisherSdk* g_sdk = nullptr;

class SdkPump final : public eng::EngineSystem {
public:
    int Order() const override { return -100; }
    void BeginFrame(float unscaledDt) override {
        if (g_sdk) g_sdk->Update(unscaledDt);
    }
};
SdkPump g_pump;
}  // namespace

void HubkitApp::AttachTo(eng::Engine& engine) { engine.AddSystem(g_pump); }

void HubkitApp::Init(sdk::PublisherSdk& publisherSdk, std::string appKey) {
    // Set before the SDK's own Init, so code reached from that call already finds HasSdk true.
    g_sdk = &publisherSdk;
    sdk::HubkitConfig config;
    config.appKey = std::move(appKey);
    publisherSdk.Init(config);
}

// Neither stops nor frees the SDK object; call it before the owner destroys that object, or the
// pump would use a dangling pointer.
void HubkitApp::Shutdown() { g_sdk = nullptr; }

bool HubkitApp::HasSdk() { return g_sdk != nullptr; }

bool HubkitApp::IsConsentApplicable() { return g_sdk && g_sdk->IsConsentApplicable(); }

void HubkitApp::RevokeConsent() {
    if (g_sdk) g_sdk->RevokeConsent();
}

sdk::PublisherSdk& HubkitApp::Sdk() {
    if (!g_sdk) throw std::logic_error("The publisher SDK has not been started");
    return *g_sdk;
}

const sdk::HubkitGameConfig& HubkitApp::GetGameConfig() {
    // Static, so the returned reference stays valid after the call.
    static const sdk::HubkitGameConfig defaults;
    return g_sdk ? g_sdk->GetGameConfig() : defaults;
}

std::string HubkitApp::DefaultAppKey() {
#ifdef LASSODROP_APP_KEY
    return LASSODROP_APP_KEY;
#else
    return {};
#endif
}

}  // namespace game
