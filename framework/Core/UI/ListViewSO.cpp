/*
 * Builds the view-list asset, passing its class name to Object.
 */
#include "framework/Core/UI/ListViewSO.h"

namespace Zarvo {

ListViewSO::ListViewSO()
    : Object("ListViewSO")
{
}

} // namespace Zarvo
