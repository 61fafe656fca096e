#pragma once
// The fixed ad sizes, in density-independent points, width by height.

#include "engine/core/vector.h"

namespace Mavik::Data {

struct AdSizeConst {
    static constexpr engine::Vector2Int Banner{320, 50};
    static constexpr engine::Vector2Int MediumRectangle{300, 250};
    static constexpr engine::Vector2Int IABBanner{468, 60};
    static constexpr engine::Vector2Int Leaderboard{728, 90};
};

} // namespace Mavik::Data
