/*
 * Decides whether the enclosed balls are packed into one group around the pin. A first pass takes
 * the anchor and then the balls as centres, records which balls touch each of them, and gives up
 * at the first centre that nothing touches. A second pass walks those touches from ball 0 and
 * succeeds only if it meets the anchor and every ball.
 */
#include "game/lasso/LassoCluster.h"

#include <vector>

namespace game {

bool LassoCluster::IsComplete(eng::Vec3 anchor, std::span<const eng::Vec3> positions,
                              std::span<const float> scalesX) {
    const int count = static_cast<int>(positions.size());
    if (count == 0) return false;
    constexpr int AnchorCentre = -1;
    // touches[b]: the centres ball b touches, in centre order.
    std::vector<std::vector<int>> touches(static_cast<std::size_t>(count));
    // A lone ball is tested against the anchor only: with a count of 1 the last centre is -1, so
    // ball 0 is not asked for a neighbour it cannot have.
    const int lastCentre = count >= 2 ? count - 1 : -1;
    for (int centre = AnchorCentre; centre <= lastCentre; ++centre) {
        const eng::Vec3 centrePos = centre == AnchorCentre ? anchor : positions[static_cast<std::size_t>(centre)];
        const float reach = centre == AnchorCentre ? AnchorReach : 0.f;
        bool touchesAny = false;
        for (int b = 0; b < count; ++b) {
            if (b == centre) continue;
            const auto bi = static_cast<std::size_t>(b);
            // A ball of x scale 2 touches the anchor when nearer than 1.875 + 2 = 3.875, but
            // touches another ball's centre only when nearer than 2.
            if (eng::Distance(positions[bi], centrePos) < reach + scalesX[bi]) {
                touches[bi].push_back(centre);
                touchesAny = true;
            }
        }
        if (!touchesAny) return false;
    }
    std::vector<bool> reached(static_cast<std::size_t>(count), false);
    bool anchorReached = false;
    std::vector<int> open{0};
    reached[0] = true;
    while (!open.empty()) {
        const int b = open.back();
        open.pop_back();
        for (int centre : touches[static_cast<std::size_t>(b)]) {
            if (centre == AnchorCentre) {
                anchorReached = true;
            } else if (!reached[static_cast<std::size_t>(centre)]) {
                reached[static_cast<std::size_t>(centre)] = true;
                open.push_back(centre);
            }
        }
    }
    if (!anchorReached) return false;
    for (bool r : reached)
        if (!r) return false;
    return true;
}

}  // namespace game
