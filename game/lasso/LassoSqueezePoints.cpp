/*
 * Turns a rope's element count into evenly spaced indices.
 */
#include "game/lasso/LassoSqueezePoints.h"

namespace game {

int LassoSqueezePoints::Count(int n) {
    if (n < 40) return 2;
    if (n < 65) return 3;
    if (n < 95) return 4;
    if (n < 120) return 5;
    if (n < 150) return 6;
    return 7;
}

// With 40 elements and count 3, points 1 to 3 give indices 10, 20 and 30.
int LassoSqueezePoints::Index(int j, int n, int count) { return j * n / (count + 1); }

}  // namespace game
