#pragma once
// An invisible drawable that moves a point along a trajectory at a constant
// speed, following the splines of its knots; the position, the heading and
// the interpolated scale go into the DrawObject fields.
#include "graphics/DrawObject.h"
#include "graphics/Trajectory.h"

#include <vector>

class MoveObj_t;

class TMoveObjListener
{
public:
    virtual ~TMoveObjListener() = default;
    // Told on every update once the distance has passed the path's length.
    virtual void OnMoveObjFinished(MoveObj_t& mover) { (void)mover; }
};

class MoveObj_t : public DrawObject
{
public:
    MoveObj_t();
    MoveObj_t(float speed, TTrajectory* trajectory);
    ~MoveObj_t() override;

    // Advances, then answers IsPathFinished.
    bool Update(float dt) override;
    void Reset() override;
    float GetAngle() const override;

    // The end of the path has been passed (DrawObject::IsFinished is not it).
    virtual bool IsPathFinished() const;
    virtual bool IsMoving() const;
    // A hook for derived movers; the mover itself never calls it.
    virtual void OnMoved();
    virtual void Advance(float dt);

    // Null leaves the mover without a path: it keeps time and stays put.
    void SetTrajectory(TTrajectory* trajectory);

    // The walked mode measures a segment in about one step per point of its
    // stored length; a damaged length gets no more steps than this.
    static constexpr unsigned kMostWalkedSteps = 100000;

    TTrajectory* mTrajectory = nullptr;
    bool mFixedAngle = true;
    bool mExact = false;
    TMoveObjListener* mListener = nullptr;
    float mElapsed = 0.0f;
    int32_t mPointCount = 0;
    float mSpeed = 1.0f;
    std::vector<TCubic> mCubicsX;
    std::vector<TCubic> mCubicsY;
    bool mPathFinished = false;
    // The steps the last update walked, over all its segments.
    unsigned mWalkedSteps = 0;

private:
    void PlaceOnFirstKnot();
};
