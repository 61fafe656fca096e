/*
 * Turns a C++ type into a display name: the entry in the current Runtime's class registry wins,
 * and the type's own C++ name is used when there is no Runtime or no entry.
 */
#include "framework/Utility/TypeName.h"

#include "engine/core/class_registry.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

#include <typeindex>

namespace Zarvo {

namespace {

const engine::ClassInfo* Registered(const std::type_info& type)
{
    engine::Runtime* runtime = engine::Runtime::current();
    return runtime != nullptr ? runtime->classes().Find(std::type_index(type)) : nullptr;
}

// What follows the last "." outside template arguments.
std::string LastSegment(const std::string& name)
{
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            // For "A.B<C.D>" the first dot sets start to 2, while the dot between the brackets is
            // met at depth 1 and passed over, so the result is "B<C.D>".
            --depth;
        } else if (name[i] == '.' && depth == 0) {
            start = i + 1;
        }
    }
    return name.substr(start);
}

} // namespace

std::string TypeName::Full(const std::type_info& type)
{
    if (const engine::ClassInfo* info = Registered(type)) {
        return info->qualifiedName;
    }
    return engine::DisplayTypeName(type.name());
}

std::string TypeName::Short(const std::type_info& type)
{
    if (const engine::ClassInfo* info = Registered(type)) {
        return info->shortName;
    }
    return LastSegment(engine::DisplayTypeName(type.name()));
}

} // namespace Zarvo
