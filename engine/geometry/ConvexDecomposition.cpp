/*
 * Turns an outline into convex pieces in three stages: clean the points into _v, clip ears off
 * _ring into triangles in _polys, then merge triangles that share an edge. Pieces are lists of
 * indices into _v until the last loop copies out their coordinates. IsEar and TryMerge read these
 * members directly, so they only make sense in the middle of a Decompose call. Because the buffers
 * belong to the object, one instance cannot serve two calls at the same time.
 */
#include "engine/geometry/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float MinSine = 1e-4f;        // flatter corners than this are dropped

// Twice the signed area of triangle abc, positive for a left turn: (0,0), (1,0), (1,1) gives 1.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, c - b);
}

// Twice the triangle area sign with a tolerance relative to the edge lengths.
bool IsConvexCorner(Vec2 a, Vec2 b, Vec2 c) {
    float t = Turn(a, b, c);
    // The cross product equals both lengths times the sine of the turn, so this compares the sine
    // and works the same for small and large outlines.
    return t > MinSine * (b - a).Length() * (c - b).Length();
}

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Strictly inside or on an edge (but not at a corner) of the counter-clockwise triangle.
    if (p == a || p == b || p == c) return false;
    // Being on the left of all three edges means inside. Points equal to a corner were let through
    // above, so an outline that touches itself at a vertex does not block its own ears.
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

}  // namespace

bool ConvexDecomposition::IsEar(int prev, int cur, int next) const {
    Vec2 a = _v[static_cast<std::size_t>(prev)], b = _v[static_cast<std::size_t>(cur)],
         c = _v[static_cast<std::size_t>(next)];
    if (!IsConvexCorner(a, b, c)) return false;
    // Only vertices still in the ring can block; clipped ones no longer bound the remaining area.
    for (int idx : _ring) {
        if (idx == prev || idx == cur || idx == next) continue;
        if (InsideTriangle(_v[static_cast<std::size_t>(idx)], a, b, c)) return false;
    }
    return true;
}

bool ConvexDecomposition::TryMerge(std::size_t ia, std::size_t ib) {
    const auto& a = _polys[ia];
    const auto& b = _polys[ib];
    // The two ends of the shared edge occur in both pieces, so they are counted once: two
    // triangles give 3 + 3 - 2 = 4 vertices.
    if (a.size() + b.size() - 2 > static_cast<std::size_t>(_options.maxVertices)) return false;
    const std::size_t na = a.size(), nb = b.size();
    for (std::size_t i = 0; i < na; ++i) {
        int u = a[i], w = a[(i + 1) % na];
        for (std::size_t j = 0; j < nb; ++j) {
            // Both pieces run counter-clockwise, so a shared edge appears in opposite directions
            // in the two of them.
            if (b[j] != w || b[(j + 1) % nb] != u) continue;
            // a: ... u w ...   b: ... w u ...   merged: w .. (rest of a) .. u, then b after u up to before w.
            _merged.clear();
            for (std::size_t k = 0; k < na; ++k) _merged.push_back(a[(i + 1 + k) % na]);
            for (std::size_t k = 2; k < nb; ++k) _merged.push_back(b[(j + k) % nb]);
            const std::size_t n = _merged.size();
            for (std::size_t k = 0; k < n; ++k) {
                Vec2 p = _v[static_cast<std::size_t>(_merged[(k + n - 1) % n])];
                Vec2 q = _v[static_cast<std::size_t>(_merged[k])];
                Vec2 r = _v[static_cast<std::size_t>(_merged[(k + 1) % n])];
                // Slightly negative turns pass as rounding, and straight corners are kept as
                // vertices. On failure _polys is still untouched, since the result was built in
                // _merged.
                if (Turn(p, q, r) < -1e-7f) return false;
            }
            _polys[ia] = _merged;
            return true;
        }
    }
    return false;
}

void ConvexDecomposition::Decompose(std::span<const Vec2> outline, std::vector<Vec2>& points,
                                    std::vector<int>& starts) {
    // Clean: weld near points, drop flat corners.
    const float weld = _options.weldDistance;
    _v.clear();
    for (Vec2 p : outline) {
        // A NaN or infinite coordinate gives up on the whole outline, before anything has been
        // appended to the outputs.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        if (_v.empty() || Distance(_v.back(), p) > weld) _v.push_back(p);
    }
    while (_v.size() > 1 && Distance(_v.front(), _v.back()) <= weld) _v.pop_back();
    bool changed = true;
    // Removing a point changes the corners of its neighbours, so passes repeat until one removes
    // nothing.
    while (changed && _v.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < _v.size() && _v.size() >= 3; ++i) {
            std::size_t n = _v.size();
            Vec2 a = _v[(i + n - 1) % n], b = _v[i], c = _v[(i + 1) % n];
            float t = Turn(a, b, c);
            // The positive dot product limits this to points where the path runs straight on; a
            // point where it doubles back is kept.
            if (std::fabs(t) <= MinSine * (b - a).Length() * (c - b).Length() && Dot(b - a, c - b) > 0) {
                _v.erase(_v.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    if (_v.size() < 3) return;
    float area = 0;
    // This sum is twice the signed area. A negative value means clockwise, and the points are
    // reversed because the ear and merge tests expect counter-clockwise order.
    for (std::size_t i = 0; i < _v.size(); ++i) area += Cross(_v[i], _v[(i + 1) % _v.size()]);
    if (std::fabs(area) < 1e-6f) return;
    if (area < 0) std::reverse(_v.begin(), _v.end());
    const int n = static_cast<int>(_v.size());

    // Ear clipping into triangles.
    _polyCount = 0;
    // _polys never shrinks; only its first _polyCount entries belong to this call, and older lists
    // are refilled to reuse their memory.
    auto addPoly = [this](std::initializer_list<int> idx) {
        if (static_cast<std::size_t>(_polyCount) >= _polys.size()) _polys.emplace_back();
        auto& p = _polys[static_cast<std::size_t>(_polyCount++)];
        p.assign(idx.begin(), idx.end());
    };
    _ring.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) _ring[static_cast<std::size_t>(i)] = i;
    std::size_t pos = 0;
    std::size_t misses = 0;
    while (_ring.size() > 3) {
        const std::size_t m = _ring.size();
        pos %= m;
        int prev = _ring[(pos + m - 1) % m], cur = _ring[pos], next = _ring[(pos + 1) % m];
        bool ear = IsEar(prev, cur, next);
        // misses counts failures in a row, so reaching m means every corner of the current ring
        // has been tried. Both ways out remove a point, which guarantees that the loop ends.
        if (!ear && misses >= m) {
            // No ear left (crossing or degenerate outline): take a convex corner anyway, or drop the point.
            ear = IsConvexCorner(_v[static_cast<std::size_t>(prev)], _v[static_cast<std::size_t>(cur)],
                                 _v[static_cast<std::size_t>(next)]);
            if (!ear) {
                _ring.erase(_ring.begin() + static_cast<long>(pos));
                misses = 0;
                continue;
            }
        }
        if (ear) {
            addPoly({prev, cur, next});
            _ring.erase(_ring.begin() + static_cast<long>(pos));
            misses = 0;
            // Steps back to the previous vertex, whose corner has just changed and may now be an
            // ear.
            if (pos > 0) --pos;
        } else {
            ++pos;
            ++misses;
        }
    }
    if (_ring.size() == 3 &&
        IsConvexCorner(_v[static_cast<std::size_t>(_ring[0])], _v[static_cast<std::size_t>(_ring[1])],
                       _v[static_cast<std::size_t>(_ring[2])]))
        addPoly({_ring[0], _ring[1], _ring[2]});

    // Merge neighbours while convex and small enough.
    std::size_t count = static_cast<std::size_t>(_polyCount);
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t a = 0; a < count; ++a) {
            for (std::size_t b = a + 1; b < count; ++b) {
                if (TryMerge(a, b)) {
                    // The absorbed piece is swapped behind the live range, and b steps back so
                    // that the piece moved into its slot is tested too. b is at least 1 here, so
                    // it cannot wrap.
                    std::swap(_polys[b], _polys[count - 1]);
                    --count;
                    merged = true;
                    --b;
                }
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Offsets count from the start of points, including what the caller already had there, so
        // several outlines can share one pair of lists.
        starts.push_back(static_cast<int>(points.size()));
        for (int idx : _polys[i]) points.push_back(_v[static_cast<std::size_t>(idx)]);
    }
}

std::vector<std::vector<Vec2>> ConvexDecomposition::Decompose(std::span<const Vec2> outline) {
    // The overload called below appends, so results of an earlier call must be cleared first.
    _points.clear();
    _starts.clear();
    Decompose(outline, _points, _starts);
    std::vector<std::vector<Vec2>> pieces;
    for (std::size_t i = 0; i < _starts.size(); ++i) {
        const auto from = _points.begin() + _starts[i];
        const auto to = i + 1 < _starts.size() ? _points.begin() + _starts[i + 1] : _points.end();
        pieces.emplace_back(from, to);
    }
    return pieces;
}

}  // namespace eng
