/*
 * Defines the locator's destructor out of line; its templates stay in the header.
 */
#include "framework/Core/Patterns/ServiceLocator/ServiceLocatorManager.h"

namespace Zarvo {

ServiceLocatorManager::~ServiceLocatorManager() = default;

} // namespace Zarvo
