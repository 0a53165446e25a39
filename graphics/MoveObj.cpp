/*
 * Moves the point by distance along a trajectory. Advance turns elapsed time times speed into a
 * distance s and clamps it to the path length. It then subtracts stored segment lengths until it
 * reaches the segment holding s, and evaluates that segment's x and y cubics there. SetTrajectory
 * builds the cubics from the knots, so without it the mover only keeps time. The default mode maps
 * the leftover distance linearly onto the cubic parameter; mExact instead sums small chords to
 * follow the arc length.
 */
#include "graphics/MoveObj.h"

#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
}

MoveObj_t::MoveObj_t() = default;

MoveObj_t::MoveObj_t(float speed, TTrajectory* trajectory) : mSpeed(speed)
{
    SetTrajectory(trajectory);
}

MoveObj_t::~MoveObj_t() = default;

void MoveObj_t::PlaceOnFirstKnot()
{
    if (mTrajectory && !mTrajectory->mPoints.empty())
    {
        mX = float(mTrajectory->mPoints[0].x);
        mY = float(mTrajectory->mPoints[0].y);
    }
}

void MoveObj_t::SetTrajectory(TTrajectory* trajectory)
{
    mTrajectory = trajectory;
    mCubicsX.clear();
    mCubicsY.clear();
    mPointCount = 0;
    if (!trajectory)
        return;
    // The point count and the knots always agree here, whatever the file said.
    mPointCount = int32_t(trajectory->mPoints.size());
    std::vector<int32_t> xs, ys;
    for (const TTrajectoryPoint& p : trajectory->mPoints)
    {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    // Each cubic list is built from the segment count, which is one less than the knot count: 4
    // knots give 3.
    mCubicsX = CalcNaturalCubic(mPointCount - 1, xs);
    mCubicsY = CalcNaturalCubic(mPointCount - 1, ys);
    PlaceOnFirstKnot();
}

bool MoveObj_t::Update(float dt)
{
    Advance(dt);
    return IsPathFinished();
}

void MoveObj_t::Reset()
{
    mElapsed = 0.0f;
    mPathFinished = false;
    PlaceOnFirstKnot();
}

float MoveObj_t::GetAngle() const
{
    return mAngle;
}

bool MoveObj_t::IsPathFinished() const
{
    return mPathFinished;
}

bool MoveObj_t::IsMoving() const
{
    return !mPathFinished;
}

void MoveObj_t::OnMoved() {}

void MoveObj_t::Advance(float dt)
{
    mElapsed += dt;
    // mWalkedSteps counts only this update's walk.
    mWalkedSteps = 0;
    if (!mTrajectory)
        return;
    float s = mSpeed * mElapsed;
    if (s > mTrajectory->mLength)
    {
        s = mTrajectory->mLength;
        mPathFinished = true;
        if (mListener)
            mListener->OnMoveObjFinished(*this);
    }
    const std::vector<TTrajectoryPoint>& points = mTrajectory->mPoints;
    const size_t segments = mCubicsX.size();
    // Each segment i also reads knot i + 1, so the knots must outnumber the cubics.
    if (segments == 0 || points.size() < segments + 1)
        return;
    for (size_t i = 0; i < segments; ++i)
    {
        const float length = points[i].segmentLength;
        // A segment of no length has no inside point (t would be 0 / 0).
        if (!(length > 0.0f))
            continue;
        // Example: with lengths 10 and 20 and s = 25, segment 0 leaves s = 15. Segment 1 then
        // gives r = -5, so the default mode uses t = 1 - 5/20 = 0.75.
        if (s - length > 0.0f)
        {
            s -= length;
            continue;
        }
        const float r = s - length;
        const TCubic& cx = mCubicsX[i];
        const TCubic& cy = mCubicsY[i];
        const TTrajectoryPoint& a = points[i];
        const TTrajectoryPoint& b = points[i + 1];
        if (!mExact)
        {
            const float t = 1.0f - std::fabs(r) / length;
            mX = cx.At(t);
            mY = cy.At(t);
            if (!mFixedAngle)
            {
                // The heading comes from a probe 0.1 further along the parameter, passed to atan2
                // as (dx, dy) and offset by pi. The knot angle is added, moving toward the next
                // knot's angle in step with t times a.angleFactor.
                const float dx = cx.At(t + 0.1f) - mX;
                const float dy = cy.At(t + 0.1f) - mY;
                mAngle = std::atan2(dx, dy) + kPi + (b.angle - a.angle) * t * a.angleFactor + a.angle;
            }
            // The scale moves from a.scale toward b.scale in step with t times a.scaleFactor.
            const float scale = a.scale + (b.scale - a.scale) * t * a.scaleFactor;
            mScaleX = mScaleY = scale;
            return;
        }
        const bool walkable = length < float(kMostWalkedSteps);
        const float step = walkable ? 1.0f / length : 1.0f / float(kMostWalkedSteps);
        // Example: a segment of length 20 takes 20 steps of 1/20. A length of 100000 or more takes
        // 100000 steps of 1/100000.
        const unsigned steps = walkable ? unsigned(length) : kMostWalkedSteps;
        // target is the distance into this segment: with length 20 and r = -5, it is 15.
        const float target = length - std::fabs(r);
        float sum = 0.0f;
        float u = 0.0f;
        for (unsigned k = 0; k < steps; ++k, u += step)
        {
            ++mWalkedSteps;
            const float x0 = cx.At(u);
            const float y0 = cy.At(u);
            const float x1 = cx.At(u + step);
            const float y1 = cy.At(u + step);
            sum += CubicChord(cx, cy, u, u + step);
            // The chord sum stands in for arc length. The point goes to the end of the first step
            // where the sum reaches the target.
            if (sum < target)
                continue;
            mX = x1;
            mY = y1;
            if (!mFixedAngle)
                mAngle = std::atan2(x1 - x0, y1 - y0) + kPi + (b.angle - a.angle) * (u + step) * a.angleFactor + a.angle;
            // Here the whole interpolated scale is multiplied by a.scaleFactor.
            const float scale = (a.scale + (b.scale - a.scale) * (u + step)) * a.scaleFactor;
            mScaleX = mScaleY = scale;
            return;
        }
        // Not reached inside this segment: go on with the remaining distance.
        s = r;
    }
}
