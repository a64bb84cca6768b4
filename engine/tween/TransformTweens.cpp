/*
 * Factory functions that bind a transform to a tweener and launch it. Moves and scales use a
 * ValueTweener over Read and Write, rotations a RotationTweener with a getter and setter pair,
 * shakes and punches a ShakeTweener with offsets made beforehand, and paths a PathTweener. The
 * tweeners work on the transform by pointer or reference and do not own it. Each launch therefore
 * passes the transform's entity, which ties the tween to the entity's lifetime.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/RotationTweener.h"
#include "engine/tween/ShakeTweener.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTweens.h"

namespace eng::tw {
namespace {

// Selects the vector that Read and Write work on. Both must handle the same values, since a tween
// reads its start through one and writes through the other.
enum class Space { World, Local, Scale };

Vec3 Read(Transform* t, Space s) {
    switch (s) {
        case Space::World: return t->Position();
        case Space::Local: return t->LocalPosition();
        case Space::Scale: return t->LocalScale();
    }
    return {};
}

void Write(Transform* t, Space s, Vec3 v) {
    switch (s) {
        case Space::World: t->SetPosition(v); break;
        case Space::Local: t->SetLocalPosition(v); break;
        case Space::Scale: t->SetLocalScale(v); break;
    }
}

// Tweens all three components together. The lambdas capture the pointer and the space by value,
// because they outlive this call; the reference t itself stays with the caller.
Tween VectorTween(Transform& t, Space s, Vec3 to, float duration) {
    Transform* tr = &t;
    auto tween = std::make_shared<detail::ValueTweener<Vec3>>([tr, s] { return Read(tr, s); },
                                                                [tr, s](Vec3 v) { Write(tr, s, v); }, to, duration);
    return detail::Launch(std::move(tween), &t.GetEntity());
}

// Returns a reference into v, so it can be assigned through, and v has to outlive its use. Any
// index other than 0 or 1 means z.
float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// One axis; the others stay whatever they are at each update, so axes can be tweened apart.
Tween AxisTween(Transform& t, Space s, int axis, float to, float duration) {
    Transform* tr = &t;
    auto tween = std::make_shared<detail::ValueTweener<float>>(
        [tr, s, axis] {
            Vec3 v = Read(tr, s);
            return Axis(v, axis);
        },
        [tr, s, axis](float value) {
            // Reads the vector again on each write instead of keeping a copy from the start. With
            // a cached vector, a MoveX and a MoveY running together would each undo the other's
            // axis.
            Vec3 v = Read(tr, s);
            Axis(v, axis) = value;
            Write(tr, s, v);
        },
        to, duration);
    return detail::Launch(std::move(tween), &t.GetEntity());
}

// Getter and setter must be made with the same local flag; otherwise the tween would start from
// one space and write into the other.
std::function<Quat()> RotationGetter(Transform* t, bool local) {
    if (local) return [t] { return t->LocalRotation(); };
    return [t] { return t->Rotation(); };
}

std::function<void(Quat)> RotationSetter(Transform* t, bool local) {
    if (local) return [t](Quat q) { t->SetLocalRotation(q); };
    return [t](Quat q) { t->SetRotation(q); };
}

// The offsets are final here: the tweener only plays them, so all randomness has been drawn before
// the launch.
Tween ShakeTween(Transform& t, detail::ShakeTweener::Target target, std::vector<Vec3> offsets, float duration,
                 bool snapping) {
    auto tween = std::make_shared<detail::ShakeTweener>(t, target, std::move(offsets), duration, snapping);
    return detail::Launch(std::move(tween), &t.GetEntity());
}

// Draws from the generator of the current tween system, so the order of shake calls decides which
// shake each one gets. Without a system the list is empty, and ShakeTweener turns that into a
// single zero offset: the tween keeps its duration but moves nothing.
std::vector<Vec3> ShakeOffsets(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    Tweens* system = Tweens::Current();
    if (!system) return {};
    return detail::ShakeTweener::ShakeOffsets(system->Random(), duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace

// World moves go through the transform's world position and the Local ones through its local
// position. The axis index is 0 for x, 1 for y and 2 for z.
Tween Move(Transform& t, Vec3 to, float duration) { return VectorTween(t, Space::World, to, duration); }
Tween MoveX(Transform& t, float to, float duration) { return AxisTween(t, Space::World, 0, to, duration); }
Tween MoveY(Transform& t, float to, float duration) { return AxisTween(t, Space::World, 1, to, duration); }
Tween MoveZ(Transform& t, float to, float duration) { return AxisTween(t, Space::World, 2, to, duration); }
Tween LocalMove(Transform& t, Vec3 to, float duration) { return VectorTween(t, Space::Local, to, duration); }
Tween LocalMoveX(Transform& t, float to, float duration) { return AxisTween(t, Space::Local, 0, to, duration); }
Tween LocalMoveY(Transform& t, float to, float duration) { return AxisTween(t, Space::Local, 1, to, duration); }
Tween LocalMoveZ(Transform& t, float to, float duration) { return AxisTween(t, Space::Local, 2, to, duration); }

// Scale tweens work on the local scale. The uniform overload sets the same target on all axes but
// still starts from each axis's own value, so a scale of (1, 2, 1) going to 3 passes (2, 2.5, 2)
// halfway under a linear ease.
Tween Scale(Transform& t, Vec3 to, float duration) { return VectorTween(t, Space::Scale, to, duration); }
Tween Scale(Transform& t, float uniform, float duration) {
    return VectorTween(t, Space::Scale, {uniform, uniform, uniform}, duration);
}
Tween ScaleX(Transform& t, float to, float duration) { return AxisTween(t, Space::Scale, 0, to, duration); }
Tween ScaleY(Transform& t, float to, float duration) { return AxisTween(t, Space::Scale, 1, to, duration); }
Tween ScaleZ(Transform& t, float to, float duration) { return AxisTween(t, Space::Scale, 2, to, duration); }

// Euler angles and mode are handed on as they are. What the angles mean, a target or an amount, is
// settled in the tweener by the mode and the relative flag.
Tween Rotate(Transform& t, Vec3 euler, float duration, RotateMode mode) {
    auto tween = std::make_shared<detail::RotationTweener>(RotationGetter(&t, false), RotationSetter(&t, false),
                                                           euler, mode, duration);
    return detail::Launch(std::move(tween), &t.GetEntity());
}
Tween LocalRotate(Transform& t, Vec3 euler, float duration, RotateMode mode) {
    auto tween = std::make_shared<detail::RotationTweener>(RotationGetter(&t, true), RotationSetter(&t, true), euler,
                                                           mode, duration);
    return detail::Launch(std::move(tween), &t.GetEntity());
}
// Uses the quaternion constructor, which fixes the mode to Shortest, so this turn never exceeds
// 180 degrees per pass, apart from an ease that overshoots.
Tween RotateQuaternion(Transform& t, Quat to, float duration) {
    auto tween =
        std::make_shared<detail::RotationTweener>(RotationGetter(&t, false), RotationSetter(&t, false), to, duration);
    return detail::Launch(std::move(tween), &t.GetEntity());
}
Tween LocalRotateQuaternion(Transform& t, Quat to, float duration) {
    auto tween =
        std::make_shared<detail::RotationTweener>(RotationGetter(&t, true), RotationSetter(&t, true), to, duration);
    return detail::Launch(std::move(tween), &t.GetEntity());
}

// The list is built when this is called, while the start position is captured only when the tween
// starts. A delayed shake therefore has its directions settled early but shakes around wherever
// the transform is by then.
Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    return ShakeTween(t, detail::ShakeTweener::Target::Position,
                      ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration, snapping);
}
// A nonzero strength fills z too, so this overload shakes in all three dimensions; for a shake in
// the xy plane use the vector overload with z = 0.
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    return ShakePosition(t, duration, Vec3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}
// The offsets serve as euler angles composed after the start rotation, so the shake is about the
// transform's own axes. Snapping is off, as it applies to positions only.
Tween ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeTween(t, detail::ShakeTweener::Target::Rotation,
                      ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration, false);
}
// Offsets are added to the starting scale, not multiplied: strength 0.5 on a scale of 2 swings
// between about 1.5 and 2.5.
Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeTween(t, detail::ShakeTweener::Target::Scale,
                      ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), duration, false);
}

// Punches use no random numbers, so equal arguments give equal motion, and they work out their
// offsets without asking for the current tween system.
Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return ShakeTween(t, detail::ShakeTweener::Target::Position,
                      detail::ShakeTweener::PunchOffsets(punch, duration, vibrato, elasticity), duration, false);
}
// Here punch is in degrees per axis, applied on top of the start rotation.
Tween PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return ShakeTween(t, detail::ShakeTweener::Target::Rotation,
                      detail::ShakeTweener::PunchOffsets(punch, duration, vibrato, elasticity), duration, false);
}
// Also added to the start: punch (1, 1, 1) on a scale of 1 reaches 2 at the end of the first leg.
Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    return ShakeTween(t, detail::ShakeTweener::Target::Scale,
                      detail::ShakeTweener::PunchOffsets(punch, duration, vibrato, elasticity), duration, false);
}

// The bool passed to PathTweener chooses the space of the waypoints: false for world here, true in
// LocalPath. The list is taken by value and moved on, so the caller's own vector stays untouched
// unless it was moved in.
Tween Path(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options) {
    auto tween = std::make_shared<detail::PathTweener>(t, false, std::move(waypoints), duration, options);
    return detail::Launch(std::move(tween), &t.GetEntity());
}
Tween LocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options) {
    auto tween = std::make_shared<detail::PathTweener>(t, true, std::move(waypoints), duration, options);
    return detail::Launch(std::move(tween), &t.GetEntity());
}

}  // namespace eng::tw
