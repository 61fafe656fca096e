/*
 * Caches a step's ease function; changing EaseType or EasePower later needs another Init.
 */
#include "uikit/Animation/Sequence/Sequence.h"

namespace Plintra {

void Sequence::Init()
{
    EaseFunction = TweenCustom::Ease::GetEase(EaseType, EasePower);
}

} // namespace Plintra
