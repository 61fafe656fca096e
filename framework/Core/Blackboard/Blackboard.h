#pragma once
// A board of named values shared between parts of a game. Any code writes a value under a key,
// reads it back as a type, and subscribes to the key's changes. Each value carries the priority
// and read-only flag of the write that stored it: a later write to a read-only key, or one of a
// lower priority, is refused with a warning. Values are the engine's boxed values (numbers, flags,
// texts, vectors, colours and engine objects, the last by reference).
//
//   board.SetValue("speed", 12.5f, 5);
//   float speed = board.GetValue<float>("speed");
//   board.Subscribe<float>("speed", engine::Action<float>(this, &Hud::OnSpeed));
//
// Callbacks run after each accepted write of their key, in the order they were subscribed; an
// error one raises ends the notification and reaches the writer (the value stays). Subscribing to
// the key being notified, from inside one of its callbacks, ends the notification with an
// engine::InvalidOperationException once that callback returns; removing callbacks meanwhile
// (Unsubscribe, RemoveKey, Clear) lets it go on over the callbacks it started with.

#include "framework/Core/Patterns/CallbackList.h"

#include "engine/core/action.h"
#include "engine/core/boxed.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/io/json_record.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace Zarvo {

class BlackboardData;

namespace blackboard_detail {

template <typename T, typename V>
struct IsAlternative : std::false_type {
};
template <typename T, typename... A>
struct IsAlternative<T, std::variant<A...>> : std::disjunction<std::is_same<T, A>...> {
};

template <typename T>
inline constexpr bool kIsObjectPointer = std::is_pointer_v<T>&& std::is_class_v<std::remove_pointer_t<T>>;

template <typename T>
struct IsRef : std::false_type {
};
template <typename X>
struct IsRef<engine::Ref<X>> : std::true_type {
};

// The value as a box: engine objects (pointers and Refs to them, or to interfaces they implement)
// by reference, an owned engine object kept alive by the box, the rest as the box's own copy.
template <typename T>
engine::Boxed Box(const T& value)
{
    if constexpr (std::is_same_v<T, engine::Boxed>) {
        return value;
    } else if constexpr (kIsObjectPointer<T>) {
        using X = std::remove_cv_t<std::remove_pointer_t<T>>;
        auto* object = const_cast<X*>(value);
        if constexpr (std::is_base_of_v<engine::Object, X>) {
            return engine::Boxed(static_cast<engine::Object*>(object));
        } else {
            return engine::Boxed(dynamic_cast<engine::Object*>(object));
        }
    } else if constexpr (IsRef<T>::value) {
        return Box(value.get());
    } else {
        static_assert(std::is_constructible_v<engine::Boxed, const T&>, "the blackboard holds boxed values");
        return engine::Boxed(value);
    }
}

// The boxed value as a T: exactly T for plain values (an enumeration from its integer), an object
// of class T or derived from it for pointers and Refs. False when it is not a T.
template <typename T>
bool Unbox(const engine::Boxed& box, T& out)
{
    if constexpr (std::is_same_v<T, engine::Boxed>) {
        out = box;
        return true;
    } else if constexpr (kIsObjectPointer<T>) {
        if (T object = dynamic_cast<T>(box.AsObject())) {
            out = object;
            return true;
        }
        return false;
    } else if constexpr (IsRef<T>::value) {
        decltype(out.get()) object = nullptr;
        if (Unbox(box, object)) {
            out = object;
            return true;
        }
        return false;
    } else if constexpr (std::is_enum_v<T>) {
        if (const auto* number = box.TryGet<int64_t>()) {
            out = static_cast<T>(*number);
            return true;
        }
        return false;
    } else {
        static_assert(IsAlternative<T, engine::Boxed::Value>::value, "the blackboard holds boxed values");
        if (const T* value = box.TryGet<T>()) {
            out = *value;
            return true;
        }
        return false;
    }
}

// The type's full name; a pointer's or Ref's is that of the class it points to.
std::string FullName(const std::type_info& type);
template <typename T>
std::string TypeNameOf()
{
    if constexpr (kIsObjectPointer<T>) {
        return FullName(typeid(std::remove_cv_t<std::remove_pointer_t<T>>));
    } else if constexpr (IsRef<T>::value) {
        return TypeNameOf<decltype(std::declval<T>().get())>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else {
        return FullName(typeid(T));
    }
}

} // namespace blackboard_detail

class Blackboard {
public:
    // One stored value with the priority and read-only flag of the write that stored it.
    struct BlackboardValue {
        engine::Boxed value;
        int32_t priority = 0;
        bool isReadOnly = false;
        LANESPLIT_RECORD(BlackboardValue, value, priority, isReadOnly)
    };
    using Values = std::map<std::string, BlackboardValue, std::less<>>;

    // The keys of one priority, found as they are walked (the board as it is then).
    class KeysByPriority {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using difference_type = std::ptrdiff_t;
            using value_type = std::string;
            using pointer = const std::string*;
            using reference = const std::string&;

            iterator() = default;
            reference operator*() const { return at_->first; }
            pointer operator->() const { return &at_->first; }
            iterator& operator++()
            {
                ++at_;
                Skip();
                return *this;
            }
            iterator operator++(int)
            {
                iterator before = *this;
                ++*this;
                return before;
            }
            friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }

        private:
            friend class KeysByPriority;
            iterator(Values::const_iterator at, Values::const_iterator end, int32_t priority)
                : at_(at)
                , end_(end)
                , priority_(priority)
            {
                Skip();
            }
            void Skip()
            {
                while (at_ != end_ && at_->second.priority != priority_) {
                    ++at_;
                }
            }

            Values::const_iterator at_;
            Values::const_iterator end_;
            int32_t priority_ = 0;
        };

        iterator begin() const { return iterator(values_->begin(), values_->end(), priority_); }
        iterator end() const { return iterator(values_->end(), values_->end(), priority_); }

    private:
        friend class Blackboard;
        KeysByPriority(const Values& values, int32_t priority)
            : values_(&values)
            , priority_(priority)
        {
        }

        const Values* values_;
        int32_t priority_;
    };

    Blackboard();
    Blackboard(const Blackboard&) = delete;
    Blackboard& operator=(const Blackboard&) = delete;
    ~Blackboard();

    // Keeps the defaults, writes them to the board (BlackboardData::SetDefaultValues), then keeps
    // the associated object.
    void SetData(BlackboardData* defaultData, engine::GameObject* pingObject);

    template <typename T>
    void SetValue(std::string_view key, const T& value, int32_t priority = 0, bool isReadOnly = false)
    {
        Write(key, blackboard_detail::Box(value), priority, isReadOnly);
    }

    // The key's value as a T; T's default after an error line when the key is missing or holds
    // something else.
    template <typename T>
    T GetValue(std::string_view key) const
    {
        T value{};
        const auto found = k_DataBlackboard.find(key);
        if (found == k_DataBlackboard.end()) {
            LogMissing(key);
        } else if (!blackboard_detail::Unbox(found->second.value, value)) {
            LogCastError(key, blackboard_detail::TypeNameOf<T>());
            value = T{};
        }
        return value;
    }

    // True with the key's value when it holds a T; false with T's default. Logs nothing.
    template <typename T>
    bool TryGetValue(std::string_view key, T& value) const
    {
        value = T{};
        const auto found = k_DataBlackboard.find(key);
        if (found != k_DataBlackboard.end() && blackboard_detail::Unbox(found->second.value, value)) {
            return true;
        }
        value = T{};
        return false;
    }

    template <typename T>
    std::string GetKey(std::string_view key) const
    {
        return std::string(key);
    }

    // Called after every accepted write of the key, whatever the value.
    void Subscribe(std::string_view key, engine::Action<> callback);
    // Called with the new value after every accepted write of the key that stores a T.
    template <typename T>
    void Subscribe(std::string_view key, engine::Action<T> callback)
    {
        AddCallback(key, [callback = std::move(callback)](const engine::Boxed& value) {
            T typed{};
            if (blackboard_detail::Unbox(value, typed)) {
                callback(typed);
            }
        });
    }
    // Removes every callback of the key.
    void Unsubscribe(std::string_view key);

    // Empties the board but its read-only values, drops every callback, then writes the defaults
    // again.
    void Clear();
    bool HasKey(std::string_view key) const;
    // Removes the key's value and callbacks, unless it is read-only (a warning).
    void RemoveKey(std::string_view key);
    // -1 for a key without a value.
    int32_t GetPriority(std::string_view key) const;
    bool IsReadOnly(std::string_view key) const;

    template <typename T>
    std::map<std::string, T> GetAllValuesOfType() const
    {
        std::map<std::string, T> values;
        for (const auto& [key, stored] : k_DataBlackboard) {
            T typed{};
            if (blackboard_detail::Unbox(stored.value, typed)) {
                values.emplace(key, typed);
            }
        }
        return values;
    }
    KeysByPriority GetKeysByPriority(int32_t priority) const
    {
        return KeysByPriority(k_DataBlackboard, priority);
    }
    // The board's own values: changes made here bypass the write rule and the callbacks.
    Values& GetAllValues() { return k_DataBlackboard; }
    const Values& GetAllValues() const { return k_DataBlackboard; }

    engine::GameObject* GetPingObject() const { return _pingObject.get(); }

private:
    friend class BlackboardManager;

    // Takes the new value; plain values are each callback's own copy.
    using Callback = std::function<void(const engine::Boxed&)>;
    using Callbacks = CallbackList<Callback>;

    // The write rule, then Store.
    void Write(std::string_view key, engine::Boxed value, int32_t priority, bool isReadOnly);
    // Replaces the key's record and calls its callbacks.
    void Store(std::string_view key, BlackboardValue record);
    void AddCallback(std::string_view key, Callback callback);
    void PingObject(engine::GameObject* pingObject);
    static void LogMissing(std::string_view key);
    static void LogCastError(std::string_view key, const std::string& typeName);

    Values k_DataBlackboard;
    std::map<std::string, std::shared_ptr<Callbacks>, std::less<>> k_Callbacks;
    engine::Ref<BlackboardData> _defaultData;
    engine::Ref<engine::GameObject> _pingObject;
};

} // namespace Zarvo
