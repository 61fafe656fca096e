#pragma once
// Running an action over every element of a list or an array, in order.

#include "engine/core/exception.h"

#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

class Ex {
public:
    // An action that adds to or removes from the list while it runs ends the walk with an
    // engine::InvalidOperationException.
    template <typename T, typename F>
    static void For(std::vector<T>& list, F&& action)
    {
        const size_t count = list.size();
        for (size_t i = 0; i < count; ++i) {
            action(list[i]);
            if (list.size() != count) {
                throw engine::InvalidOperationException(
                    "Collection was modified; enumeration operation may not execute.");
            }
        }
    }

    template <typename T, typename F>
    static void For(std::span<T> array, F&& action)
    {
        for (T& element : array) {
            action(element);
        }
    }
    // A built-in or a standard array, as a span.
    template <typename T, size_t N, typename F>
    static void For(T (&array)[N], F&& action)
    {
        For(std::span<T>(array), std::forward<F>(action));
    }
    template <typename T, size_t N, typename F>
    static void For(std::array<T, N>& array, F&& action)
    {
        For(std::span<T>(array), std::forward<F>(action));
    }
};
