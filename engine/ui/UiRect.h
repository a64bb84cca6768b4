/*
 * Plain value type, usable in constant expressions, that works out size and centre from its two
 * corners on demand.
 */
#pragma once
#include "engine/core/Math.h"

namespace eng::ui {

// Axis-aligned rectangle by its corners (y up).
struct UiRect {
    Vec2 min{}, max{};
    constexpr float Width() const { return max.x - min.x; }
    constexpr float Height() const { return max.y - min.y; }
    constexpr Vec2 Size() const { return max - min; }
    constexpr Vec2 Center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so rectangles that touch both contain the shared points.
    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace eng::ui
