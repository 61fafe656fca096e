/*
 * Stores both values itself; a default-made Pair of int and float holds 0 and 0.
 */
#pragma once
// A two-field record.

#include <utility>

template <typename T1, typename T2>
class Pair {
public:
    Pair() = default;
    Pair(T1 first, T2 second)
        : First(std::move(first))
        , Second(std::move(second))
    {
    }

    T1 First{};
    T2 Second{};
};
