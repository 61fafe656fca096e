#pragma once
// A timer of the time module: it lives while its owner object exists, fires when its clock passes
// its deadline, repeats `count` times (forever when negative), gives a tick about once a second,
// and ends (with OnCompleted, once) when its count runs out, when it is removed or when its owner
// is destroyed. Every setter returns the timer, so set-ups chain:
//
//   std::shared_ptr<Timer> timer = Main::Time()->Create(this)->SetTimeOut(3.0f)->Loops(2);
//
// The timer's clock is the engine's scaled time (unscaled with Unscale(true)), of the frame or of
// the fixed step (UseFixedUpdate(true)), times its speed (SetSpeedTime). Timers are held by
// std::shared_ptr; the setters return the timer's own handle.

#include "engine/core/action.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <cstdint>
#include <memory>

namespace Zarvo {

class TimeManager;

class Timer final : public std::enable_shared_from_this<Timer> {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::shared_ptr<Timer> Start(engine::GameObject* owner);
    // The first fire comes `duration` units of the timer's clock from now.
    std::shared_ptr<Timer> SetTimeOut(float duration);
    std::shared_ptr<Timer> Add(float interval);
    // A negative count repeats forever, each fire on the next pass.
    std::shared_ptr<Timer> Loops(int32_t count);
    // Sets the flag only: the lists a timer is in are chosen when it is created.
    std::shared_ptr<Timer> UseFixedUpdate(bool isFixedUpdate);
    std::shared_ptr<Timer> SetSpeedTime(float multiplier);
    // Moves the deadline onto the new time base, a full duration from now.
    std::shared_ptr<Timer> Unscale(bool unScale);
    std::shared_ptr<Timer> Pause();
    // The deadline moves back by the time spent paused.
    std::shared_ptr<Timer> Resume();

    // The passes of the time module, once a frame and once a fixed step.
    void UpdateFrame();
    void UpdateFixed();
    void HandleTimer(float currentTime, bool isFixedUpdate);
    // Ends the timer: owner and tick callbacks cleared, OnCompleted called once, out of the lists.
    void Dispose();

    // The deadline's whole part.
    int32_t Second() const { return static_cast<int32_t>(interval); }
    // The clocks, times the speed.
    float frameSeconds() const;
    float fixedSeconds() const;

    int32_t count = 0;
    bool unscale = false;
    bool isPaused = false;
    float interval = 0.0f;
    float multiplier = 1.0f;
    float timePerSecond = 1.0f;
    float duration = 0.0f;
    float pausedTime = 0.0f;
    bool useFixedUpdate = false;
    bool isTimeOut = false;
    engine::Ref<engine::GameObject> owner;
    engine::Action<> OnStart;
    engine::Action<> OnTick;
    engine::Action<> OnFixedTick;
    engine::Action<> OnTickPerSecond;
    engine::Action<> OnCompleted;
    engine::Action<> OnPause;
    engine::Action<> OnResume;

private:
    friend class TimeManager;

    // The clock Pause, Resume, SetTimeOut and Unscale read.
    float clock() const { return useFixedUpdate ? fixedSeconds() : frameSeconds(); }

    engine::Ref<TimeManager> manager_;
    bool inUpdateList_ = false;
    bool inFixedList_ = false;
};

} // namespace Zarvo
