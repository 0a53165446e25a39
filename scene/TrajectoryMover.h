#pragma once
// Moves a point along one path of its own path list at the constant speed
// that makes the whole path take its time; the trajectory effector copies
// the point and the angle to its target every frame.
#include "app/Xml.h"
#include "graphics/Trajectory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MoveObj_t;

class TTrajectoryMover
{
public:
    TTrajectoryMover();
    TTrajectoryMover(const TTrajectoryMover&) = delete;
    TTrajectoryMover& operator=(const TTrajectoryMover&) = delete;
    virtual ~TTrajectoryMover();

    virtual void LoadDescription(const TXmlElement* element);
    virtual void Update(float dt);
    // Nothing while running; a run that cannot be made is logged and skipped.
    virtual void Start();
    virtual bool IsRunning() const;
    // Asked only while there is a move.
    virtual float GetX() const;
    virtual float GetY() const;
    // The follower's angle in radians with its sign changed.
    virtual float GetAngle() const;
    virtual void Stop();

    TTrajectoryLibrary mPaths;
    // The running path's mover, one of mMovers; null when stopped.
    MoveObj_t* mMove = nullptr;
    // One mover per path, its curve fitted on the path's first run and kept:
    // a looping room restarts its paths for ever, and a restart must not
    // allocate or fit the curve again. Emptied when the paths are loaded.
    std::vector<std::unique_ptr<MoveObj_t>> mMovers;
    int32_t mPathIndex = 0;
    std::string mFileName;
    // Seconds for each whole path, in list order.
    std::vector<float> mTimes;
    bool mRunning = false;
    bool mCalcAngle = true;
};
