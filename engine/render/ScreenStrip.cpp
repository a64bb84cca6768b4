#include "engine/render/ScreenStrip.h"

#include <cmath>

namespace eng::gfx {
namespace {

constexpr float ColorStep = 1.f / 255.f;

bool Near(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) <= ColorStep && std::fabs(a.g - b.g) <= ColorStep && std::fabs(a.b - b.b) <= ColorStep &&
           std::fabs(a.a - b.a) <= ColorStep;
}

// Whether the piece from `a` to `b` reproduces `p` (position, width and colour where p projects on it).
bool Covers(const StripPoint& a, const StripPoint& b, const StripPoint& p, float pixels) {
    const Vec2 ab{b.screen.x - a.screen.x, b.screen.y - a.screen.y};
    const Vec2 ap{p.screen.x - a.screen.x, p.screen.y - a.screen.y};
    const float length2 = ab.LengthSquared();
    if (length2 <= 0) return false;
    const float t = (ap.x * ab.x + ap.y * ab.y) / length2;
    if (t < 0 || t > 1) return false;
    const Vec2 off{ap.x - ab.x * t, ap.y - ab.y * t};
    if (off.LengthSquared() > pixels * pixels) return false;
    if (std::fabs(a.halfWidth + (b.halfWidth - a.halfWidth) * t - p.halfWidth) > pixels) return false;
    return Near(Lerp(a.color, b.color, t), p.color);
}

}  // namespace

void SimplifyStrip(std::vector<StripPoint>& points, float pixels) {
    const std::size_t n = points.size();
    if (n < 3) return;
    std::size_t kept = 0;  // points[0..kept] are the result so far; points[kept] is the last kept
    std::size_t anchor = 0;
    for (std::size_t end = 2; end <= n; ++end) {
        // Can the piece from the anchor reach points[end] (or is end past the last point)?
        bool ok = end < n;
        if (ok)
            for (std::size_t i = anchor + 1; i < end && ok; ++i) ok = Covers(points[anchor], points[end], points[i], pixels);
        if (!ok) {
            // points[end - 1] is the farthest the anchor reaches: keep it and start from there.
            points[++kept] = points[end - 1];
            anchor = end - 1;
        }
    }
    points.resize(kept + 1);
}

}  // namespace eng::gfx
