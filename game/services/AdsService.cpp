/*
 * Forwards ad requests to the publisher SDK after checking that one exists, keeping no state of
 * its own.
 */
#include "game/services/AdsService.h"

#include "game/services/HubkitApp.h"

namespace game {

void AdsService::ShowBanner() {
    if (HubkitApp::HasSdk()) HubkitApp::Sdk().ShowBanner();
}

void AdsService::HideBanner() {
    if (HubkitApp::HasSdk()) HubkitApp::Sdk().HideBanner();
}

void AdsService::ShowInterstitial(std::string_view placement, const std::function<void()>& continuation) {
    if (HubkitApp::HasSdk()) HubkitApp::Sdk().ShowInterstitial(placement);
    // Called without an SDK too, so the caller's flow goes on either way.
    if (continuation) continuation();
}

bool AdsService::IsRewardedAvailable(std::string_view placement) {
    return HubkitApp::HasSdk() && HubkitApp::Sdk().IsRewardedAvailable(placement);
}

void AdsService::ShowRewarded(std::string_view placement, std::function<void(bool)> onClosed) {
    // This check also covers a missing SDK, which is why Sdk() below needs no guard. On refusal
    // onClosed gets false before ShowRewarded returns.
    if (!IsRewardedAvailable(placement)) {
        if (onClosed) onClosed(false);
        return;
    }
    HubkitApp::Sdk().ShowRewarded(placement, std::move(onClosed));
}

}  // namespace game
