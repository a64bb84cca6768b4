/*
 * Picks the configuration anew on each call: an override wins over the attached SDK, which wins
 * over the defaults.
 */
#include "game/services/RemoteConfig.h"

#include "sdk/PublisherSdk.h"

namespace game {

namespace {
// Both pointers are borrowed; passing null to Attach or Override removes that source again.
const sdk::PublisherSdk* attached = nullptr;
const sdk::HubkitGameConfig* overridden = nullptr;
}  // namespace

const sdk::HubkitGameConfig& RemoteConfig::Get() {
    static const sdk::HubkitGameConfig defaults{};
    if (overridden) return *overridden;
    if (attached) return attached->GetGameConfig();
    return defaults;
}

void RemoteConfig::Attach(const sdk::PublisherSdk* publisherSdk) { attached = publisherSdk; }
void RemoteConfig::Override(const sdk::HubkitGameConfig* config) { overridden = config; }

}  // namespace game
