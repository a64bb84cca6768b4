#pragma once
#include <cstdint>
#include <vector>

namespace game {

class SmallBallStyle;

// A style's shop icon drawn from its look: the lit ball of a coloured or patterned style (a coloured
// style with an alternative shows both colours, split down the middle), the spheres of a templated look.
class BallStyleIcon {
public:
    // Straight-alpha RGBA, size × size, row by row.
    static void Paint(const SmallBallStyle& style, int size, std::vector<std::uint8_t>& rgba);
};

}  // namespace game
