/*
 * Clones a settings record through its implicit copy constructor.
 */
#include "uikit/Animation/Provider/TweenSettings.h"

#include "engine/core/transform.h"

namespace Plintra {

TweenSettings TweenSettings::Clone() const
{
    return *this;
}

} // namespace Plintra
