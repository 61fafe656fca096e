#pragma once
// A list of receivers without duplicates.

#include <algorithm>
#include <functional>
#include <vector>

namespace Zarvo {

template <typename T>
class UpdateContainer {
public:
    const std::vector<T*>& GetUpdates() const { return _updates; }

    // Appends the item unless it is already in the list.
    void Add(T* item)
    {
        if (std::find(_updates.begin(), _updates.end(), item) == _updates.end()) {
            _updates.push_back(item);
        }
    }
    // Removes the first equal item.
    void Remove(T* item)
    {
        const auto it = std::find(_updates.begin(), _updates.end(), item);
        if (it != _updates.end()) {
            _updates.erase(it);
        }
    }
    // Calls `action` for every item, in list order.
    void Execute(const std::function<void(T*)>& action) const
    {
        for (T* item : _updates) {
            if (action) {
                action(item);
            }
        }
    }

private:
    std::vector<T*> _updates;
};

} // namespace Zarvo
