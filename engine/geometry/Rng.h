#pragma once
#include <cstdint>
#include <span>
#include <utility>

#include "engine/core/Math.h"

namespace eng {

// Deterministic random numbers (PCG32): the same seed gives the same sequence on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextU32();
    // Uniform in [lo, hiExclusive); with the bounds given high to low, in (hiExclusive, lo].
    // Equal bounds give lo.
    int Range(int lo, int hiExclusive);
    // Uniform between a and b, both included, whichever is larger.
    float Range(float a, float b);
    // Uniform in [0, 1], both included.
    float Value();
    // Uniform inside the unit disc.
    Vec2 InsideUnitCircle();
    // Uniform on the unit circle (length 1).
    Vec2 OnUnitCircle();

    // Fisher–Yates: for i from the last index down to 1, swap element i with a uniform one of [0, i].
    template <class T>
    void Shuffle(std::span<T> items) {
        for (std::size_t i = items.size(); i-- > 1;) {
            const auto j = static_cast<std::size_t>(Range(0, static_cast<int>(i) + 1));
            using std::swap;
            swap(items[i], items[j]);
        }
    }

    // The process-wide generator (the command line's seed option sets it).
    static Rng& Global();
    static void SetGlobalSeed(std::uint64_t seed);
    static std::uint64_t GlobalSeed();

private:
    std::uint32_t Below(std::uint32_t bound);  // uniform in [0, bound), bound > 0

    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

}  // namespace eng
