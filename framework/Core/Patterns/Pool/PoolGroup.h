#pragma once
// Description records of pools, as a scene would list them. The pool manager takes none of them:
// pools are made by Preload or by the first spawn of a template.

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zarvo {

struct PooleData {
    engine::Ref<engine::Component> templateObject;
    int32_t size = 0;
    int32_t maxCapacity = 0;
};

struct PoolGroup {
    std::string groupName;
    std::vector<PooleData> pooleDatas;
};

} // namespace Zarvo
