#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Splits a simple closed outline (concave allowed, either winding, repeated and collinear points allowed)
// into convex counter-clockwise pieces that together cover it: ear clipping, then merging neighbours
// while the result stays convex and small enough. Keeps its working buffers between calls. A
// self-crossing outline yields what could be clipped.
class ConvexDecomposition {
public:
    struct Options {
        int maxVertices = 8;          // the physics engine's polygon vertex limit
        float weldDistance = 0.005f;  // neighbouring points closer than this are one (the solver's slop)
    };

    ConvexDecomposition() = default;
    explicit ConvexDecomposition(Options options) : _options(options) {}

    // Appends each piece (counter-clockwise) as a run of points; `starts` gets the first index of each run.
    void Decompose(std::span<const Vec2> outline, std::vector<Vec2>& points, std::vector<int>& starts);
    // The same, each piece its own list.
    std::vector<std::vector<Vec2>> Decompose(std::span<const Vec2> outline);

private:
    bool IsEar(int prev, int cur, int next) const;
    bool TryMerge(std::size_t a, std::size_t b);

    Options _options;
    std::vector<Vec2> _v;
    std::vector<int> _ring;
    std::vector<std::vector<int>> _polys;
    std::vector<int> _merged;
    std::vector<Vec2> _points;
    std::vector<int> _starts;
    int _polyCount = 0;
};

}  // namespace eng
