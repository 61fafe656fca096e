#pragma once
// A list of receivers without duplicates. A receiver may add or remove receivers from inside a
// pass over the list: the list itself changes after the pass, so the pass goes on over the list
// it started with, except that a receiver removed during the pass is not called any more.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace Zarvo {

template <typename T>
class UpdateContainer {
public:
    // The list; during a pass, the list the pass started with.
    const std::vector<T*>& GetUpdates() const { return _updates; }

    // Appends the item unless it is already in the list.
    void Add(T* item)
    {
        if (passes_ > 0) {
            pending_.push_back({item, true});
            return;
        }
        if (std::find(_updates.begin(), _updates.end(), item) == _updates.end()) {
            _updates.push_back(item);
        }
    }
    // Removes the first equal item.
    void Remove(T* item)
    {
        if (passes_ > 0) {
            pending_.push_back({item, false});
            return;
        }
        const auto it = std::find(_updates.begin(), _updates.end(), item);
        if (it != _updates.end()) {
            _updates.erase(it);
        }
    }
    // Calls `action` for every item, in list order.
    void Execute(const std::function<void(T*)>& action)
    {
        if (action) {
            ForEach(action);
        }
    }
    // Calls `call` for every item, in list order; no allocation once the list has settled.
    template <typename Call>
    void ForEach(Call&& call)
    {
        Pass pass(*this);
        for (size_t i = 0; i < _updates.size(); ++i) {
            T* item = _updates[i];
            if (!RemovedDuringPass(item)) {
                call(item);
            }
        }
    }

private:
    struct Change {
        T* item;
        bool add;
    };

    // Counts the passes under way; the outermost one applies the changes made during it.
    class Pass {
    public:
        explicit Pass(UpdateContainer& owner)
            : owner_(owner)
        {
            ++owner_.passes_;
        }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        ~Pass()
        {
            if (--owner_.passes_ == 0) {
                owner_.ApplyPending();
            }
        }

    private:
        UpdateContainer& owner_;
    };

    // The last change asked for the item during the pass removes it.
    bool RemovedDuringPass(const T* item) const
    {
        for (size_t i = pending_.size(); i-- > 0;) {
            if (pending_[i].item == item) {
                return !pending_[i].add;
            }
        }
        return false;
    }

    void ApplyPending()
    {
        for (const Change& change : pending_) {
            change.add ? Add(change.item) : Remove(change.item);
        }
        pending_.clear();
    }

    std::vector<T*> _updates;
    std::vector<Change> pending_;
    int passes_ = 0;
};

} // namespace Zarvo
