/*
 * Holds the longer quaternion routines: reading angles back, interpolating, and building rotations
 * from directions. Near-degenerate input takes a branch of its own, since the general formulas
 * would divide by almost zero or lose an angle there.
 */
#include "engine/core/Math.h"

namespace eng {

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    Quat q = Normalized();
    float sinX = 2.f * (q.w * q.x - q.y * q.z);
    // Rounding can push the value just past 1, where asin returns NaN.
    sinX = mathf::Clamp(sinX, -1.f, 1.f);
    float ex, ey, ez;
    // With x near 90 degrees, y and z turn about the same line and only their combination is
    // known. z becomes 0 and y takes it all: (90, 30, 10) reads back as (90, 20, 0).
    if (std::fabs(sinX) > 0.9999f) {
        ex = std::copysign(90.f, sinX);
        ey = std::atan2(2.f * (q.w * q.y - q.x * q.z), 1.f - 2.f * (q.y * q.y + q.z * q.z)) * Rad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * Rad2Deg;
        ey = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y)) * Rad2Deg;
        ez = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z)) * Rad2Deg;
    }
    auto wrap = [](float a) {
        a = std::fmod(a, 360.f);
        if (a < 0) a += 360.f;
        // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
        if (a >= 360.f) a -= 360.f;
        return a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

float Quat::ZAngle() const {
    // Direction of the rotated x axis projected on the plane.
    Vec3 r = (*this) * Vec3{1, 0, 0};
    if (r.x * r.x + r.y * r.y < 1e-12f) return 0;
    return std::atan2(r.y, r.x) * Rad2Deg;
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sin(th) is nearly zero here, so blend linearly and renormalize.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.LengthSquared() < 1e-12f) return {};
    Vec3 r = Cross(up, f).Normalized();
    if (r.LengthSquared() < 1e-12f) {
        // forward parallel to up: pick any perpendicular right axis
        r = Cross(Vec3{1, 0, 0}, f).Normalized();
        if (r.LengthSquared() < 1e-12f) r = Cross(Vec3{0, 0, 1}, f).Normalized();
    }
    Vec3 u = Cross(f, r);
    // Rotation matrix columns: r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // Each branch divides by s, four times a quaternion component known to be large, which keeps
    // the division stable. Identity: tr = 3, s = 4, w = 1.
    float tr = m00 + m11 + m22;
    Quat q;
    if (tr > 0) {
        float s = std::sqrt(tr + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Dot(a, b);
    if (d > 0.999999f) return {};
    // Opposite directions leave the axis open, so any perpendicular will do; y steps in when a
    // lies along x.
    if (d < -0.999999f) {
        Vec3 axis = Cross(Vec3{1, 0, 0}, a);
        if (axis.LengthSquared() < 1e-6f) axis = Cross(Vec3{0, 1, 0}, a);
        return AngleAxis(180.f, axis);
    }
    Vec3 c = Cross(a, b);
    // Normalizing this gives the half-angle form without trigonometry: x to y yields (0, 0, 1, 1),
    // a quarter turn about z.
    return Quat{c.x, c.y, c.z, 1.f + d}.Normalized();
}

}  // namespace eng
