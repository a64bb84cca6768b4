#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

namespace eng {
class Transform;
}

namespace eng::tw {

// Tweens of a transform. Each is linked to the transform's entity: it stops silently once the entity
// is destroyed. Start values are read when the tween starts (after its delay, or when a sequence
// reaches it).

// Position: world, local, one axis.
Tween Move(Transform& t, Vec3 to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween LocalMove(Transform& t, Vec3 to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
Tween LocalMoveZ(Transform& t, float to, float duration);

// Local scale: vector, uniform, one axis.
Tween Scale(Transform& t, Vec3 to, float duration);
Tween Scale(Transform& t, float uniform, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween ScaleZ(Transform& t, float to, float duration);

// Rotation to euler angles (degrees) or by them (AddLocal, AddWorld, or SetRelative), world or local.
Tween Rotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);
// The shortest turn to an orientation (SetRelative: composed onto the start, in local axes).
Tween RotateQuaternion(Transform& t, Quat to, float duration);
Tween LocalRotateQuaternion(Transform& t, Quat to, float duration);

// Shakes of the local position, rotation (degrees) and scale, ending where they started. Vibrato is
// shakes per second, randomness the largest turn in degrees between two shakes. A strength without z
// shakes in the xy plane. Random directions come from the tween system's seeded generator. Linear.
Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.f,
                    bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform& t, float duration, float strength = 1.f, int vibrato = 10, float randomness = 90.f,
                    bool snapping = false, bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.f,
                    bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.f,
                 bool fadeOut = true);
// Punches: out along `punch`, back past the start by `elasticity` of it, dying down to the start.
Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);

// Along a path from the current position through the waypoints (world or local), at constant speed.
Tween Path(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options = {});
Tween LocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options = {});

}  // namespace eng::tw
