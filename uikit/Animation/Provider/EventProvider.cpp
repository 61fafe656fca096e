/*
 * Passes both calls straight to the base, as there is no property to write or restore.
 */
#include "uikit/Animation/Provider/EventProvider.h"

namespace Plintra {

EventProvider::~EventProvider() = default;

void EventProvider::ProgressTween(bool backwards)
{
    TweenBaseProvider::ProgressTween(backwards);
}

void EventProvider::Stop()
{
    TweenBaseProvider::Stop();
}

} // namespace Plintra
