#pragma once
#include <functional>
#include <span>

#include "engine/geometry/Rng.h"

namespace game {

// Small operations over arrays.
class ArrayExtensions {
public:
    template <class T, class F>
    static void For(std::span<T> array, F&& action) {
        if constexpr (requires { static_cast<bool>(action); })
            if (!static_cast<bool>(action)) return;
        for (std::size_t i = 0; i < array.size(); ++i) {
            if constexpr (std::is_invocable_v<F, T&, int>)
                action(array[i], static_cast<int>(i));
            else
                action(array[i]);
        }
    }
    // A uniform element, or the empty value for an empty array.
    template <class T>
    static T Random(std::span<const T> array) {
        if (array.empty()) return T{};
        return array[static_cast<std::size_t>(eng::Rng::Global().Range(0, static_cast<int>(array.size())))];
    }
    // In place, Fisher-Yates.
    template <class T>
    static void Shuffle(std::span<T> array) {
        eng::Rng::Global().Shuffle(array);
    }
};

}  // namespace game
