#pragma once
// A routine wrapped so it can be paused, resumed and stopped, and reports its end once. Every
// wrapped routine runs on one driver object that is created on first use and kept across scene
// loads, so it goes on when the caller's object is deactivated or destroyed. The wrapped routine's
// first step runs on the frame after Start.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

#include <memory>

namespace Zarvo {

class LazyRoutine : public std::enable_shared_from_this<LazyRoutine> {
public:
    // The component that runs every LazyRoutine.
    class RoutineDriver : public engine::Behaviour {
    public:
        RoutineDriver() = default;
        RoutineDriver(const RoutineDriver&) = default;
        ~RoutineDriver() override;

        // The one driver, created on a kept object "[RoutineDriver]" when there is none.
        static RoutineDriver* Instance();
        engine::RoutineHandle Run(engine::Routine routine);

        // A second driver destroys its own object.
        void Awake() override;

    private:
        inline static engine::Ref<RoutineDriver> instance;
    };

    // Throws engine::ArgumentException for a missing routine. Held by std::shared_ptr (Start
    // needs it).
    explicit LazyRoutine(engine::Routine routine);
    LazyRoutine(const LazyRoutine&) = delete;
    LazyRoutine& operator=(const LazyRoutine&) = delete;

    // Hands the routine to the driver, unless it is running or has finished.
    void Start();
    // The routine ends at its next step and reports true.
    void Stop();
    void Pause();
    void Resume();
    // Called with whether Stop was called, once, when the routine ends; in the order added.
    void OnComplete(engine::Action<bool> action);
    // Fires the completion, drops its listeners and the routine.
    void Finish();

    bool paused() const { return _paused; }
    bool running() const { return _running; }
    bool stopped() const { return _stopped; }

private:
    static engine::Routine Wrapper(std::shared_ptr<LazyRoutine> self);

    engine::Routine routine_;
    bool _paused = false;
    bool _running = false;
    bool _stopped = false;
    engine::Event<bool> _completed;
};

} // namespace Zarvo
