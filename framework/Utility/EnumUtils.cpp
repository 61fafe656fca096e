/*
 * Random picks for different enum types share one function-local generator.
 */
#include "framework/Utility/EnumUtils.h"

namespace Zarvo {

engine::SystemRandom& EnumUtils::m_random()
{
    static engine::SystemRandom random;
    return random;
}

} // namespace Zarvo
