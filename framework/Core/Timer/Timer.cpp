/*
 * Fires a timer by comparing its clock with a stored deadline, `interval`, on each pass. The
 * setters change the deadline, count and flags; HandleTimer fires, sets the next deadline and
 * calls Dispose when the count reaches 0 or the owner is gone. Speed and the fixed-step flag are
 * part of the clock, so set them before SetTimeOut, which reads it.
 */
#include "framework/Core/Timer/Timer.h"

#include "framework/Core/Timer/TimeManager.h"

#include "engine/core/time.h"

namespace Zarvo {

float Timer::frameSeconds() const
{
    return (unscale ? engine::Time::unscaledTime() : engine::Time::time()) * multiplier;
}

float Timer::fixedSeconds() const
{
    return (unscale ? engine::Time::fixedUnscaledTime() : engine::Time::fixedTime()) * multiplier;
}

std::shared_ptr<Timer> Timer::Start(engine::GameObject* newOwner)
{
    owner = newOwner;
    count = 1;
    unscale = false;
    isPaused = false;
    isTimeOut = false;
    if (OnStart) {
        OnStart();
    }
    return shared_from_this();
}

std::shared_ptr<Timer> Timer::SetTimeOut(float newDuration)
{
    duration = newDuration;
    interval = clock() + newDuration;
    return shared_from_this();
}

std::shared_ptr<Timer> Timer::Add(float more)
{
    interval += multiplier * more;
    return shared_from_this();
}

std::shared_ptr<Timer> Timer::Loops(int32_t newCount)
{
    count = newCount;
    if (newCount < 0) {
        // With duration 0 each new deadline is the clock of the pass that fired. A
        // SetTimeOut(2.0f) after Loops(-1) gives the endless timer a period instead.
        SetTimeOut(0.0f);
    }
    return shared_from_this();
}

std::shared_ptr<Timer> Timer::UseFixedUpdate(bool isFixedUpdate)
{
    useFixedUpdate = isFixedUpdate;
    return shared_from_this();
}

std::shared_ptr<Timer> Timer::SetSpeedTime(float newMultiplier)
{
    multiplier = newMultiplier;
    return shared_from_this();
}

std::shared_ptr<Timer> Timer::Unscale(bool unScale)
{
    unscale = unScale;
    // The deadline is rebuilt from `duration`, so time given by Add is dropped.
    interval = clock() + duration;
    return shared_from_this();
}

std::shared_ptr<Timer> Timer::Pause()
{
    if (isPaused) {
        return shared_from_this();
    }
    if (OnPause) {
        OnPause();
    }
    isPaused = true;
    pausedTime = clock();
    return shared_from_this();
}

std::shared_ptr<Timer> Timer::Resume()
{
    if (!isPaused) {
        return shared_from_this();
    }
    if (OnResume) {
        OnResume();
    }
    isPaused = false;
    // Paused at 12 with the deadline at 15 and resumed at 20, the deadline becomes 23, so 3 units
    // are still left.
    interval += clock() - pausedTime;
    return shared_from_this();
}

void Timer::UpdateFrame()
{
    HandleTimer(frameSeconds(), useFixedUpdate);
}

void Timer::UpdateFixed()
{
    HandleTimer(fixedSeconds(), useFixedUpdate);
}

void Timer::HandleTimer(float currentTime, bool isFixedUpdate)
{
    // Checked before the pause, so a paused timer also ends once its owner is gone.
    if (!owner) {
        Dispose();
        return;
    }
    if (isPaused || !(currentTime > interval)) {
        return;
    }
    if (timePerSecond > 0.0f) {
        const float delta = isFixedUpdate ? engine::Time::fixedDeltaTime() : engine::Time::deltaTime();
        timePerSecond -= delta * multiplier;
    } else {
        timePerSecond = 1.0f;
        if (OnTickPerSecond) {
            OnTickPerSecond();
        }
    }
    // Count and deadline change before the callback, so a Loops or SetTimeOut call inside it
    // stands. The next deadline counts from this pass: with duration 3 and speed 1, a timer due at
    // 13 but handled at 13.2 is next due at 16.2.
    --count;
    interval = duration * multiplier + currentTime;
    const engine::Action<>& tick = isFixedUpdate ? OnFixedTick : OnTick;
    if (tick) {
        tick();
    }
    if (count == 0) {
        Dispose();
    }
}

void Timer::Dispose()
{
    // Keeps the timer alive while its callbacks run, in case one drops the caller's last handle.
    const std::shared_ptr<Timer> self = weak_from_this().lock();
    const bool first = !isTimeOut;
    owner = nullptr;
    OnStart = nullptr;
    OnTick = nullptr;
    OnFixedTick = nullptr;
    // Set before OnCompleted runs, so a Dispose from inside that callback does not call it again.
    isTimeOut = true;
    if (first && OnCompleted) {
        const engine::Action<> completed = OnCompleted;
        OnCompleted = nullptr;
        completed();
    }
    if (TimeManager* manager = manager_.get()) {
        manager->UpdateListTimer();
    }
}

} // namespace Zarvo
