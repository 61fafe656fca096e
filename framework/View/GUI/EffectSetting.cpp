/*
 * Tells moves along stored waypoints from those, like Around, that compute their points.
 */
#include "framework/View/GUI/EffectSetting.h"

namespace Zarvo {

bool EffectSetting::IsPathMove(TypeMove typeMove)
{
    return typeMove == TypeMove::Beziers || typeMove == TypeMove::CatmullRom || typeMove == TypeMove::Path;
}

} // namespace Zarvo
