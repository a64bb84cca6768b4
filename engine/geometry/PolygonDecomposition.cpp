/*
 * Cleans a polygon, triangulates it by ear clipping and joins the triangles back into larger
 * convex pieces. Pieces hold indices into the cleaned vertex list, so two neighbours can recognise
 * a shared edge by comparing integers rather than coordinates. Triangulate links the remaining
 * vertices in a ring, and MergeConvex finds neighbours through a map of directed edges. Both rely
 * on the counter-clockwise order that Clean establishes. Coordinates are copied out only at the
 * end of Decompose.
 */
#include "engine/geometry/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/geometry/Polygon.h"

namespace eng {
namespace {

// Turns whose sine is below this count as straight.
constexpr float StraightSine = 1e-5f;

enum class Turn { Left, Straight, Right };

// Compares the sine of the turn with the tolerance, so the result does not depend on edge length.
// A zero-length edge makes both sides 0 and counts as straight.
Turn TurnAt(Vec2 prev, Vec2 at, Vec2 next) {
    const Vec2 e1 = at - prev, e2 = next - at;
    const float cross = Cross(e1, e2);
    const float scale = std::sqrt(e1.LengthSquared() * e2.LengthSquared());
    if (std::fabs(cross) <= StraightSine * scale) return Turn::Straight;
    return cross > 0.0f ? Turn::Left : Turn::Right;
}

// p inside or on the triangle abc (counter-clockwise).
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

using Piece = std::vector<int>;  // vertex indices, counter-clockwise

// Needs at least 3 vertices and returns n - 2 triangles: each round of the loop cuts one, and the
// last three vertices form the final one.
std::vector<Piece> Triangulate(const std::vector<Vec2>& v) {
    const int n = static_cast<int>(v.size());
    // A doubly linked ring over the vertex indices; removing a vertex relinks its neighbours
    // without moving anything.
    std::vector<int> prev(static_cast<std::size_t>(n)), next(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        prev[static_cast<std::size_t>(i)] = (i + n - 1) % n;
        next[static_cast<std::size_t>(i)] = (i + 1) % n;
    }
    auto P = [&](int i) { return prev[static_cast<std::size_t>(i)]; };
    auto N = [&](int i) { return next[static_cast<std::size_t>(i)]; };
    auto V = [&](int i) { return v[static_cast<std::size_t>(i)]; };

    auto isEar = [&](int i) {
        const int a = P(i), c = N(i);
        if (TurnAt(V(a), V(i), V(c)) != Turn::Left) return false;
        // Walks the vertices still in the ring from the one after c round to a, leaving out the
        // candidate's own corners.
        for (int j = N(c); j != a; j = N(j)) {
            if (TurnAt(V(P(j)), V(j), V(N(j))) == Turn::Left) continue;  // only reflex or straight ones can block
            const Vec2 p = V(j);
            // A vertex at the same position as a corner, as where the outline touches itself, does
            // not block the ear.
            if (p == V(a) || p == V(i) || p == V(c)) continue;
            if (InTriangle(p, V(a), V(i), V(c))) return false;
        }
        return true;
    };

    std::vector<Piece> triangles;
    int remaining = n;
    int i = 0;
    while (remaining > 3) {
        int ear = -1;
        int probe = i;
        for (int k = 0; k < remaining; ++k, probe = N(probe)) {
            if (isEar(probe)) {
                ear = probe;
                break;
            }
        }
        if (ear < 0) {
            // Not simple (or lost to rounding): cut the sharpest convex corner, else any corner.
            float best = -1.0f;
            probe = i;
            ear = i;
            for (int k = 0; k < remaining; ++k, probe = N(probe)) {
                // This is twice the area of the corner's triangle, not a pure angle, so long edges
                // weigh in too. If no value exceeds -1, ear stays at i; cutting something in every
                // round is what ends the loop.
                const float c = Cross(V(probe) - V(P(probe)), V(N(probe)) - V(probe));
                if (c > best) {
                    best = c;
                    ear = probe;
                }
            }
        }
        const int a = P(ear), c = N(ear);
        triangles.push_back({a, ear, c});
        next[static_cast<std::size_t>(a)] = c;
        prev[static_cast<std::size_t>(c)] = a;
        --remaining;
        // The search must go on from a vertex that is still linked, and ear has just left the
        // ring.
        i = c;
    }
    triangles.push_back({P(i), i, N(i)});
    return triangles;
}

// Joins piece q onto piece p across their shared edge u→v of p (v→u of q) when the result stays
// convex and small enough. Straight corners at the joints are dropped.
bool TryMerge(const std::vector<Vec2>& v, const Piece& p, std::size_t pu, const Piece& q, std::size_t qv,
              int maxVertices, Piece& merged) {
    const std::size_t np = p.size(), nq = q.size();
    // p from v round to u, then q's vertices strictly between u and v.
    merged.clear();
    // With p = [0, 1, 2], pu = 1 and q = [2, 1, 3], qv = 0, this gives 2, 0, 1 and the next loop
    // adds 3.
    for (std::size_t k = 0; k < np; ++k) merged.push_back(p[(pu + 1 + k) % np]);
    for (std::size_t k = 2; k < nq; ++k) merged.push_back(q[(qv + k) % nq]);
    // Joints: u sits at index np - 1, v at index 0.
    auto at = [&](std::size_t k) { return v[static_cast<std::size_t>(merged[k % merged.size()])]; };
    const std::size_t m = merged.size();
    // Both inputs are convex, so only the corners at the two ends of the shared edge can change
    // their turn.
    const std::size_t joints[2] = {np - 1, 0};
    bool drop[2] = {false, false};
    for (int j = 0; j < 2; ++j) {
        const std::size_t k = joints[j];
        const Turn t = TurnAt(at(k + m - 1), at(k), at(k + 1));
        if (t == Turn::Right) return false;
        drop[j] = t == Turn::Straight;
    }
    // The higher index goes first, so that the erase does not shift the other one.
    if (drop[0]) merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(np - 1));
    if (drop[1]) merged.erase(merged.begin());
    // The limit is checked after straight joints are gone, so a dropped vertex makes room. On
    // false, merged holds leftovers that the caller must ignore.
    return static_cast<int>(merged.size()) <= maxVertices;
}

struct EdgeHash {
    std::size_t operator()(std::pair<int, int> e) const {
        // Packs both indices into one 64-bit number, first in the high half, so u→v and v→u are
        // different inputs to the hash.
        return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.first)) << 32) |
                                          static_cast<std::uint32_t>(e.second));
    }
};

void MergeConvex(const std::vector<Vec2>& v, std::vector<Piece>& pieces, int maxVertices) {
    // Directed edge -> (piece, position of the edge's first vertex in it).
    std::unordered_map<std::pair<int, int>, std::pair<std::size_t, std::size_t>, EdgeHash> edges;
    auto forEachEdge = [&](std::size_t pi, auto&& fn) {
        const Piece& piece = pieces[pi];
        for (std::size_t k = 0; k < piece.size(); ++k) fn(std::pair{piece[k], piece[(k + 1) % piece.size()]}, k);
    };
    for (std::size_t pi = 0; pi < pieces.size(); ++pi)
        forEachEdge(pi, [&](std::pair<int, int> e, std::size_t k) { edges[e] = {pi, k}; });

    // Absorbed pieces are only marked, because the edge map refers to pieces by position; the list
    // is compacted after the last merge.
    std::vector<bool> dead(pieces.size(), false);
    Piece candidate;
    bool mergedAny = true;
    while (mergedAny) {
        mergedAny = false;
        for (std::size_t pi = 0; pi < pieces.size(); ++pi) {
            if (dead[pi]) continue;
            for (std::size_t k = 0; k < pieces[pi].size(); ++k) {
                const Piece& p = pieces[pi];
                // The neighbour across an edge holds it in the opposite direction, so the lookup
                // swaps the ends. Edges on the outline usually have no such partner.
                auto it = edges.find({p[(k + 1) % p.size()], p[k]});
                if (it == edges.end()) continue;
                // Copied out of the map, because the erases below destroy the entry that it points
                // to.
                const auto [qi, qk] = it->second;
                if (qi == pi || dead[qi]) continue;
                if (!TryMerge(v, p, k, pieces[qi], qk, maxVertices, candidate)) continue;
                // The old edges must go while both pieces still hold their old vertices, and
                // before the new edges are entered, or the erase would remove those as well.
                forEachEdge(pi, [&](std::pair<int, int> e, std::size_t) { edges.erase(e); });
                forEachEdge(qi, [&](std::pair<int, int> e, std::size_t) { edges.erase(e); });
                pieces[pi] = candidate;
                pieces[qi].clear();
                dead[qi] = true;
                forEachEdge(pi, [&](std::pair<int, int> e, std::size_t at) { edges[e] = {pi, at}; });
                mergedAny = true;
                // The loop's increment wraps this round to 0.
                k = static_cast<std::size_t>(-1);  // the piece changed: look at all its edges again
            }
        }
    }
    std::vector<Piece> alive;
    for (std::size_t pi = 0; pi < pieces.size(); ++pi)
        if (!dead[pi]) alive.push_back(std::move(pieces[pi]));
    pieces = std::move(alive);
}

}  // namespace

std::vector<Vec2> PolygonDecomposition::Clean(std::span<const Vec2> polygon, float weldDistance) {
    std::vector<Vec2> v(polygon.begin(), polygon.end());
    const float weld2 = weldDistance * weldDistance;
    bool changed = true;
    while (changed && v.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < v.size() && v.size() >= 3;) {
            const std::size_t n = v.size();
            const Vec2 prev = v[(i + n - 1) % n], at = v[i], next = v[(i + 1) % n];
            // TurnAt also reports Straight where the path doubles back, so spikes are removed
            // along with collinear points.
            if ((at - prev).LengthSquared() <= weld2 || TurnAt(prev, at, next) == Turn::Straight) {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
    if (v.size() < 3) return {};
    if (PolygonArea(v) < 0.0f) std::reverse(v.begin(), v.end());
    return v;
}

std::vector<std::vector<Vec2>> PolygonDecomposition::Decompose(std::span<const Vec2> polygon, const Options& options) {
    std::vector<std::vector<Vec2>> out;
    const std::vector<Vec2> v = Clean(polygon, options.weldDistance);
    if (v.empty() || PolygonArea(v) < options.minArea) return out;
    // A triangle is the smallest piece there is, so lower limits are raised to 3.
    const int maxVertices = std::max(3, options.maxVertices);

    // An outline that already meets the requirements is returned whole, without triangulating.
    if (static_cast<int>(v.size()) <= maxVertices && IsConvexPolygon(v)) {
        out.push_back(v);
        return out;
    }
    std::vector<Piece> pieces;
    for (Piece& t : Triangulate(v)) {
        const Vec2 tri[3] = {v[static_cast<std::size_t>(t[0])], v[static_cast<std::size_t>(t[1])],
                             v[static_cast<std::size_t>(t[2])]};
        // Must happen before merging, which expects counter-clockwise pieces.
        if (PolygonArea(tri) > 0.0f) pieces.push_back(std::move(t));  // flat or turned-over cuts add nothing
    }
    MergeConvex(v, pieces, maxVertices);
    for (const Piece& piece : pieces) {
        std::vector<Vec2> points;
        points.reserve(piece.size());
        for (int index : piece) points.push_back(v[static_cast<std::size_t>(index)]);
        // Measured after merging, so a thin triangle survives if it became part of a larger piece.
        if (PolygonArea(points) >= options.minArea) out.push_back(std::move(points));
    }
    return out;
}

}  // namespace eng
