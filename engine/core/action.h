#pragma once
// Callables with an identity, and ordered lists of them.
//
// An Action made from (receiver, member function) equals any other made from the same pair and
// holds an engine-object receiver weakly: once the receiver is destroyed the action does nothing.
// An Action made from a lambda has an identity of its own, shared by its copies.

#include "engine/core/object.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Action {
public:
    Action() = default;
    Action(std::nullptr_t) { }

    template <typename F>
    requires(
        std::is_invocable_v<F&,
            Args...> && !std::is_same_v<std::decay_t<F>, Action> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
        Action(F function)
        : function_(std::move(function))
        , token_(std::make_shared<const char>('\0'))
    {
    }

    template <typename R, typename Method>
    requires std::is_member_function_pointer_v<Method> Action(R* receiver, Method method)
        : receiver_(receiver)
        , handle_(detail::HandleOf(receiver))
    {
        static_assert(sizeof(Method) <= sizeof(method_), "member function pointer too large");
        std::memcpy(method_.data(), &method, sizeof(Method));
        function_ = [receiver, method](Args... args) { (receiver->*method)(std::forward<Args>(args)...); };
    }

    // Calls the function unless it is empty or its engine-object receiver is gone.
    void Invoke(Args... args) const
    {
        if (function_ && IsTargetAlive()) {
            function_(std::forward<Args>(args)...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    explicit operator bool() const { return static_cast<bool>(function_); }

    // The receiver of a member action (nullptr for lambdas, or once an engine object is gone).
    void* Target() const { return IsTargetAlive() ? receiver_ : nullptr; }
    // The receiver as an engine object, when it is one and still exists.
    Object* TargetObject() const { return handle_ ? handle_->object : nullptr; }
    // False only for a member action whose engine-object receiver was destroyed.
    bool IsTargetAlive() const { return !handle_ || handle_->object != nullptr; }

    friend bool operator==(const Action& a, const Action& b)
    {
        if (a.token_ || b.token_) {
            return a.token_ == b.token_;
        }
        if (!a.function_ || !b.function_) {
            return !a.function_ && !b.function_;
        }
        return a.receiver_ == b.receiver_ && a.method_ == b.method_;
    }

private:
    std::function<void(Args...)> function_;
    std::shared_ptr<const char> token_; // identity of a lambda action
    void* receiver_ = nullptr;
    std::shared_ptr<ObjectHandle> handle_; // set when the receiver is an engine object
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
};

// An ordered list of actions. Invoking walks the list as it was when the call began, so handlers
// may add or remove handlers (themselves included) while it runs; the list is copied only when it
// changes.
template <typename... Args>
class Event {
public:
    using ActionType = Action<Args...>;

    void Add(ActionType action)
    {
        if (!action) {
            return;
        }
        auto next = list_ ? std::make_shared<std::vector<ActionType>>(*list_)
                          : std::make_shared<std::vector<ActionType>>();
        next->push_back(std::move(action));
        list_ = std::move(next);
    }
    // Removes the last action equal to `action`; nothing when there is none.
    void Remove(const ActionType& action)
    {
        if (!list_) {
            return;
        }
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i] == action) {
                auto next = std::make_shared<std::vector<ActionType>>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }
    Event& operator+=(ActionType action)
    {
        Add(std::move(action));
        return *this;
    }
    Event& operator-=(const ActionType& action)
    {
        Remove(action);
        return *this;
    }
    void Clear() { list_.reset(); }
    bool empty() const { return !list_ || list_->empty(); }
    size_t count() const { return list_ ? list_->size() : 0; }
    bool Contains(const ActionType& action) const
    {
        if (list_) {
            for (const auto& item : *list_) {
                if (item == action) {
                    return true;
                }
            }
        }
        return false;
    }

    void Invoke(Args... args) const
    {
        const auto snapshot = list_;
        if (!snapshot) {
            return;
        }
        for (const auto& action : *snapshot) {
            action.Invoke(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::shared_ptr<const std::vector<ActionType>> list_;
};

} // namespace engine
