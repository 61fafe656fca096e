#pragma once
// A small map that keeps its entries in the order they were first inserted, for the registries
// whose walks follow that order (boards by name, states, procedure nodes by type). Lookups are
// linear: it is meant for a handful of entries.

#include <cstddef>
#include <utility>
#include <vector>

namespace Zarvo {

template <typename K, typename V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    template <typename Q>
    V* Find(const Q& key)
    {
        for (Entry& entry : entries_) {
            if (entry.first == key) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    template <typename Q>
    const V* Find(const Q& key) const
    {
        return const_cast<OrderedMap*>(this)->Find(key);
    }
    template <typename Q>
    bool Contains(const Q& key) const
    {
        return Find(key) != nullptr;
    }
    // The value of `key`, appended as `value` when the key is new.
    V& Emplace(K key, V value)
    {
        if (V* found = Find(key)) {
            return *found;
        }
        entries_.emplace_back(std::move(key), std::move(value));
        return entries_.back().second;
    }
    // Sets the value of `key`, appending the key when it is new.
    V& Set(K key, V value)
    {
        if (V* found = Find(key)) {
            *found = std::move(value);
            return *found;
        }
        entries_.emplace_back(std::move(key), std::move(value));
        return entries_.back().second;
    }
    // Removes the key; true when it was there. The others keep their order.
    template <typename Q>
    bool Erase(const Q& key)
    {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].first == key) {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    void Clear() { entries_.clear(); }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

} // namespace Zarvo
