#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Entity;

// Position, rotation and scale of an entity relative to its parent, and the hierarchy links.
class Transform {
public:
    explicit Transform(Entity& owner) : _entity(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Entity& GetEntity() const { return *_entity; }

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    // Product of the scales up the chain (ignores skew).
    Vec3 LossyScale() const;
    // Sets local position and rotation in one go (one change notification).
    void SetLocalPose(Vec3 p, Quat q);
    void SetPose(Vec3 worldPos, Quat worldRot);

    Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
    Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
    void SetRight(Vec3 dir) { SetRotation(Quat::FromToRotation({1, 0, 0}, dir)); }
    void SetUp(Vec3 dir) { SetRotation(Quat::FromToRotation({0, 1, 0}, dir)); }
    void LookAlong(Vec3 dir, Vec3 up = {0, 1, 0}) { SetRotation(Quat::LookRotation(dir, up)); }
    // Turns by euler degrees about the object's own axes.
    void RotateLocal(Vec3 eulerDeg) { SetLocalRotation(_localRotation * Quat::Euler(eulerDeg)); }
    // Turns by euler degrees about the world axes.
    void RotateWorld(Vec3 eulerDeg) { SetRotation(Quat::Euler(eulerDeg) * Rotation()); }
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }
    // Direction with scale applied.
    Vec3 TransformVector(Vec3 local) const;
    Vec3 InverseTransformVector(Vec3 world) const;

    Transform* Parent() const;
    // Re-parents; with keepWorld the world placement stays, otherwise the local placement does.
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Entity*>& Children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // Finds a descendant by name or "A/B" path (direct children first).
    Transform* Find(std::string_view nameOrPath) const;
    Transform* Root();

    // Change stamps: raised when this transform or an ancestor moves, and when the scale changes.
    std::uint64_t PoseStamp() const { return _poseStamp; }
    std::uint64_t ScaleStamp() const { return _scaleStamp; }
    // Writes the pose back without raising the stamps (used by physics write-back).
    void SetWorldPoseSilently(Vec3 worldPos, Quat worldRot);
    // The same, given the parent's world rotation (a caller writing many siblings computes it once).
    void SetWorldPoseSilently(Vec3 worldPos, Quat worldRot, Quat parentRotation);
    // The newest stamp handed out to any transform: unchanged means nothing moved or scaled anywhere.
    static std::uint64_t LatestStamp();

private:
    friend class Entity;
    friend class Scene;
    void MarkPoseChanged();
    void MarkScaleChanged();

    Entity* _entity;
    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale{1, 1, 1};
    std::vector<Entity*> _children;
    std::uint64_t _poseStamp = 0;
    std::uint64_t _scaleStamp = 0;
};

}  // namespace eng
