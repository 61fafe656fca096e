#pragma once
// Where a banner or medium rectangle is drawn: an anchor and an offset in density-independent
// points.

#include "sdk/Data/AdUnitConfig.h"

namespace Mavik::Data {

struct AdViewOptions {
    AdUnitPosition Position = AdUnitPosition::Top;
    float X = 0.0f;
    float Y = 0.0f;
    bool IsCollapsible = false;

    AdViewOptions() = default;
    AdViewOptions(AdUnitPosition position, float x, float y, bool isCollapsible)
        : Position(position)
        , X(x)
        , Y(y)
        , IsCollapsible(isCollapsible)
    {
    }

    // All four fields equal; the offsets are compared exactly.
    bool Equals(const AdViewOptions& other) const
    {
        return Position == other.Position && X == other.X && Y == other.Y
            && IsCollapsible == other.IsCollapsible;
    }
    friend bool operator==(const AdViewOptions& a, const AdViewOptions& b) { return a.Equals(b); }
};

} // namespace Mavik::Data
