#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class Transform;
}

namespace game {

class HapticService;

// The gates' label pulse and hide, their label placement towards the camera, and one light haptic for
// all gates at most every 0.23 s of game time.
class MathObjectsUtil {
public:
    static constexpr float ScaleTarget = 1.25f;
    static constexpr float VibrateMinInterval = 0.23f;

    static eng::tw::Tween RestartLabelScale(const eng::tw::Tween& previous, eng::Transform& label);
    static eng::tw::Tween RestartLabelScale(const eng::tw::Tween& previous, eng::Transform& label, float startScale);
    static eng::tw::Tween HideLabel(eng::tw::Tween previous, eng::Transform& label);
    // The light pulse on the haptic service (none: the interval still counts).
    static void Vibrate(HapticService* haptic);

    // Keeps the label on the line from the panel's creation-time position to the camera, at its distance.
    static void PlaceLabel(eng::Transform& label, eng::Vec3 panelPosition, eng::Vec3 cameraStartPosition,
                           const eng::Transform* camera);

private:
    static eng::tw::Tween RestartLabelScale(const eng::tw::Tween& previous, eng::Transform& label, float startScale,
                                            float targetScale);
    static float _lastVibratedTime;
};

}  // namespace game
