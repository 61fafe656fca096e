#pragma once
// A provider that animates nothing: it lends its settings.duration to a provider manager's total.
// It builds no tween, so its completion event never fires.

#include "uikit/Animation/Provider/TweenBaseProvider.h"

namespace Plintra {

class EventProvider : public TweenBaseProvider {
public:
    EventProvider() = default;
    EventProvider(const EventProvider&) = default;
    ~EventProvider() override;

    engine::Boxed GetStartValue() override { return {}; }
    engine::Boxed GetEndValue() override { return {}; }
    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;
};

} // namespace Plintra
