#pragma once

namespace game {

// Which rope elements shrink in one physics step: a few evenly spaced ones, more on a longer rope.
class LassoSqueezePoints {
public:
    // Number of squeeze points for a rope of `elementsCount` elements (2 to 7).
    static int Count(int elementsCount);
    // Index squeezed for point j (1-based) of `count`, with `elementsCount` elements at that moment.
    static int Index(int j, int elementsCount, int count);
};

}  // namespace game
