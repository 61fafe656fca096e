#pragma once
// The time module (Main::Time()): timers owned by scene objects, handled once a frame (the
// per-frame list) and once a fixed step (the physics-step list), and the world time.
//
//   auto timer = Main::Time()->Create(this);
//   timer->SetTimeOut(3.0f);
//   timer->OnTick = [] { ... };          // once, three seconds from now
//   timer->OnCompleted = [] { ... };     // then the timer ends
//
// The module holds its timers; callers may keep the shared handle to pause, resume or remove one.
// A timer that ends is taken out of both lists at once, also in the middle of a pass.

#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/Timer/Timer.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/io/date_time.h"

#include <memory>
#include <vector>

namespace Zarvo {

class TimeManager : public GameFrameworkComponent {
public:
    using TimerPtr = std::shared_ptr<Timer>;

    TimeManager() = default;
    // The timers belong to one module.
    TimeManager(const TimeManager&) = delete;
    TimeManager& operator=(const TimeManager&) = delete;
    ~TimeManager() override;

    void OnInit() override { }

    // A started timer (deadline 0 until set) in the per-frame list.
    TimerPtr Create(engine::GameObject* owner);
    TimerPtr Create(engine::Component* owner);
    // A started endless timer of period 0 in the physics-step list when `useFixedUpdate`, else in
    // the per-frame list (the timer's own flag stays false).
    TimerPtr CreateLoops(engine::GameObject* owner, bool useFixedUpdate);
    TimerPtr CreateLoops(engine::Component* owner, bool useFixedUpdate);
    // The same in both lists.
    TimerPtr CreateLoops(engine::Component* owner);

    void PauseTimer(const TimerPtr& timer);
    void ResumeTimer(const TimerPtr& timer);
    void PauseAllTimers();
    void ResumeAllTimers();
    // Ends the timer (with OnCompleted) when a list holds it.
    void RemoveTimer(const TimerPtr& timer);
    // Takes ended timers (and those whose count is 0) out of both lists.
    void UpdateListTimer();
    // Ends every timer.
    void ClearAllTimers();

    // The device's date and time, advanced by the real time since it was taken.
    engine::DateTime GetRealTimeWorld() const;

    const std::vector<TimerPtr>& updateTimers() const { return _listUpdateTimers; }
    const std::vector<TimerPtr>& fixedUpdateTimers() const { return _listFixedUpdateTimers; }

protected:
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    TimerPtr Make(engine::GameObject* owner);
    // Handles each timer of the list once, from the last to the first, skipping those that ended
    // during the pass.
    void Pass(const std::vector<TimerPtr>& list, bool fixed);

    std::vector<TimerPtr> _listUpdateTimers;
    std::vector<TimerPtr> _listFixedUpdateTimers;
    // The pass's copy of a list, kept so that passes do not allocate.
    std::vector<TimerPtr> passBuffer_;
};

} // namespace Zarvo
