#pragma once
#include <string>

#include "sdk/HubkitGameConfig.h"
#include "sdk/PublisherSdk.h"

namespace eng {
class Engine;
}

namespace game {

// Starts the publisher SDK once at application start-up and gives the game its instance.
// The SDK object itself is owned by the application (or a test); this only points at it.
class HubkitApp {
public:
    // Hands the SDK a configuration record that carries only the app key; everything else keeps its
    // construction value. The key is a public identifier injected by the build, never a secret.
    static void Init(sdk::PublisherSdk& publisherSdk, std::string appKey = DefaultAppKey());
    // Drives the SDK from the engine's frame loop (its timers and callbacks run on the main thread).
    static void AttachTo(eng::Engine& engine);
    // Forgets the SDK (its owner is going away).
    static void Shutdown();

    static bool HasSdk();
    // The running SDK; only valid after Init.
    static sdk::PublisherSdk& Sdk();
    // The SDK's remote configuration, or the built-in defaults when no SDK runs.
    static const sdk::HubkitGameConfig& GetGameConfig();
    // Whether privacy consent rules apply to the player (false without an SDK), and withdrawing the
    // consent given (nothing without an SDK).
    static bool IsConsentApplicable();
    static void RevokeConsent();

    static std::string DefaultAppKey();
};

}  // namespace game
