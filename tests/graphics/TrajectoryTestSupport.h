#pragma once
// A measured path through the given knots, for the path and mover tests.
#include "graphics/Trajectory.h"

#include <cstdint>
#include <utility>
#include <vector>

inline TTrajectory PathThrough(std::vector<std::pair<int32_t, int32_t>> knots)
{
    TTrajectory t;
    for (const auto& [x, y] : knots)
    {
        TTrajectoryPoint p;
        p.x = x;
        p.y = y;
        t.mPoints.push_back(p);
    }
    t.mPointCount = int32_t(t.mPoints.size());
    t.ComputeSegmentLengths();
    t.UpdateLength();
    return t;
}
