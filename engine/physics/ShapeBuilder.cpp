/*
 * Converts collider geometry into ShapePieces that are appended to the caller's list. Points pass
 * through Map into the body's frame first, so the size limits and weld distance apply after
 * scaling. Outlines are then split by the decomposition, and MakeConvexPiece checks and rebuilds
 * each part as a hull. Input that is degenerate or not finite adds fewer pieces or none, without
 * reporting an error.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/ConvexDecomposition.h"

namespace eng::phys {
namespace {
constexpr float WeldDistance = 0.005f;   // points closer than the solver's slop are one point
constexpr float MinPieceArea = 2.5e-5f;  // slop squared
}  // namespace

// The output list, decomposition and scratch buffer are held by reference and must outlive the
// builder.
ShapeBuilder::ShapeBuilder(std::vector<ShapePiece>& out, ConvexDecomposition& decomposition,
                           std::vector<Vec2>& scratch, Vec2 position, float angleRad, Vec2 scale)
    : _out(out),
      _decomposition(decomposition),
      _position(position),
      _cos(std::cos(angleRad)),
      _sin(std::sin(angleRad)),
      _scale(scale),
      _mapped(scratch) {}

// Scales, then rotates, then translates. With position (1,0), a 90 degree angle and scale (2,1),
// local (1,0) becomes (2,0) and ends at (1,2).
Vec2 ShapeBuilder::Map(Vec2 local) const {
    Vec2 s{local.x * _scale.x, local.y * _scale.y};
    return {_position.x + s.x * _cos - s.y * _sin, _position.y + s.x * _sin + s.y * _cos};
}

void ShapeBuilder::AddCircle(Vec2 localCenter, float radius) {
    // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 under scale
    // (-3,2) gives 1.5.
    float r = std::fabs(radius) * std::max(std::fabs(_scale.x), std::fabs(_scale.y));
    if (!std::isfinite(r)) return;
    ShapePiece p;
    p.kind = ShapePiece::Kind::Circle;
    p.points[0] = Map(localCenter);
    p.count = 1;
    p.radius = std::max(r, MinRadius);
    _out.push_back(p);
}

void ShapeBuilder::AddBox(Vec2 localCenter, Vec2 size) {
    // The computed extent comes first in std::max so that a NaN passes through and is caught by
    // the finite check below.
    float hx = std::max(std::fabs(size.x * _scale.x) * 0.5f, MinHalfExtent);
    float hy = std::max(std::fabs(size.y * _scale.y) * 0.5f, MinHalfExtent);
    if (!std::isfinite(hx) || !std::isfinite(hy)) return;
    Vec2 c = Map(localCenter);
    Vec2 ax{_cos * hx, _sin * hx}, ay{-_sin * hy, _cos * hy};
    ShapePiece p;
    p.kind = ShapePiece::Kind::Polygon;
    p.count = 4;
    // Half extents are positive even under a mirroring scale, so the corners run counter-clockwise
    // in every case.
    p.points[0] = c - ax - ay;
    p.points[1] = c + ax - ay;
    p.points[2] = c + ax + ay;
    p.points[3] = c - ax + ay;
    _out.push_back(p);
}

void ShapeBuilder::AddPolygon(std::span<const Vec2> localPath, Vec2 offset) {
    if (localPath.size() < 3) return;
    _mapped.clear();
    for (Vec2 v : localPath) _mapped.push_back(Map(v + offset));
    // Working buffers kept between calls: no allocation once warm.
    thread_local std::vector<Vec2> tlPieces;
    thread_local std::vector<int> tlStarts;
    tlPieces.clear();
    tlStarts.clear();
    _decomposition.Decompose(_mapped, tlPieces, tlStarts);
    // A start is the index of a piece's first point, and the last piece runs to the end. Starts
    // {0,4} with 7 points give [0,4) and [4,7).
    for (std::size_t i = 0; i < tlStarts.size(); ++i) {
        std::size_t from = static_cast<std::size_t>(tlStarts[i]);
        std::size_t to =
            i + 1 < tlStarts.size() ? static_cast<std::size_t>(tlStarts[i + 1]) : tlPieces.size();
        ShapePiece p;
        if (MakeConvexPiece(std::span<const Vec2>(tlPieces.data() + from, to - from), p)) _out.push_back(p);
    }
}

void ShapeBuilder::AddEdges(std::span<const Vec2> localPoints, Vec2 offset) {
    bool havePrev = false;
    Vec2 prev;
    for (Vec2 v : localPoints) {
        Vec2 w = Map(v + offset);
        if (!std::isfinite(w.x) || !std::isfinite(w.y)) continue;
        // prev advances only when an edge is added, so short steps add up instead of vanishing.
        // For x = 0, 0.003, 0.006 the middle point is dropped and one edge joins 0 to 0.006.
        if (havePrev && Distance(prev, w) > WeldDistance) {
            ShapePiece p;
            p.kind = ShapePiece::Kind::Edge;
            p.count = 2;
            p.points[0] = prev;
            p.points[1] = w;
            _out.push_back(p);
            prev = w;
        } else if (!havePrev) {
            prev = w;
            havePrev = true;
        }
    }
}

bool ShapeBuilder::MakeConvexPiece(std::span<const Vec2> points, ShapePiece& out) {
    // Weld, then Andrew's monotone chain; the hull must stay within 8 points and have some area.
    std::array<Vec2, 16> pts{};
    std::size_t n = 0;
    for (Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        bool unique = true;
        for (std::size_t i = 0; i < n && unique; ++i) unique = Distance(pts[i], p) > WeldDistance;
        if (unique) {
            // More than 16 distinct points rejects the piece instead of cutting it short.
            if (n == pts.size()) return false;
            pts[n++] = p;
        }
    }
    if (n < 3) return false;
    // The chain below relies on this order, by x and then by y.
    std::sort(pts.begin(), pts.begin() + static_cast<long>(n),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::array<Vec2, 34> hull{};
    std::size_t k = 0;
    auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return Cross(a - o, b - o); };
    for (std::size_t i = 0; i < n; ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The first pass built the lower chain and this one returns along the upper; t stops it from
    // popping lower points. The start point is added again at the end, so a unit square leaves k
    // at 5 and h at 4. Collinear points give h = 2 and are rejected.
    for (std::size_t i = n - 1, t = k + 1; i-- > 0;) {
        while (k >= t && turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    std::size_t h = k - 1;
    if (h < 3 || h > 8) return false;
    float area = 0;
    // The sum is twice the area, and positive because the hull runs counter-clockwise.
    for (std::size_t i = 0; i < h; ++i) area += Cross(hull[i], hull[(i + 1) % h]);
    if (area * 0.5f < MinPieceArea) return false;
    // Every edge longer than the weld distance keeps the solver's own hull identical.
    for (std::size_t i = 0; i < h; ++i)
        if (Distance(hull[i], hull[(i + 1) % h]) <= WeldDistance) return false;
    // `out` is written only after the checks have passed, so a rejected piece leaves it untouched.
    out.kind = ShapePiece::Kind::Polygon;
    out.count = static_cast<int>(h);
    for (std::size_t i = 0; i < h; ++i) out.points[i] = hull[i];
    return true;
}

}  // namespace eng::phys
