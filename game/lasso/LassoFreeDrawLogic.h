#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class HapticService;
class LassoDrawController;

// Holds the loop being drawn: resamples the finger's track at a fixed spacing, refuses short loops and
// closes the loop back to its start.
class LassoFreeDrawLogic {
public:
    static constexpr int minSegments = 10;
    static constexpr float CloseTolerance = 0.05f;

    LassoFreeDrawLogic(LassoDrawController& drawController, float minDistBetweenPoints, HapticService* haptic);

    void OnPointerDown(eng::Vec2 startPosition, eng::Vec2 touchPosition);
    void OnPointerDown(eng::Vec2 touchPosition);
    void OnPointerDrag(eng::Vec2 worldPoint);
    void OnPointerUp(eng::Vec2 worldPoint);
    const std::vector<eng::Vec2>& GetPath() const { return _path; }

    // Appends points at the fixed spacing from the last point towards w; the remainder waits.
    void ProcessPoint(eng::Vec2 w);

private:
    void TapHaptic();

    LassoDrawController* _drawController;
    float _minDistBetweenPoints;
    std::vector<eng::Vec2> _path;
    eng::Ref<HapticService> _instanceHapticService;
};

}  // namespace game
