#pragma once
// The update module: ticks its receivers once per frame, once per physics step and once per frame
// after the regular updates, with the engine's time step times its speed, and not at all while it
// is paused or its speed is 0. It also runs a queue of actions that any thread may post, raises
// the app's pause and quit notifications, and hosts routines.

#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/MonoProcress/IUpdate.h"

#include "engine/core/action.h"
#include "engine/core/boxed.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Zarvo {

class MonoManager : public GameFrameworkComponent {
public:
    static constexpr size_t kTickCapacity = 1024;
    static constexpr size_t kFixedTickCapacity = 512;
    static constexpr size_t kLateTickCapacity = 256;

    MonoManager();
    // The queue belongs to one module: a module is not copied.
    MonoManager(const MonoManager&) = delete;
    MonoManager& operator=(const MonoManager&) = delete;
    ~MonoManager() override;

    // Unpauses, sets TimeScale to 1 and registers the components whose class carries
    // AutoRegisterUpdateAttribute.
    void OnInit() override;

    // Adds the object to one list, by the first interface it implements: IUpdate, else
    // IFixedUpdate, else ILateUpdate. No check for duplicates. An object implementing none is
    // refused with an error line.
    template <typename T>
    void Register(T* object)
    {
        RegisterReceiver(Receiver<IUpdate>::Of(object), Receiver<IFixedUpdate>::Of(object),
            Receiver<ILateUpdate>::Of(object), object != nullptr ? &typeid(*object) : nullptr);
    }
    // Removes the first occurrence from the list Register would pick.
    template <typename T>
    void Unregister(T* object)
    {
        UnregisterReceiver(AsReceiver<IUpdate>(object), AsReceiver<IFixedUpdate>(object),
            AsReceiver<ILateUpdate>(object), object != nullptr ? &typeid(*object) : nullptr);
    }
    void RemoveAllTickProcess();

    // 0 stops the ticks and the queue until it changes.
    MonoManager& SetSpeed(float speed);
    // Also sets the engine's time scale.
    MonoManager& SetTimeScale(float timeScale);
    MonoManager& SetPause(bool isPause);

    // The IsPause and TimeScale properties. Their writes store the value only: SetPause and
    // SetTimeScale are the chained forms, and SetTimeScale also sets the engine's time scale.
    bool IsPause() const { return isPause_; }
    void SetIsPause(bool isPause) { isPause_ = isPause; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScaleValue(float timeScale) { timeScale_ = timeScale; }

    // Queues an action for the main thread; callable from any thread.
    void RunOnMainThreadImpl(engine::Action<> action);
    // An action that, invoked on any thread, queues `action` for the main thread. For an empty
    // action: one shared action that does nothing.
    engine::Action<> ToMainThreadImpl(const engine::Action<>& action);
    template <typename T>
    engine::Action<T> ToMainThreadImpl(const engine::Action<T>& action)
    {
        static const engine::Action<T> doNothing([](T) {});
        if (!action) {
            return doNothing;
        }
        return engine::Action<T>([queue = _toMainThreads, action](T value) {
            queue->Post(engine::Action<>([action, value] { action.Invoke(value); }));
        });
    }

    // Routines on the module's component; an empty routine or name starts nothing.
    engine::RoutineHandle StartRoutineImpl(engine::Routine routine);
    engine::RoutineHandle StartRoutineImpl(std::string_view methodName);
    engine::RoutineHandle StartRoutineImpl(std::string_view methodName, const engine::Boxed& value);
    void StopRoutineImpl(engine::RoutineHandle handle);
    void StopRoutineImpl(std::string_view methodName);
    void StopAllRoutinesImpl();

    // Raised with true when the app is paused or loses focus, false when it resumes or regains it.
    engine::Event<bool> OnGamePause;
    engine::Event<> OnGameQuit;

    float speed = 1.0f;

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    // A receiver and, when it is an engine object, its handle: a destroyed one reads as empty.
    template <typename I>
    struct Receiver {
        I* receiver = nullptr;
        std::shared_ptr<engine::ObjectHandle> handle;

        template <typename T>
        static Receiver Of(T* object)
        {
            Receiver entry{AsReceiver<I>(object), nullptr};
            if constexpr (std::is_polymorphic_v<T>) {
                if (const auto* engineObject = dynamic_cast<const engine::Object*>(object)) {
                    entry.handle = engineObject->handle();
                }
            }
            return entry;
        }
        I* get() const { return handle && handle->object == nullptr ? nullptr : receiver; }
    };

    // The actions posted for the main thread. Shared with the actions ToMainThreadImpl makes, so
    // those stay safe to call after the module is gone.
    struct MainThreadQueue {
        void Post(engine::Action<> action);

        std::mutex lock;
        std::vector<engine::Action<>> actions;
        std::atomic<bool> isEmpty{true};
    };

    void RegisterReceiver(Receiver<IUpdate> update, Receiver<IFixedUpdate> fixedUpdate,
        Receiver<ILateUpdate> lateUpdate, const std::type_info* type);
    void UnregisterReceiver(
        IUpdate* update, IFixedUpdate* fixedUpdate, ILateUpdate* lateUpdate, const std::type_info* type);
    bool Ticking() const { return !isPause_ && speed != 0.0f; }
    void RunMainThreadQueue();

    std::shared_ptr<MainThreadQueue> _toMainThreads;
    std::vector<engine::Action<>> _localToMainThreads;
    std::vector<Receiver<IUpdate>> tickProcesses;
    std::vector<Receiver<IFixedUpdate>> fixedTickProcesses;
    std::vector<Receiver<ILateUpdate>> lateTickProcesses;
    // Grow at every change of their list, so a pass can tell that its list changed under it.
    uint64_t tickVersion_ = 0;
    uint64_t fixedTickVersion_ = 0;
    uint64_t lateTickVersion_ = 0;
    bool isPause_ = false;
    float timeScale_ = 0.0f;
};

} // namespace Zarvo
