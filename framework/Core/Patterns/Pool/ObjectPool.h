#pragma once
// A generic pool of reusable objects made by a factory. Every object it ever made sits in a ring of
// slots; free ones are handed out in round-robin order (a fresh pool of two or more starts at slot
// 1), taken back by ReleaseItem, and an exhausted pool grows by one object per request, with a
// warning. The pool neither activates nor parents anything: that is its owner's business.
//
// T is a nullable handle: engine::Ref<U> (what the pool manager keeps), a raw pointer or a smart
// pointer. A slot whose object is gone for the game (an empty Ref, or a scene object or component
// destroyed this frame) holds no object: the walk drops such a slot instead of handing it out.

#include "framework/Core/Patterns/Pool/ObjectPoolContainer.h"
#include "framework/Utility/TypeName.h"

#include "engine/core/object.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Zarvo {

namespace detail {

// True for no object, and for a scene object or component destroyed for the game (its memory may
// live on until the end of the frame).
bool IsGoneForGame(const engine::Object* object);
// Destroys a scene object, or the scene object a component belongs to; other kinds are left alone.
void DestroyPooledObject(const engine::Object* object);

void LogNoAvailableItem(std::string_view typeName);
void LogCreatedItemIsNull(std::string_view typeName);
void LogRefilled(int32_t amount, std::string_view typeName);
void LogNotInPool(std::string_view itemText);
void LogCleaned(int32_t remaining);

template <typename P>
const engine::Object* AsEngineObject(const P* pointer)
{
    if constexpr (std::is_base_of_v<engine::Object, P>) {
        return pointer;
    } else if constexpr (std::is_polymorphic_v<P>) {
        return dynamic_cast<const engine::Object*>(pointer);
    } else {
        return nullptr;
    }
}

template <typename P>
constexpr bool kMayBeEngineObject = std::is_base_of_v<engine::Object, P> || std::is_polymorphic_v<P>;

// What the pool needs of an item, from the object it points at.
template <typename P>
struct PooledPointee {
    static bool IsEmpty(const P* pointer)
    {
        if constexpr (kMayBeEngineObject<P>) {
            if (const engine::Object* object = AsEngineObject(pointer)) {
                return IsGoneForGame(object);
            }
        }
        return pointer == nullptr;
    }
    static std::string ToText(const P* pointer)
    {
        if (pointer == nullptr) {
            return {};
        }
        if constexpr (kMayBeEngineObject<P>) {
            if (const engine::Object* object = AsEngineObject(pointer)) {
                return object->ToString();
            }
        }
        return TypeName::FullOf(*pointer);
    }
    static void Destroy(const P* pointer)
    {
        if constexpr (kMayBeEngineObject<P>) {
            DestroyPooledObject(AsEngineObject(pointer));
        }
    }
    static std::string ShortTypeName() { return TypeName::Short(typeid(P)); }
};

} // namespace detail

// Item traits: a raw or smart pointer, keyed by address.
template <typename T>
struct ObjectPoolItem {
    using Pointee = std::remove_cvref_t<decltype(*std::declval<const T&>())>;
    using Key = const void*;

    static const Pointee* Get(const T& item)
    {
        if constexpr (std::is_pointer_v<T>) {
            return item;
        } else {
            return item.get();
        }
    }
    static std::optional<Key> KeyOf(const T& item)
    {
        const Pointee* pointer = Get(item);
        return pointer != nullptr ? std::optional<Key>(pointer) : std::nullopt;
    }
};

// An engine::Ref, keyed by the object's instance id, which is never reused.
template <typename U>
struct ObjectPoolItem<engine::Ref<U>> {
    using Pointee = U;
    using Key = int32_t;

    static const U* Get(const engine::Ref<U>& item) { return item.get(); }
    static std::optional<Key> KeyOf(const engine::Ref<U>& item)
    {
        const engine::Object* object = detail::AsEngineObject(item.get());
        return object != nullptr ? std::optional<Key>(object->GetInstanceID()) : std::nullopt;
    }
};

template <typename T>
class ObjectPool {
public:
    using Container = ObjectPoolContainer<T>;
    using Factory = std::function<T()>;

    // Makes `initialSize` objects at once.
    ObjectPool(Factory factoryFunc, int32_t initialSize)
        : _factoryFunc(std::move(factoryFunc))
    {
        if (initialSize > 0) {
            _listPool.reserve(static_cast<size_t>(initialSize));
            _lookupDic.reserve(static_cast<size_t>(initialSize));
        }
        Warm(initialSize);
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Slots in the ring, with or without an object.
    int32_t Count() const { return static_cast<int32_t>(_listPool.size()); }
    // Objects handed out and not taken back.
    int32_t CountUsedItems() const { return static_cast<int32_t>(_lookupDic.size()); }

    // The next free object after the last one looked at; when none is free, a warning and one new
    // object. A factory that gives nothing: a warning and an empty T.
    T GetItem()
    {
        Container* taken = nullptr;
        // One look per slot. A dropped slot takes no look away from the others: the cursor steps
        // back so that the next advance lands on the slot that moved into its place.
        for (int32_t looks = 0; looks < Count(); ++looks) {
            ++_lastIndex;
            if (_lastIndex >= Count()) {
                _lastIndex = 0;
            }
            Container& slot = *_listPool[static_cast<size_t>(_lastIndex)];
            if (IsEmpty(slot.Item)) {
                RemoveSlot(static_cast<size_t>(_lastIndex));
                --_lastIndex;
                --looks;
            } else if (!slot.Used()) {
                taken = &slot;
                break;
            }
        }
        if (taken == nullptr) {
            detail::LogNoAvailableItem(ShortTypeName());
            taken = &CreateContainer();
        }
        taken->Consume();
        const std::optional<Key> key = Traits::KeyOf(taken->Item);
        if (!key || IsEmpty(taken->Item)) {
            detail::LogCreatedItemIsNull(ShortTypeName());
            return T{};
        }
        for (auto& entry : _lookupDic) {
            if (entry.first == *key) {
                entry.second = taken;
                return taken->Item;
            }
        }
        _lookupDic.emplace_back(*key, taken);
        return taken->Item;
    }

    // Refills by half the slot count (at least 1) when fewer than a fifth of the slots hold an
    // object, or when there is no slot. Offered to callers; the pool never calls it itself.
    void AutoRefillIfNeeded()
    {
        const int32_t count = Count();
        const auto holding = static_cast<int32_t>(std::count_if(
            _listPool.begin(), _listPool.end(), [](const auto& slot) { return !IsEmpty(slot->Item); }));
        if (count == 0 || static_cast<float>(holding) / static_cast<float>(count) < kRefillRatio) {
            Refill(std::max(count / 2, 1));
        }
    }

    // Makes `amount` new objects and says so in the engine's log (also for 0 or less).
    void Refill(int32_t amount)
    {
        for (int32_t i = 0; i < amount; ++i) {
            CreateContainer();
        }
        detail::LogRefilled(amount, ShortTypeName());
    }

    // Every slot's object in ring order, empty ones included.
    std::vector<T> GetAllItems() const
    {
        std::vector<T> items;
        items.reserve(_listPool.size());
        for (const auto& slot : _listPool) {
            items.push_back(slot->Item);
        }
        return items;
    }

    // Frees the slot of an object handed out; anything else is refused with a warning.
    void ReleaseItem(const T& item)
    {
        if (const std::optional<Key> key = Traits::KeyOf(item)) {
            for (auto it = _lookupDic.begin(); it != _lookupDic.end(); ++it) {
                if (it->first == *key) {
                    it->second->Release();
                    EraseEntry(it);
                    return;
                }
            }
        }
        detail::LogNotInPool(detail::PooledPointee<Pointee>::ToText(Traits::Get(item)));
    }

    // Destroys every object the pool holds, handed out or not, and empties it.
    void DestroyAndClean()
    {
        while (!_listPool.empty()) {
            const Pointee* object = Traits::Get(_listPool.back()->Item);
            if (object != nullptr) {
                detail::PooledPointee<Pointee>::Destroy(object);
            }
            _listPool.pop_back();
        }
        _lookupDic.clear();
        detail::LogCleaned(Count());
    }

    // Forgets every slot; nothing is destroyed or deactivated.
    void Clear()
    {
        for (auto& slot : _listPool) {
            slot->Release();
        }
        _listPool.clear();
        _lookupDic.clear();
    }

private:
    using Traits = ObjectPoolItem<T>;
    using Pointee = typename Traits::Pointee;
    using Key = typename Traits::Key;

    static constexpr float kRefillRatio = 0.2f;

    static bool IsEmpty(const T& item) { return detail::PooledPointee<Pointee>::IsEmpty(Traits::Get(item)); }
    static std::string ShortTypeName() { return detail::PooledPointee<Pointee>::ShortTypeName(); }

    void Warm(int32_t capacity)
    {
        for (int32_t i = 0; i < capacity; ++i) {
            CreateContainer();
        }
    }

    // A new free slot at the end of the ring, filled by the factory.
    Container& CreateContainer()
    {
        auto slot = std::make_unique<Container>();
        if (_factoryFunc) {
            slot->Item = _factoryFunc();
        }
        _listPool.push_back(std::move(slot));
        return *_listPool.back();
    }

    // Drops a slot from the ring, and from the lookup when its object had been handed out.
    void RemoveSlot(size_t index)
    {
        const Container* slot = _listPool[index].get();
        for (auto it = _lookupDic.begin(); it != _lookupDic.end(); ++it) {
            if (it->second == slot) {
                EraseEntry(it);
                break;
            }
        }
        _listPool.erase(_listPool.begin() + static_cast<std::ptrdiff_t>(index));
    }

    template <typename Iterator>
    void EraseEntry(Iterator it)
    {
        *it = std::move(_lookupDic.back());
        _lookupDic.pop_back();
    }

    std::vector<std::unique_ptr<Container>> _listPool;
    // The objects handed out, with their slots. A flat list: pools hold a few dozen objects, and
    // handing out and taking back allocate nothing once it has grown.
    std::vector<std::pair<Key, Container*>> _lookupDic;
    Factory _factoryFunc;
    int32_t _lastIndex = 0;
};

} // namespace Zarvo
