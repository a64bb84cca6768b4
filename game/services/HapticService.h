#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace sdk {
class HapticsDevice;
}

namespace game {

// Haptic requests of an attempt. This piece records each request by name and plays the phone preset of the
// requests the lasso and the balls make; cooldowns, the settings switch and the other variants come with
// the haptics.
class HapticService : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    void Initialize(sdk::HapticsDevice* device = nullptr) {
        _initialized = true;
        _device = device;
    }
    bool IsInitialized() const { return _initialized; }

    void MakeLight();
    void MakeRemoveBall();
    void MakeShootBall();
    void MakeTeleport();
    void MakeFan();
    // The lasso's burst: a light impact 0.5 s later.
    void MakeBallsBurst();
    const std::vector<std::string>& GetRequests() const { return _requests; }

    // The game manager's service (none without a game manager).
    static HapticService* Obtain();

private:
    eng::Routine BallsBurstWait();
    bool _initialized = false;
    sdk::HapticsDevice* _device = nullptr;
    std::vector<std::string> _requests;
};

}  // namespace game
