#pragma once
// Resumes the routines and delayed calls of every behaviour. Owned by the Runtime, created on
// first use.

#include "engine/core/boxed.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

class RoutineScheduler : public Subsystem {
public:
    RoutineScheduler();
    ~RoutineScheduler() override;

    RoutineHandle Start(Behaviour* host, Routine routine, std::string name = {});
    void Stop(RoutineHandle handle);
    void Stop(const Behaviour* host, std::string_view name);
    void StopAll(const Behaviour* host);
    bool IsRunning(RoutineHandle handle) const;
    int32_t RunningCount(const Behaviour* host) const;

    // Delayed calls of a behaviour's registered methods, on scaled time.
    void Schedule(Behaviour* host, std::string name, float delay, float repeatRate);
    void Cancel(const Behaviour* host, std::string_view name); // empty name: every call of the host
    bool IsPending(const Behaviour* host, std::string_view name) const; // empty name: any

private:
    struct Entry;
    struct DelayedCall {
        Ref<Behaviour> host;
        const Behaviour* hostKey;
        std::string name;
        Ticks due;
        Ticks repeat; // 0 for a single call
        bool cancelled = false;
    };
    enum class Phase : uint8_t {
        FixedStep,
        Frame,
        EndOfFrame
    };

    void Advance(Entry& entry);
    // Runs the routine to its next wait; an error inside it is logged and ends it.
    Wait StepOnce(Entry& entry);
    // False for a routine that is not running, and for the entry's own routine (with an error line).
    bool MustWaitFor(const Entry& entry, RoutineHandle awaited) const;
    void Finish(Entry& entry);
    bool Ready(const Entry& entry, Phase phase) const;
    void RunPhase(Phase phase);
    void RunDelayedCalls();
    void Compact();
    Entry* FindEntry(int32_t id) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<DelayedCall> calls_;
    int32_t lastId_ = 0;
    int64_t fixedSteps_ = 0;
    int depth_ = 0; // > 0 while routines run: entries are only removed at depth 0
    int hooks_[4] = {};
};

} // namespace engine
