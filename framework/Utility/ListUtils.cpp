/*
 * Adds a point at the front or back of the caller's list and returns that same list, so calls can
 * be chained.
 */
#include "framework/Utility/ListUtils.h"

namespace Zarvo {

std::vector<engine::Vector3>& ListUtils::AddFirstList(
    std::vector<engine::Vector3>& list, const engine::Vector3& obj)
{
    list.insert(list.begin(), obj);
    return list;
}

std::vector<engine::Vector3>& ListUtils::AddLastList(
    std::vector<engine::Vector3>& list, const engine::Vector3& obj)
{
    list.push_back(obj);
    return list;
}

} // namespace Zarvo
