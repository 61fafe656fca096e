/*
 * Gives the registry's virtual destructor its one out-of-line definition.
 */
#include "framework/Core/Data/DataManager.h"

namespace Zarvo {

DataManager::~DataManager() = default;

} // namespace Zarvo
