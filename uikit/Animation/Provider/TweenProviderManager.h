#pragma once
// Drives every tween provider under one object together. At its creation it hands its four
// settings to every provider on its object and its active descendants; it starts nothing itself:
// each provider plays through its own enable hook, with the settings it holds at that moment.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

#include <vector>

namespace Plintra {

class ITweenProvider;
class TweenBaseProvider;

class TweenProviderManager : public engine::Behaviour {
public:
    TweenProviderManager() = default;
    TweenProviderManager(const TweenProviderManager&) = default;
    ~TweenProviderManager() override;

    // Every component implementing ITweenProvider on this object and its active descendants, in
    // hierarchy order; a new list on every call, valid for the current frame.
    std::vector<ITweenProvider*> Providers() const;

    void Play();
    void Stop();
    void Rewind();
    void Preview(float time);
    // The sum of the providers' positive durations, written to the log as "TotalDuration: {0}".
    float GetTotalDuration();

    // Handed to every provider at creation.
    bool playOnEnable = true;
    bool setAutoKill = true;
    engine::tween::UpdateType updateType = engine::tween::UpdateType::Normal;
    bool useUnscaledTime = false;
    // The providers found at creation.
    std::vector<engine::Ref<TweenBaseProvider>> providers;

protected:
    void Awake() override;

private:
    template <typename Operation>
    void ForEachProvider(Operation operation) const;
};

} // namespace Plintra
