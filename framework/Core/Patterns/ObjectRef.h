#pragma once
// A reference to an object of either kind, as the framework's registries hold them (services,
// dependency bindings, injected objects), so that none of them ever holds a dangling object:
// - an engine object (a component, a game object, or an interface one implements) is held weakly
//   and reads as empty once it is destroyed, like engine::Ref;
// - a plain object is handed over as a std::shared_ptr and kept alive while a reference to it
//   exists. A bare pointer to a plain object makes an empty reference, as it does for engine::Ref.
//
//   ObjectRef<IAudio> audio(component);                   // empty once the component is destroyed
//   ObjectRef<Config> config(std::make_shared<Config>()); // lives as long as the reference

#include "engine/core/object.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace Zarvo {

template <typename T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) { }
    ObjectRef(T* pointer)
        : handle_(engine::detail::HandleOf(pointer))
        , pointer_(handle_ ? pointer : nullptr)
    {
    }
    template <typename U>
    requires std::convertible_to<U*, T*> ObjectRef(std::shared_ptr<U> owned)
        : handle_(engine::detail::HandleOf(owned.get()))
        , pointer_(owned.get())
        , owner_(std::move(owned))
    {
    }
    template <typename U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) ObjectRef(const ObjectRef<U>& other)
        : handle_(other.handle_)
        , pointer_(other.pointer_)
        , owner_(other.owner_)
    {
    }

    // The object, or nullptr when there is none or it was destroyed.
    T* get() const { return alive() ? pointer_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    // The same reference typed as U: `U` must be the type the object was referenced as before it
    // was made untyped (ObjectRef<void>), or a base of T.
    template <typename U>
    ObjectRef<U> StaticCast() const
    {
        ObjectRef<U> cast;
        cast.handle_ = handle_;
        cast.pointer_ = static_cast<U*>(pointer_);
        cast.owner_ = owner_;
        return cast;
    }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.pointer_ == b.pointer_; }

private:
    template <typename U>
    friend class ObjectRef;

    bool alive() const { return !handle_ || handle_->object != nullptr; }

    std::shared_ptr<engine::ObjectHandle> handle_;
    T* pointer_ = nullptr;
    std::shared_ptr<const void> owner_;
};

} // namespace Zarvo
