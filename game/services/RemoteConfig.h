#pragma once
#include "sdk/HubkitGameConfig.h"

namespace sdk {
class PublisherSdk;
}

namespace game {

// The remote game configuration of the running SDK, read at the moment of use; the built-in
// defaults when no SDK is attached.
class RemoteConfig {
public:
    static const sdk::HubkitGameConfig& Get();
    static void Attach(const sdk::PublisherSdk* publisherSdk);
    // Tests and tools: a fixed configuration instead of the SDK's.
    static void Override(const sdk::HubkitGameConfig* config);
};

}  // namespace game
