#pragma once
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/geometry/Rng.h"

namespace game {

// Uniform random picks from collections (the process-wide generator).
class CommonUtils {
public:
    // A uniform index in [0, count); an empty collection throws std::invalid_argument("Data is empty").
    template <class T>
    static int GetRandomIndex(std::span<const T> data) {
        if (data.empty()) throw std::invalid_argument("Data is empty");
        return eng::Rng::Global().Range(0, static_cast<int>(data.size()));
    }
    template <class T>
    static int GetRandomIndex(const std::vector<T>& data) {
        return GetRandomIndex(std::span<const T>(data));
    }
    template <class T>
    static const T& GetRandom(const std::vector<T>& data) {
        return data[static_cast<std::size_t>(GetRandomIndex(data))];
    }
};

}  // namespace game
