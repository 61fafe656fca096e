#pragma once
// Interrupts play at a fixed interval of game time: when the interstitial policy lets the "ad_break"
// placement show and the unit is ready, the game stops (SdkTimeScale), a countdown "3".."0" runs on
// real time, the interstitial is asked for, and its answer is awaited for at most 3 s; then the game
// runs again and the collapsible banner's cycle starts after BANNER_COLL_TIME_SHOW. While IsPaused
// the cycle skips its turns. Stopping the cycle during a break lets the game run again.
//
// Debug lines (ads debug switch): "AdBreak: Start", "AdBreak: Stop", "AdBreak: Stop [Inter {0}]
// [AdBreakObject {1}]" (True for what is missing), "AdBreak: [Loaded {0}] {1}".

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class AdBreakObject;

class AdBreak : public engine::Behaviour {
public:
    static constexpr float kCountStepSeconds = 1.0f;
    static constexpr float kAnswerStepSeconds = 0.25f;
    static constexpr int kAnswerSteps = 12;

    // ADBREAK_ENABLE, "ad_break_active" and interstitials not switched off.
    static bool IsActive();

    void Start() override;
    void StartAutoAd();
    void StopAutoAd();

    bool IsRunning() const;
    AdBreakObject* overlay() const { return _adBreak.get(); }

    bool IsPaused = false;

private:
    engine::Routine CoMain();
    static float Interval();

    engine::Ref<AdBreakObject> _adBreak;
    engine::RoutineHandle _coMain;
    bool _isInterDone = false;
};
