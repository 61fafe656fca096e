#pragma once
// List comparison, the nearest component, mapping and clean-up.

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

namespace Zarvo {

class ListUtils {
public:
    template <typename T, typename R>
    using MapFunc = std::function<R(T)>;
    template <typename T>
    using FilterFunc = std::function<bool(T)>;

    // Whether the lists hold the same elements, as many times each, in any order. Consumes both:
    // from the last element of list1 down, each is removed with the first equal element of list2;
    // the first element without a match ends the walk with false, the lists as far as it got.
    template <typename T>
    static bool CompareLists(std::vector<T>& list1, std::vector<T>& list2)
    {
        if (list1.size() != list2.size()) {
            return false;
        }
        while (!list1.empty()) {
            const auto match = std::find(list2.begin(), list2.end(), list1.back());
            if (match == list2.end()) {
                return false;
            }
            list1.pop_back();
            list2.erase(match);
        }
        return true;
    }

    // The component whose object's world position is nearest the point (the first of equally near
    // ones); nullptr for an empty collection. Missing entries are passed over.
    template <typename T>
    static T* GetClosest(std::span<T* const> collection, const engine::Vector3& toPoint)
    {
        T* closest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (T* element : collection) {
            if (element == nullptr) {
                continue;
            }
            const float distance = (element->transform()->position() - toPoint).sqrMagnitude();
            if (distance < best) {
                best = distance;
                closest = element;
            }
        }
        return closest;
    }

    // A new list of `func` applied to each element in order.
    template <typename T, typename F>
    static auto Map(const std::vector<T>& list, F&& func) -> std::vector<std::invoke_result_t<F&, const T&>>
    {
        std::vector<std::invoke_result_t<F&, const T&>> mapped;
        mapped.reserve(list.size());
        for (const T& element : list) {
            mapped.push_back(func(element));
        }
        return mapped;
    }

    // Removes every missing reference (a null pointer, an empty Ref).
    template <typename T>
    static void RefreshList(std::vector<T>& list)
    {
        std::erase_if(list, [](const T& element) { return !element; });
    }

    static std::vector<engine::Vector3>& AddFirstList(
        std::vector<engine::Vector3>& list, const engine::Vector3& obj);
    static std::vector<engine::Vector3>& AddLastList(
        std::vector<engine::Vector3>& list, const engine::Vector3& obj);
};

} // namespace Zarvo
