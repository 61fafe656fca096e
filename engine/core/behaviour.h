#pragma once
// A behaviour: a component with an enabled flag and the frame callbacks.

#include "engine/core/boxed.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The frame callbacks. The engine calls them as the frame contract says; override what you need.
    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    virtual void FixedUpdate() { }
    virtual void Update() { }
    virtual void LateUpdate() { }
    virtual void OnGUI() { }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }
    virtual void OnApplicationPause(bool /*paused*/) { }
    virtual void OnApplicationFocus(bool /*focused*/) { }
    virtual void OnApplicationQuit() { }

    // Physics callbacks, once per touching pair after a physics step, on the behaviours of both
    // objects.
    virtual void OnTriggerEnter(Collider* /*other*/) { }
    virtual void OnTriggerStay(Collider* /*other*/) { }
    virtual void OnTriggerExit(Collider* /*other*/) { }
    virtual void OnCollisionEnter(const Collision& /*collision*/) { }
    virtual void OnCollisionStay(const Collision& /*collision*/) { }
    virtual void OnCollisionExit(const Collision& /*collision*/) { }

    // The inverse-kinematics pass of an Animator on this object: set goals on it here.
    virtual void OnAnimatorIK(int /*layerIndex*/) { }

    bool started() const { return started_; }

    // Routines run on this behaviour until they end, are stopped, or its object is deactivated or
    // destroyed (disabling the behaviour does not stop them). Starting on an inactive object is
    // refused with an error line and an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    // Starts a routine registered under `name`, passing `argument`.
    RoutineHandle StartRoutine(std::string_view name, const Boxed& argument = {});
    // True from the start of a routine until it ends or is stopped.
    bool IsRoutineRunning(RoutineHandle handle) const;
    void StopRoutine(RoutineHandle handle);
    // Stops the routines started by this name.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // Delayed calls of a registered method, on scaled time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // What can be started or called by name; registering a name again replaces it. A member of
    // this behaviour's type (RegisterMethod("Ping", &Pinger::Ping)) goes with the behaviour into
    // its Instantiate copies and there calls the copy. A callable goes into copies as it is, so it
    // must not hold this behaviour: one that captured it is left out of copies (calling that name
    // on a copy says why), unless the copy registers it again, in its Awake say.
    template <typename T>
    requires std::derived_from<T, Behaviour>
    void RegisterMethod(std::string name, void (T::*method)())
    {
        if (AcceptsMember(dynamic_cast<T*>(this) != nullptr, name)) {
            methods_.Set(
                std::move(name), [method](Behaviour& self) { (static_cast<T&>(self).*method)(); }, false);
        }
    }
    template <typename F>
    requires std::is_invocable_v<F&>
    void RegisterMethod(std::string name, F method)
    {
        const bool holdsThis = HoldsThis(method);
        methods_.Set(
            std::move(name), [method = std::move(method)](Behaviour&) mutable { method(); }, holdsThis);
    }
    template <typename T>
    requires std::derived_from<T, Behaviour>
    void RegisterRoutine(std::string name, Routine (T::*factory)(const Boxed&))
    {
        if (AcceptsMember(dynamic_cast<T*>(this) != nullptr, name)) {
            routines_.Set(
                std::move(name),
                [factory](Behaviour& self, const Boxed& argument) {
                    return (static_cast<T&>(self).*factory)(argument);
                },
                false);
        }
    }
    template <typename T>
    requires std::derived_from<T, Behaviour>
    void RegisterRoutine(std::string name, Routine (T::*factory)())
    {
        if (AcceptsMember(dynamic_cast<T*>(this) != nullptr, name)) {
            routines_.Set(
                std::move(name),
                [factory](Behaviour& self, const Boxed&) { return (static_cast<T&>(self).*factory)(); },
                false);
        }
    }
    template <typename F>
    requires std::is_invocable_r_v<Routine, F&, const Boxed&>
    void RegisterRoutine(std::string name, F factory)
    {
        const bool holdsThis = HoldsThis(factory);
        routines_.Set(
            std::move(name),
            [factory = std::move(factory)](
                Behaviour&, const Boxed& argument) mutable { return factory(argument); },
            holdsThis);
    }
    // Calls a registered method; false (with an error line) when there is none of that name.
    bool CallMethod(std::string_view method);
    bool HasMethod(std::string_view method) const;

protected:
    // Called when this behaviour's object is deactivated or destroyed (not when the behaviour is
    // only disabled): what runs on the object, such as routines, stops here.
    virtual void OnHostStopped() { }

private:
    friend class GameObject;
    friend class Runtime;

    // Registrations by name. Entries are shared, never changed: a copy of a behaviour shares them,
    // and one that is running stays alive when it registers or replaces a name.
    template <typename Signature>
    class Registry {
    public:
        struct Entry {
            std::string name;
            std::function<Signature> call; // empty in a copy when it held the original
            bool holdsOriginal = false;
        };

        void Set(std::string name, std::function<Signature> call, bool holdsOriginal)
        {
            auto entry = std::make_shared<const Entry>(Entry{name, std::move(call), holdsOriginal});
            for (auto& existing : entries_) {
                if (existing->name == name) {
                    existing = std::move(entry);
                    return;
                }
            }
            entries_.push_back(std::move(entry));
        }
        std::shared_ptr<const Entry> Find(std::string_view name) const
        {
            for (const auto& entry : entries_) {
                if (entry->name == name) {
                    return entry;
                }
            }
            return nullptr;
        }
        // What a copy of the behaviour gets: every entry but the callables that held the original.
        Registry ForCopy() const
        {
            Registry copy;
            copy.entries_.reserve(entries_.size());
            for (const auto& entry : entries_) {
                copy.entries_.push_back(entry->holdsOriginal
                        ? std::make_shared<const Entry>(Entry{entry->name, {}, false})
                        : entry);
            }
            return copy;
        }

    private:
        std::vector<std::shared_ptr<const Entry>> entries_;
    };

    // True when a callable has this behaviour's address among its bytes: a lambda that captured
    // `this` (or a pointer to this behaviour).
    template <typename F>
    bool HoldsThis(const F& callable) const
    {
        if constexpr (std::is_trivially_copyable_v<F> && sizeof(F) >= sizeof(void*)) {
            return HoldsAddress(&callable, sizeof(F));
        } else {
            return false;
        }
    }
    bool HoldsAddress(const void* bytes, size_t size) const;
    // False (with an error line) when a member of another type is registered on this behaviour.
    bool AcceptsMember(bool isThatType, const std::string& name) const;
    // The error line for a name a copy did not get from its original.
    void ReportLeftOut(std::string_view kind, std::string_view name) const;

    bool enabled_ = true;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startPending_ = false;
    int64_t behaviourIndex_ = -1; // slot in the Runtime's behaviour list
    Registry<Routine(Behaviour&, const Boxed&)> routines_;
    Registry<void(Behaviour&)> methods_;
};

} // namespace engine
