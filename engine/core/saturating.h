#pragma once
// 32-bit counts and sums that stop at the ends of their range instead of overflowing: stored
// counters and scores that a damaged store or an extreme run can carry to the limit.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

// `value` clamped into the 32-bit range.
constexpr int32_t ClampToInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// One more than `count`; the largest value stays as it is.
constexpr int32_t OneMore(int32_t count)
{
    return count < std::numeric_limits<int32_t>::max() ? count + 1 : count;
}

} // namespace engine
