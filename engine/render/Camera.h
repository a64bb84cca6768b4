#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::gfx {

struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 At(float distance) const { return origin + direction * distance; }
};

// Looks along its transform's forward (+z); x right, y up. Screen points are pixels from the top-left
// (y down) with z = the depth in front of the camera, e.g. -camera z for the play plane of a camera
// at (x, y, -d) looking along +z.
class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60;       // vertical, degrees (perspective)
    float orthographicSize = 5;   // half the visible height in world units (orthographic)
    float nearClip = 0.3f;
    float farClip = 1000;
    Color backgroundColor{0.11f, 0.13f, 0.2f, 1};

    template <class B>
    static void Describe(B& b) {
        b.Field("orthographic", &Camera::orthographic)
            .Field("fieldOfView", &Camera::fieldOfView)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("nearClip", &Camera::nearClip)
            .Field("farClip", &Camera::farClip)
            .Field("backgroundColor", &Camera::backgroundColor);
    }

    // Width / height of the screen unless set.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect.reset(); }
    Vec2 PixelSize() const;

    // Half the visible height at a depth in front of the camera.
    float HalfHeightAt(float depth) const;

    // Camera space: x right, y up, z depth.
    Vec3 WorldToCameraPoint(Vec3 world) const;
    Vec3 CameraToWorldPoint(Vec3 cameraSpace) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screenAndDepth) const;
    Vec3 ScreenToWorldPoint(Vec2 screen, float depth) const { return ScreenToWorldPoint(Vec3{screen, depth}); }
    // Through the screen point: from the camera (perspective) or from its near plane (orthographic).
    Ray ScreenPointToRay(Vec2 screen) const;

    // The camera tagged "MainCamera", else the first enabled one; nullptr if there is none.
    static Camera* Main();
    static const std::vector<Camera*>& All();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    void Unregister();
    std::optional<float> _aspect;
    bool _registered = false;
};

}  // namespace eng::gfx
