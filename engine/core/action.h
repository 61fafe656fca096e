#pragma once
// Callables with an identity, and ordered lists of them.
//
// An Action made from (receiver, member function) equals any other made from the same pair and
// holds an engine-object receiver weakly: once the receiver is destroyed the action does nothing.
// Copied with a tree by Instantiate, it calls the copy's receiver when its receiver was inside the
// tree. An Action made from a lambda has an identity of its own, shared by its copies; what the
// lambda captured stays as it is in copies.

#include "engine/core/object.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// What makes two actions the same callback, whatever their arguments: the same lambda (its
// token), or the same receiver and member function.
struct ActionIdentity {
    const void* token = nullptr;
    const void* receiver = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};

    friend bool operator==(const ActionIdentity&, const ActionIdentity&) = default;
};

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

    // A member binding: Instantiate points the copy of an action whose receiver is inside the
    // copied tree at the copy's receiver; other receivers stay as they are.
    template <typename R, typename Method>
    requires std::is_member_function_pointer_v<Method> Action(R* receiver, Method method)
        : receiver_(detail::HandleOf(receiver), receiver)
        , call_(&CallMember<R, Method>)
    {
        static_assert(sizeof(Method) <= sizeof(method_), "member function pointer too large");
        std::memcpy(method_.data(), &method, sizeof(Method));
    }

    // Calls the function unless it is empty or its engine-object receiver is gone.
    void Invoke(Args... args) const
    {
        if (call_ != nullptr) {
            if (void* receiver = receiver_.get()) {
                call_(receiver, method_, std::forward<Args>(args)...);
            }
        } else if (function_) {
            function_(std::forward<Args>(args)...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    explicit operator bool() const { return call_ != nullptr || static_cast<bool>(function_); }

    // The receiver of a member action (nullptr for lambdas, or once an engine object is gone).
    void* Target() const { return receiver_.get(); }
    // The receiver as an engine object, when it is one and still exists.
    Object* TargetObject() const { return receiver_.handle() ? receiver_.handle()->object : nullptr; }
    // False only for a member action whose engine-object receiver was destroyed.
    bool IsTargetAlive() const { return receiver_.alive(); }

    ActionIdentity Identity() const
    {
        if (token_) {
            return {.token = token_.get()};
        }
        return {.receiver = call_ != nullptr ? receiver_.address() : nullptr, .method = method_};
    }

    friend bool operator==(const Action& a, const Action& b) { return a.Identity() == b.Identity(); }

private:
    using MethodBytes = decltype(ActionIdentity::method);

    template <typename R, typename Method>
    static void CallMember(void* receiver, const MethodBytes& bytes, Args... args)
    {
        Method method;
        std::memcpy(&method, bytes.data(), sizeof(Method));
        (static_cast<R*>(receiver)->*method)(std::forward<Args>(args)...);
    }

    std::function<void(Args...)> function_; // a lambda action
    std::shared_ptr<const char> token_; // identity of a lambda action
    detail::ObjectPointer receiver_; // a member action's receiver
    void (*call_)(void*, const MethodBytes&, Args...) = nullptr;
    MethodBytes method_{};
};

// An ordered list of actions. Invoking walks the list as it was when the call began, so handlers
// may add or remove handlers (themselves included) while it runs; the list is copied only when it
// changes.
template <typename... Args>
class Event {
public:
    using ActionType = Action<Args...>;

    Event() = default;
    // Copies share the list until one of them changes; inside a copied tree (Instantiate) the
    // copy takes its own list at once, so that its member actions can be pointed at the copy.
    Event(const Event& other)
        : list_(other.list_)
    {
        OwnListInCopies();
    }
    Event(Event&&) noexcept = default;
    Event& operator=(const Event& other)
    {
        list_ = other.list_;
        OwnListInCopies();
        return *this;
    }
    Event& operator=(Event&&) noexcept = default;
    ~Event() = default;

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
    void OwnListInCopies()
    {
        if (list_ && detail::ActiveCopyContext() != nullptr) {
            list_ = std::make_shared<const std::vector<ActionType>>(*list_);
        }
    }

    std::shared_ptr<const std::vector<ActionType>> list_;
};

} // namespace engine
