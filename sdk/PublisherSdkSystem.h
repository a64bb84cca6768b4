#pragma once
#include "engine/core/EngineSystem.h"

namespace sdk {

class PublisherSdk;

// Advances a publisher SDK by the real frame time at the start of every frame (paused or not), before
// input is handled: presses on its overlays since the last frame take effect in this one.
class PublisherSdkSystem final : public eng::EngineSystem {
public:
    explicit PublisherSdkSystem(PublisherSdk& publisherSdk) : _sdk(publisherSdk) {}

    int Order() const override { return -200; }
    void BeginFrame(float unscaledDt) override;

private:
    PublisherSdk& _sdk;
};

}  // namespace sdk
