/*
 * Stores placement relative to the parent and works out world values by walking up the chain on
 * each call, with no cache. World setters convert to local space and end in the local ones. Those
 * stamp this transform and its whole subtree from one global counter, so a reader detects movement
 * by comparing stamps. Code that writes the fields directly must raise the stamps itself.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {
// Shared by all transforms, so a later change anywhere has a higher number. The first stamp is 1;
// 0 means never changed.
std::uint64_t g_latestStamp = 0;
std::uint64_t NextStamp() { return ++g_latestStamp; }
}  // namespace

std::uint64_t Transform::LatestStamp() { return g_latestStamp; }

// Descendants are stamped too, as their world pose depends on this one. Each gets its own number:
// 7 here, then 8 and 9 for two children.
void Transform::MarkPoseChanged() {
    _poseStamp = NextStamp();
    for (Entity* c : _children) c->_transform.MarkPoseChanged();
}

// Scaling a parent also shifts its children's world positions, so the pose stamp rises together
// with the scale stamp.
void Transform::MarkScaleChanged() {
    _scaleStamp = NextStamp();
    _poseStamp = _scaleStamp;
    for (Entity* c : _children) c->_transform.MarkScaleChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    MarkPoseChanged();
}

void Transform::SetLocalRotation(Quat q) {
    _localRotation = q.Normalized();
    MarkPoseChanged();
}

void Transform::SetLocalScale(Vec3 s) {
    // An unchanged scale raises no stamp, while the position and rotation setters stamp even for
    // an equal value.
    if (s == _localScale) return;
    _localScale = s;
    MarkScaleChanged();
}

void Transform::SetLocalPose(Vec3 p, Quat q) {
    _localPosition = p;
    _localRotation = q.Normalized();
    MarkPoseChanged();
}

Transform* Transform::Parent() const { return _entity->_parent ? &_entity->_parent->_transform : nullptr; }

Vec3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

Quat Transform::Rotation() const {
    const Transform* p = Parent();
    // The parent's rotation stands on the left because it applies after the local one.
    return p ? p->Rotation() * _localRotation : _localRotation;
}

Vec3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? Scale(p->LossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    const Transform* p = Parent();
    SetLocalRotation(p ? p->Rotation().Inverse() * world : world);
}

void Transform::SetPose(Vec3 worldPos, Quat worldRot) {
    const Transform* p = Parent();
    if (p)
        SetLocalPose(p->InverseTransformPoint(worldPos), p->Rotation().Inverse() * worldRot);
    else
        SetLocalPose(worldPos, worldRot);
}

void Transform::SetWorldPoseSilently(Vec3 worldPos, Quat worldRot) {
    const Transform* p = Parent();
    SetWorldPoseSilently(worldPos, worldRot, p ? p->Rotation() : Quat::Identity());
}

// This transform's own stamps stay as they were, so their readers see no change. parentRotation
// must match the current parent and is ignored for a root.
void Transform::SetWorldPoseSilently(Vec3 worldPos, Quat worldRot, Quat parentRotation) {
    if (const Transform* p = Parent()) {
        _localPosition = p->InverseTransformPoint(worldPos);
        _localRotation = (parentRotation.Inverse() * worldRot).Normalized();
    } else {
        _localPosition = worldPos;
        _localRotation = worldRot.Normalized();
    }
    // Children still move with us.
    for (Entity* c : _children) c->_transform.MarkPoseChanged();
}

// Scales, rotates, then moves, and hands the result up the chain. With scale 2, no rotation and
// position x = 5, local x = 1 becomes 7.
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = _localRotation * Scale(_localScale, local) + _localPosition;
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost ancestor first: (7 - 5) / 2 gives 1 again.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* parent = Parent();
    Vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    p = _localRotation.Inverse() * (p - _localPosition);
    // An axis scaled to zero has no inverse; 0 keeps infinities and NaN from a zero division out
    // of stored positions.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {safeDiv(p.x, _localScale.x), safeDiv(p.y, _localScale.y), safeDiv(p.z, _localScale.z)};
}

// Like TransformPoint but without the positions, so moving an object does not alter the result.
Vec3 Transform::TransformVector(Vec3 local) const {
    Vec3 v = _localRotation * Scale(_localScale, local);
    const Transform* parent = Parent();
    return parent ? parent->TransformVector(v) : v;
}

Vec3 Transform::InverseTransformVector(Vec3 world) const {
    const Transform* parent = Parent();
    Vec3 v = parent ? parent->InverseTransformVector(world) : world;
    v = _localRotation.Inverse() * v;
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {safeDiv(v.x, _localScale.x), safeDiv(v.y, _localScale.y), safeDiv(v.z, _localScale.z)};
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    Entity* newParent = parent ? &parent->GetEntity() : nullptr;
    if (newParent == _entity->_parent) return;
    // IsChildOf is true for the transform itself, so self-parenting is refused here too.
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before the relink, because all three depend on the old chain.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    _entity->SetParentEntity(newParent);
    if (keepWorld) {
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
        // World scale 4 under a new parent of scale 2 becomes local scale 2.
        _localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        SetPose(worldPos, worldRot);
    }
    // Needed in both modes: _localScale was written directly, or the world placement changed with
    // the parent.
    MarkScaleChanged();
    for (auto& c : _entity->_components)
        if (!c->_removed) c->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return &_children[static_cast<std::size_t>(index)]->_transform;
}

int Transform::GetSiblingIndex() const {
    const auto& list = _entity->_parent ? _entity->_parent->_transform._children : _entity->_scene->_roots;
    auto it = std::find(list.begin(), list.end(), _entity);
    // An entity missing from its list reports 0, the same as the first sibling.
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = _entity->_parent ? _entity->_parent->_transform._children : _entity->_scene->_roots;
    auto it = std::find(list.begin(), list.end(), _entity);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so the index counts the other siblings only. Moving A to 1 in A, B,
    // C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, _entity);
}

// Any index beyond the end is clamped to it, so a huge one means last.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &ancestor) return true;
    return false;
}

// Each path part is matched against direct children of the previous match. An empty path returns
// this transform; a part without a match ends the search with null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // "Name[i]" picks the i-th child with that name.
        int wanted = 0;
        if (!part.empty() && part.back() == ']') {
            auto open = part.rfind('[');
            if (open != std::string_view::npos) {
                // For "Leg[1]" the bracket is at 3, so one character from position 4 is read. Text
                // that is not a number counts as 0.
                wanted = std::atoi(std::string(part.substr(open + 1, part.size() - open - 2)).c_str());
                part = part.substr(0, open);
            }
        }
        const Transform* next = nullptr;
        int seen = 0;
        for (Entity* c : cur->_children) {
            if (c->Name() == part && !c->PendingDestroy()) {
                // Counts only matches not pending destruction, so indices shift down once an
                // earlier namesake is destroyed.
                if (seen++ == wanted) {
                    next = &c->_transform;
                    break;
                }
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->Parent()) t = t->Parent();
    return t;
}

}  // namespace eng
