#pragma once
// A behaviour: a component with an enabled flag and the frame callbacks.

#include "engine/core/boxed.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

#include <functional>
#include <string>
#include <string_view>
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

    // What can be started or called by name.
    void RegisterRoutine(std::string name, std::function<Routine(const Boxed&)> factory);
    void RegisterMethod(std::string name, std::function<void()> method);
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

    bool enabled_ = true;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startPending_ = false;
    int64_t behaviourIndex_ = -1; // slot in the Runtime's behaviour list
    std::vector<std::pair<std::string, std::function<Routine(const Boxed&)>>> routineFactories_;
    std::vector<std::pair<std::string, std::function<void()>>> methods_;
};

} // namespace engine
