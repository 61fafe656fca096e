/*
 * Keeps running timers in two lists, one walked by Update and one by FixedUpdate, and gives each
 * timer the elapsed seconds that belong to that pass. The flags inUpdateList_ and inFixedList_
 * mirror membership, and Pass relies on them rather than on its copied list, so a list and its
 * flag have to change together. Timers point back to the manager until OnDestroy clears that
 * pointer.
 */
#include "framework/Core/Timer/TimeManager.h"

#include "framework/Core/Timer/WorldTimeAPI.h"

#include <algorithm>

namespace Zarvo {

TimeManager::~TimeManager() = default;

// The result is started but in no list yet; the caller sets the flag and adds it, or no pass will
// reach it.
TimeManager::TimerPtr TimeManager::Make(engine::GameObject* owner)
{
    auto timer = std::make_shared<Timer>();
    timer->manager_ = this;
    timer->Start(owner);
    return timer;
}

TimeManager::TimerPtr TimeManager::Create(engine::GameObject* owner)
{
    TimerPtr timer = Make(owner);
    timer->inUpdateList_ = true;
    _listUpdateTimers.push_back(timer);
    return timer;
}

TimeManager::TimerPtr TimeManager::Create(engine::Component* owner)
{
    return Create(owner != nullptr ? owner->gameObject() : nullptr);
}

TimeManager::TimerPtr TimeManager::CreateLoops(engine::GameObject* owner, bool useFixedUpdate)
{
    TimerPtr timer = Make(owner);
    // A count of -1 does not match the zero test in UpdateListTimer, so such a timer leaves the
    // lists there only once isTimeOut is set.
    timer->count = -1;
    timer->SetTimeOut(0.0f);
    if (useFixedUpdate) {
        timer->inFixedList_ = true;
        _listFixedUpdateTimers.push_back(timer);
    } else {
        timer->inUpdateList_ = true;
        _listUpdateTimers.push_back(timer);
    }
    return timer;
}

TimeManager::TimerPtr TimeManager::CreateLoops(engine::Component* owner, bool useFixedUpdate)
{
    return CreateLoops(owner != nullptr ? owner->gameObject() : nullptr, useFixedUpdate);
}

// Leaving out the flag is not the same as passing false: this overload puts the timer in both
// lists, so both passes handle it.
TimeManager::TimerPtr TimeManager::CreateLoops(engine::Component* owner)
{
    TimerPtr timer = Make(owner != nullptr ? owner->gameObject() : nullptr);
    timer->count = -1;
    timer->SetTimeOut(0.0f);
    timer->inFixedList_ = true;
    timer->inUpdateList_ = true;
    _listFixedUpdateTimers.push_back(timer);
    _listUpdateTimers.push_back(timer);
    return timer;
}

void TimeManager::PauseTimer(const TimerPtr& timer)
{
    if (timer != nullptr) {
        timer->Pause();
    }
}

void TimeManager::ResumeTimer(const TimerPtr& timer)
{
    if (timer != nullptr) {
        timer->Resume();
    }
}

void TimeManager::PauseAllTimers()
{
    for (const TimerPtr& timer : _listUpdateTimers) {
        timer->Pause();
    }
    for (const TimerPtr& timer : _listFixedUpdateTimers) {
        timer->Pause();
    }
}

void TimeManager::ResumeAllTimers()
{
    for (const TimerPtr& timer : _listUpdateTimers) {
        timer->Resume();
    }
    for (const TimerPtr& timer : _listFixedUpdateTimers) {
        timer->Resume();
    }
}

void TimeManager::RemoveTimer(const TimerPtr& timer)
{
    // A timer in neither list has already left, so removing it twice does not dispose of it twice.
    if (timer == nullptr || !(timer->inUpdateList_ || timer->inFixedList_)) {
        return;
    }
    timer->Dispose();
    // A timer whose count was set to 0 by hand is out of the lists now; one that ended otherwise
    // left with its owner.
    UpdateListTimer();
}

void TimeManager::UpdateListTimer()
{
    // A timer whose owner is gone but that has not ended yet stays: its next pass ends it, with
    // its completion callback.
    auto gone = [](const TimerPtr& timer) {
        const bool ended = timer->isTimeOut || timer->count == 0;
        if (ended) {
            timer->inUpdateList_ = false;
            timer->inFixedList_ = false;
        }
        return ended;
    };
    // The first sweep already lowers both flags of a timer held by both lists. The second still
    // finds it, because the test looks at how the timer ended and not at its flags.
    std::erase_if(_listUpdateTimers, gone);
    std::erase_if(_listFixedUpdateTimers, gone);
}

void TimeManager::ClearAllTimers()
{
    // Each timer ends once, also one held by both lists.
    std::vector<TimerPtr> all = _listUpdateTimers;
    for (const TimerPtr& timer : _listFixedUpdateTimers) {
        if (std::find(all.begin(), all.end(), timer) == all.end()) {
            all.push_back(timer);
        }
    }
    // Walking the merged copy keeps each timer alive until its flags are lowered below, after the
    // lists have let go of it.
    for (const TimerPtr& timer : all) {
        timer->Dispose();
    }
    _listUpdateTimers.clear();
    _listFixedUpdateTimers.clear();
    for (const TimerPtr& timer : all) {
        timer->inUpdateList_ = false;
        timer->inFixedList_ = false;
    }
}

void TimeManager::Pass(const std::vector<TimerPtr>& list, bool fixed)
{
    // Handling a timer may add or remove others, so the pass walks a copy, newest first. With A,
    // B, C listed, C runs first; if it removes A, A's flag is down and A is skipped. A timer added
    // meanwhile waits for the next pass. The buffer is a member, so a pass must not start inside
    // another.
    passBuffer_.assign(list.begin(), list.end());
    for (auto it = passBuffer_.rbegin(); it != passBuffer_.rend(); ++it) {
        Timer& timer = **it;
        const bool listed = fixed ? timer.inFixedList_ : timer.inUpdateList_;
        if (!listed) {
            continue; // ended or removed during this pass
        }
        if (fixed) {
            timer.HandleTimer(timer.fixedSeconds(), timer.useFixedUpdate);
        } else {
            timer.HandleTimer(timer.frameSeconds(), timer.useFixedUpdate);
        }
    }
    // Drops the extra references, so ended timers are not kept alive until the next pass, while
    // the vector keeps its capacity.
    passBuffer_.clear();
}

void TimeManager::Update()
{
    Pass(_listUpdateTimers, false);
}

void TimeManager::FixedUpdate()
{
    Pass(_listFixedUpdateTimers, true);
}

void TimeManager::OnDestroy()
{
    // Callers may hold a timer longer than the manager lives, so the listed ones lose their
    // pointer to it here. They are not disposed of by this loop.
    for (const auto* list : {&_listUpdateTimers, &_listFixedUpdateTimers}) {
        for (const TimerPtr& timer : *list) {
            timer->manager_ = nullptr;
        }
    }
    GameFrameworkComponent::OnDestroy();
}

engine::DateTime TimeManager::GetRealTimeWorld() const
{
    return WorldTimeAPI().GetCurrentDateTime();
}

} // namespace Zarvo
