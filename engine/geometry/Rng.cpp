#include "engine/geometry/Rng.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
constexpr std::uint64_t Stream = 54u;  // sequence selector; any value works, fixed for reproducibility

std::uint64_t& GlobalSeedValue() {
    static std::uint64_t seed = 0;
    return seed;
}
}  // namespace

void Rng::Seed(std::uint64_t seed) {
    _state = 0;
    _increment = (Stream << 1u) | 1u;
    NextU32();
    _state += seed;
    NextU32();
}

std::uint32_t Rng::NextU32() {
    const std::uint64_t old = _state;
    _state = old * Multiplier + _increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

std::uint32_t Rng::Below(std::uint32_t bound) {
    // Reject the low values that would make some results more likely than others.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t r = NextU32();
        if (r >= threshold) return r % bound;
    }
}

int Rng::Range(int lo, int hiExclusive) {
    if (lo == hiExclusive) return lo;
    const auto span = static_cast<std::uint32_t>(
        static_cast<std::int64_t>(std::max(lo, hiExclusive)) - static_cast<std::int64_t>(std::min(lo, hiExclusive)));
    const std::uint32_t offset = Below(span);
    if (lo < hiExclusive) return static_cast<int>(static_cast<std::int64_t>(lo) + offset);
    return static_cast<int>(static_cast<std::int64_t>(lo) - offset);
}

float Rng::Value() {
    // 24 random bits map exactly onto floats, so 0 and 1 are both reachable.
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
}

float Rng::Range(float a, float b) {
    const float v = a + (b - a) * Value();
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

Vec2 Rng::InsideUnitCircle() {
    for (;;) {
        const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.LengthSquared() <= 1.0f) return p;
    }
}

Vec2 Rng::OnUnitCircle() {
    // Normalising a point of the disc keeps to sqrt, which is exact everywhere (unlike sin and cos).
    for (;;) {
        const Vec2 p = InsideUnitCircle();
        const float len2 = p.LengthSquared();
        if (len2 > 1e-4f) return p / std::sqrt(len2);
    }
}

Rng& Rng::Global() {
    static Rng rng(GlobalSeedValue());
    return rng;
}

void Rng::SetGlobalSeed(std::uint64_t seed) {
    GlobalSeedValue() = seed;
    Global().Seed(seed);
}

std::uint64_t Rng::GlobalSeed() { return GlobalSeedValue(); }

}  // namespace eng
