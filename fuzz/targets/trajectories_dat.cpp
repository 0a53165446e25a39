// "trajectories.dat": the motion paths, each followed to its end by a mover
// so the spline set-up and the length tables behind the reader run too.
#include "FuzzSupport.h"

#include "graphics/MoveObj.h"
#include "graphics/Trajectory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    TTrajectoryLibrary library;
    library.LoadBytes(data, size);
    for (size_t i = 0; i < library.Count(); ++i)
    {
        TTrajectory* path = library.At(i);
        path->ComputeSegmentLengths();
        path->UpdateLength();
        library.FindByName(path->mName);
        MoveObj_t mover(0.0f, path);
        mover.mSpeed = path->mLength / 4.0f + 1.0f;
        mover.Reset();
        for (int step = 0; step < 8 && !mover.Update(1.0f); ++step)
            mover.GetAngle();
        path->MoveTo(0, 0);
    }
    library.SaveBytes();
    return 0;
}
