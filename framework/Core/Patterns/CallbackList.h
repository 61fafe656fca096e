#pragma once
// The ordered callbacks of one message (an event class, an observer topic, a blackboard key),
// walked live: a callback that changes the list it is called from (adds to it, or takes something
// out of it) ends the walk with an InvalidOperationException once it returns, and the change stays
// made. Changes that change nothing (adding what a set already holds, removing what is not there)
// are no change. A callback may remove itself or others without being destroyed while it runs.
//
// Owners keep their lists in a std::shared_ptr and walk a copy of it, so a list taken out of its
// owner's map during a walk lives on until the walk ends.

#include "engine/core/exception.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zarvo {

template <typename Callback>
class CallbackList {
public:
    // Appends, even when an equal callback is there already.
    void Add(Callback callback)
    {
        items_.push_back(std::make_shared<const Callback>(std::move(callback)));
        ++version_;
    }
    // Appends unless an equal callback is there already; true when it was appended.
    bool AddUnique(Callback callback)
    {
        if (Contains(callback)) {
            return false;
        }
        Add(std::move(callback));
        return true;
    }
    // Removes the first callback equal to `callback`; true when there was one.
    bool RemoveFirst(const Callback& callback)
    {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (*items_[i] == callback) {
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
                ++version_;
                return true;
            }
        }
        return false;
    }
    bool Contains(const Callback& callback) const
    {
        for (const auto& item : items_) {
            if (*item == callback) {
                return true;
            }
        }
        return false;
    }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    // Calls `call(callback)` for each callback in order. An error a callback raises ends the walk
    // and reaches the caller. `describe()` names the list in the error of a change during the walk.
    template <typename Call, typename Describe>
    void Walk(Call&& call, Describe&& describe) const
    {
        const uint64_t version = version_;
        for (size_t i = 0; i < items_.size(); ++i) {
            const std::shared_ptr<const Callback> item = items_[i];
            call(*item);
            if (version_ != version) {
                throw engine::InvalidOperationException(
                    std::string(describe()) + " changed while they were being called.");
            }
        }
    }

private:
    std::vector<std::shared_ptr<const Callback>> items_;
    uint64_t version_ = 0;
};

} // namespace Zarvo
