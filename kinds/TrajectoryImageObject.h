#pragma once
// A picture carried along a trajectory (or a path of straight moves) with
// its particles, as a scene object. The mover is held as a member: both it
// and the scene object are drawables, and a second base would make two.
// Only the mover's own keys are read: the object keeps its plain defaults
// for name, place, visibility and reaction lists.
#include "graphics/TrajectoryMover.h"
#include "scene/Object.h"

class TrajectoryMoverCadrImage2Object : public TObject
{
public:
    void Draw(float parentAlpha) override;
    bool Update(float dt) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;

    TrajectoryMoverCadrImage2 mMover;
};
