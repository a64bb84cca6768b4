#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng::phys {

// Splits a simple closed outline (concave allowed, either winding) into convex pieces of at most
// MaxVertices points that together cover it: ear clipping, then merging neighbours while the result stays
// convex. Keeps its working buffers between calls. A self-crossing outline yields what could be clipped.
class ConvexDecomposition {
public:
    static constexpr int MaxVertices = 8;

    // Appends each piece (counter-clockwise) as a run of points; `starts` gets the first index of each run.
    void Decompose(std::span<const Vec2> outline, std::vector<Vec2>& points, std::vector<int>& starts);

private:
    bool IsEar(int prev, int cur, int next) const;
    bool TryMerge(std::size_t a, std::size_t b);

    std::vector<Vec2> _v;
    std::vector<int> _ring;
    std::vector<std::vector<int>> _polys;
    std::vector<int> _merged;
    int _polyCount = 0;
};

}  // namespace eng::phys
