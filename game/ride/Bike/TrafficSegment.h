#pragma once
// One road layout of the traffic: the x of each same-direction lane's centre, the x of each
// oncoming lane's centre, the lane width and whether the oncoming lanes exist. The bike's lane
// tracking reads the traffic manager's active segment.

#include <string>
#include <vector>

struct TrafficSegment {
    std::string segmentName;
    std::vector<float> lanes{};
    float laneWidth = 1.0f;
    bool hasOppositeLanes = false;
    std::vector<float> oppositeLanes{};
};
