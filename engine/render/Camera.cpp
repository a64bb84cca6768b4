/*
 * Converts points between world, camera and screen space and keeps the list of enabled cameras
 * from which the main one is picked. Both screen conversions scale by HalfHeightAt, so they undo
 * each other wherever that height is not zero. Cameras join the list when enabled and leave it
 * when disabled or destroyed, so its raw pointers don't outlive them.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/render/Screen.h"

namespace eng::gfx {
namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

float Camera::Aspect() const { return _aspect ? *_aspect : Screen::Aspect(); }

Vec2 Camera::PixelSize() const { return Screen::Size(); }

float Camera::HalfHeightAt(float depth) const {
    // A 60 degree view at depth 10 gives 10 * tan(30°), about 5.77; orthographic views ignore
    // depth.
    return orthographic ? orthographicSize : depth * std::tan(fieldOfView * 0.5f * Deg2Rad);
}

Vec3 Camera::WorldToCameraPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    return t.Rotation().Inverse() * (world - t.Position());
}

Vec3 Camera::CameraToWorldPoint(Vec3 cameraSpace) const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * cameraSpace;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 c = WorldToCameraPoint(world);
    Vec2 size = PixelSize();
    float halfH = HalfHeightAt(c.z);
    float halfW = halfH * Aspect();
    // At depth 0 a perspective view has no extent to divide by, so the screen's centre is
    // returned.
    if (halfH == 0) return {size.x * 0.5f, size.y * 0.5f, c.z};
    float ndcX = c.x / halfW, ndcY = c.y / halfH;
    return {(ndcX + 1) * 0.5f * size.x, (1 - ndcY) * 0.5f * size.y, c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    Vec2 size = PixelSize();
    float ndcX = s.x / size.x * 2 - 1;
    // Screen y runs down and camera y up: the top row, 0, becomes 1.
    float ndcY = 1 - s.y / size.y * 2;
    float halfH = HalfHeightAt(s.z);
    return CameraToWorldPoint({ndcX * halfH * Aspect(), ndcY * halfH, s.z});
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 nearPoint = ScreenToWorldPoint(Vec3{screen, nearClip});
    if (orthographic) return {nearPoint, GetTransform().Forward().Normalized()};
    Vec3 origin = GetTransform().Position();
    return {origin, (nearPoint - origin).Normalized()};
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->GetEntity().CompareTag("MainCamera")) return c;
        // The list is in order of enabling, so the fallback is the active camera enabled earliest.
        if (!first) first = c;
    }
    return first;
}

const std::vector<Camera*>& Camera::All() { return Registry(); }

void Camera::OnEnable() {
    if (_registered) return;
    Registry().push_back(this);
    _registered = true;
}

void Camera::OnDisable() { Unregister(); }

Camera::~Camera() { Unregister(); }

void Camera::Unregister() {
    if (!_registered) return;
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    _registered = false;
}

}  // namespace eng::gfx
