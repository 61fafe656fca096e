#pragma once
// Small algorithms for per-frame code.

#include <iterator>
#include <utility>

namespace engine {

// A stable sort that never allocates (std::stable_sort takes a temporary buffer from the heap).
// Insertion sort: for the short lists a frame sorts (canvases, cameras, sprites, layout roots),
// which are mostly in last frame's order already, it is close to linear.
template <typename Iterator, typename Less>
void StableSortInPlace(Iterator first, Iterator last, Less less)
{
    if (first == last) {
        return;
    }
    for (Iterator i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        Iterator hole = i;
        while (hole != first && less(value, *std::prev(hole))) {
            *hole = std::move(*std::prev(hole));
            --hole;
        }
        *hole = std::move(value);
    }
}

} // namespace engine
