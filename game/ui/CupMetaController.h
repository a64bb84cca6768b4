#pragma once

namespace game {

// Told by the cup filling display when its filling animation ends.
class CupMetaController {
public:
    virtual ~CupMetaController() = default;
    virtual void OnCupPartialFillCompleted() = 0;
    virtual void OnCupFullFillCompleted() = 0;
};

}  // namespace game
