#pragma once
// An effector that moves its target along a motion path ("trajectory"),
// turning it with the path; with "hide" the target shows only while it moves.
#include "scene/Effector.h"
#include "scene/TrajectoryMover.h"

class TTrajectoryEffector : public TEffector
{
public:
    ~TTrajectoryEffector() override;
    void Update(float dt) override;
    void LoadDescription(const TXmlElement* element) override;
    void Start() override;
    void Finish() override;
    void ClearKeys() override;
    // Carries the mover's paths, file name, times, path index and angle flag.
    TEffector* Clone() const override;
    bool HidesTarget() const override;

    TTrajectoryMover mMover;
    bool mHide = true;
    // Set by Start: the first update with a target shows it, so a run that
    // began before the target was bound (or was saved hidden) is seen.
    bool mShowPending = false;
};
