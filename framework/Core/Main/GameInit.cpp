/*
 * Defines the out-of-line destructor of a module whose OnInit does nothing.
 */
#include "framework/Core/Main/GameInit.h"

namespace Zarvo {

GameInit::~GameInit() = default;

} // namespace Zarvo
