#include "kinds/TrajectoryImageObject.h"

void TrajectoryMoverCadrImage2Object::LoadDescription(const TXmlElement* element, const std::string&)
{
    mMover.Load(element);
}

bool TrajectoryMoverCadrImage2Object::Update(float dt)
{
    mMover.Update(dt);
    return TObject::Update(dt);
}

void TrajectoryMoverCadrImage2Object::Draw(float parentAlpha)
{
    // Particles behind, the picture, particles in front; never the object's
    // own picture or children.
    mMover.Draw(parentAlpha);
}
