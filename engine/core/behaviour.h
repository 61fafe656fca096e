#pragma once
// A behaviour: a component with an enabled flag and the frame callbacks.

#include "engine/core/game_object.h"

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

    bool started() const { return started_; }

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
};

} // namespace engine
