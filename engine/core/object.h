#pragma once
// The base of everything that lives in a scene, and the weak handle that refers to one.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Object;
class Transform;
struct Quaternion;
struct Vector3;

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct ObjectHandle {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: its own id and handle, the same name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // Unique among the objects of a Runtime, never 0.
    int32_t GetInstanceID() const { return instanceId_; }

    // "Name (Type)", the type by its qualified name joined with ".".
    virtual std::string ToString() const;
    std::string TypeName() const;

    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

    // Destroys an object (a game object with its subtree, or one component) at the end of the
    // frame, or once `delay` seconds of scaled time have passed. Until then it still exists.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once: callbacks run now and Refs read as empty on return.
    static void DestroyImmediate(Object* object);
    // Live components of type T (is-a) on active objects, in creation order; inactive ones too
    // when asked.
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);

    // Copies an object tree (a game object, or a component's object) into the active scene, or
    // under `parent`. The copy keeps the original's active state and wakes only if active; its
    // root is named "<name>(Clone)"; Refs that pointed inside the original point inside the copy.
    // For a component, the copy's matching component is returned.
    template <typename T>
    static T* Instantiate(const T* original);
    template <typename T>
    static T* Instantiate(const T* original, Transform* parent, bool worldPositionStays = false);
    template <typename T>
    static T* Instantiate(
        const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

protected:
    // The untyped copy behind Instantiate: returns the copy of `wanted` (an object of the tree).
    static Object* CopyTree(const Object* wanted, Transform* parent, bool worldPositionStays,
        const Vector3* position, const Quaternion* rotation);

    // Makes every Ref to this object read as empty. Called once the object is gone for the game.
    void ReleaseHandle();

private:
    std::string name_;
    int32_t instanceId_ = 0;
    std::shared_ptr<ObjectHandle> handle_;
};

// A C++ type name as the game shows it: "Zarvo::SoundManager" reads "Zarvo.SoundManager"; engine
// types drop their namespace ("GameObject").
std::string DisplayTypeName(const char* mangledName);

template <typename T>
std::string DisplayTypeName()
{
    return DisplayTypeName(typeid(T).name());
}

namespace detail {

template <typename T>
std::shared_ptr<ObjectHandle> HandleOf(T* pointer)
{
    if (pointer == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        return pointer->handle();
    } else if constexpr (!std::is_polymorphic_v<T>) {
        return nullptr;
    } else {
        const auto* object = dynamic_cast<const Object*>(pointer);
        return object != nullptr ? object->handle() : nullptr;
    }
}

} // namespace detail

// While a tree of objects is copied (Instantiate), every Ref that is copied or assigned is recorded
// here, so that afterwards Refs that pointed inside the source tree can be pointed at the copy.
class CopyContext {
public:
    using Map = std::unordered_map<const Object*, Object*>;
    using Fixup = void (*)(void* ref, const Map& map);

    void Record(void* ref, Fixup fixup) { refs_[ref] = fixup; }
    void Forget(void* ref) { refs_.erase(ref); }
    // Points every recorded Ref whose target is a key of `map` at the mapped object.
    void Remap(const Map& map) const
    {
        for (const auto& [ref, fixup] : refs_) {
            fixup(ref, map);
        }
    }

private:
    std::unordered_map<void*, Fixup> refs_;
};

namespace detail {

// The copy context of the current Runtime, nullptr when no copy is in progress.
CopyContext* ActiveCopyContext();

} // namespace detail

namespace detail {

// A pointer into an engine object (the object itself, an interface or a part of it) with the
// object's handle: it reads as nullptr once the object is destroyed. A pointer to something that is
// not an engine object has no handle and is taken as it is. While a tree is copied (Instantiate),
// every copy of one that has a handle is recorded, so that one pointing inside the source tree can
// then be pointed at the copy. Refs and the receivers of Actions are built on it.
class ObjectPointer {
public:
    ObjectPointer() = default;
    ObjectPointer(std::shared_ptr<ObjectHandle> handle, void* pointer)
        : handle_(std::move(handle))
        , pointer_(pointer)
    {
        Track();
    }
    ObjectPointer(const ObjectPointer& other)
        : handle_(other.handle_)
        , pointer_(other.pointer_)
    {
        Track();
    }
    ObjectPointer(ObjectPointer&& other) noexcept
        : handle_(std::move(other.handle_))
        , pointer_(std::exchange(other.pointer_, nullptr))
    {
        Track();
    }
    ObjectPointer& operator=(const ObjectPointer& other)
    {
        handle_ = other.handle_;
        pointer_ = other.pointer_;
        Track();
        return *this;
    }
    ObjectPointer& operator=(ObjectPointer&& other) noexcept
    {
        handle_ = std::move(other.handle_);
        pointer_ = std::exchange(other.pointer_, nullptr);
        Track();
        return *this;
    }
    ~ObjectPointer()
    {
        if (CopyContext* context = ActiveCopyContext()) {
            context->Forget(this);
        }
    }

    // False only once the engine object pointed into was destroyed.
    bool alive() const { return !handle_ || handle_->object != nullptr; }
    void* get() const { return alive() ? pointer_ : nullptr; }
    // The pointer as it was set, even after its object is gone: for comparisons only.
    void* address() const { return pointer_; }
    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

private:
    void Track()
    {
        if (handle_) {
            if (CopyContext* context = ActiveCopyContext()) {
                context->Record(this, &Fix);
            }
        }
    }

    // The copy has the same dynamic type as the original, so the part pointed at sits at the same
    // offset from the copy's Object part: no cast (and no complete type) is needed.
    static void Fix(void* self, const CopyContext::Map& map)
    {
        auto* target = static_cast<ObjectPointer*>(self);
        if (!target->handle_ || target->handle_->object == nullptr) {
            return;
        }
        const auto it = map.find(target->handle_->object);
        if (it == map.end()) {
            return;
        }
        const std::ptrdiff_t offset = static_cast<const char*>(target->pointer_)
            - reinterpret_cast<const char*>(target->handle_->object);
        target->handle_ = it->second->handle();
        target->pointer_ = reinterpret_cast<char*>(it->second) + offset;
    }

    std::shared_ptr<ObjectHandle> handle_;
    void* pointer_ = nullptr;
};

} // namespace detail

// A weak handle to an engine object (or to an interface an engine object implements). It reads as
// empty once its target is destroyed. Fields hold Refs; raw pointers are for the current frame only.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    Ref(T* pointer)
        : Ref(detail::HandleOf(pointer), pointer)
    {
    }
    template <typename U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : Ref(other.target_.handle(), static_cast<T*>(other.get()))
    {
    }

    T* get() const { return static_cast<T*>(target_.get()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void Reset() { target_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    template <typename U>
    friend class Ref;

    // Only engine objects are held: a pointer without a handle makes an empty Ref.
    Ref(std::shared_ptr<ObjectHandle> handle, T* pointer)
        : target_(handle && pointer != nullptr ? detail::ObjectPointer(std::move(handle), pointer)
                                               : detail::ObjectPointer())
    {
    }

    detail::ObjectPointer target_;
};

// True when `pointer` is an engine object that still exists (or an interface of one).
template <typename T>
bool IsAlive(const T* pointer)
{
    if (pointer == nullptr) {
        return false;
    }
    const auto handle = detail::HandleOf(const_cast<T*>(pointer));
    return handle && handle->object != nullptr;
}

} // namespace engine
