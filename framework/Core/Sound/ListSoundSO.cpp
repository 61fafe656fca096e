/*
 * Names the sound table asset; rows and caps keep their defaults.
 */
#include "framework/Core/Sound/ListSoundSO.h"

namespace Zarvo {

ListSoundSO::ListSoundSO()
    : Object("ListSoundSO")
{
}

} // namespace Zarvo
