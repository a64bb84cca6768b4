/*
 * Passes the unscaled frame time on, so callbacks due in Update run inside BeginFrame.
 */
#include "sdk/PublisherSdkSystem.h"

#include "sdk/PublisherSdk.h"

namespace sdk {

void PublisherSdkSystem::BeginFrame(float unscaledDt) {
    _sdk.Update(unscaledDt);
}

}  // namespace sdk
