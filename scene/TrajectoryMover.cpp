/*
 * Reads one or more paths, either from a file or as a generated "ellipse" loop, and pairs each
 * path with a duration. The path chosen by index is played through its own MoveObj_t.
 * LoadDescription resets any run, loads the paths, can move them to a given point, and parses the
 * ';'-separated times. Start checks the index and the time, then reuses or makes that path's mover
 * at speed length / time. Update advances the mover until its path is finished, and the getters
 * read its position and angle.
 */
#include "scene/TrajectoryMover.h"

#include "app/Log.h"
#include "app/StringUtils.h"
#include "graphics/MoveObj.h"

#include <cstdlib>

namespace {

// The loop's corner, size and bulge are added and turned into path points;
// beyond a million points (far past any screen) those sums would overflow.
int EllipseNumber(const TXmlElement* element, const char* name)
{
    // For example, elipsex1 of 3000000 is logged and becomes 1000000, and -3000000 becomes
    // -1000000.
    constexpr int kEllipseLimit = 1000000;
    const int value = XmlGetInt(element, name, 0);
    if (value > kEllipseLimit || value < -kEllipseLimit)
    {
        LOG("trajectory: %s %d is out of range, using %d", name, value, value > 0 ? kEllipseLimit : -kEllipseLimit);
        return value > 0 ? kEllipseLimit : -kEllipseLimit;
    }
    return value;
}

} // namespace

TTrajectoryMover::TTrajectoryMover() = default;

TTrajectoryMover::~TTrajectoryMover() = default;

void TTrajectoryMover::LoadDescription(const TXmlElement* element)
{
    // Any run is dropped, because mMove points into mMovers, and mMovers belongs to the paths
    // about to be replaced.
    mMove = nullptr;
    mRunning = false;
    mMovers.clear();
    mFileName = XmlGetString(element, "trajfile", "");
    // Both attributes default to the current values, so a missing attribute keeps what was set
    // before.
    mCalcAngle = XmlGetBool(element, "calc_angle", mCalcAngle);
    mPathIndex = XmlGetInt(element, "trajindex", mPathIndex);
    if (mFileName != "ellipse")
    {
        // A file that does not open leaves the list as it was.
        mPaths.Load(mFileName);
    }
    else
    {
        const int x1 = EllipseNumber(element, "elipsex1");
        const int y1 = EllipseNumber(element, "elipsey1");
        const int w = EllipseNumber(element, "elipsew");
        const int h = EllipseNumber(element, "elipseh");
        const int amplitude = EllipseNumber(element, "amplituda");
        // The far corner is corner plus size; x1 100 with w 200 gives x2 300.
        mPaths.CreateLoop(x1, y1, x1 + w, y1 + h, static_cast<float>(amplitude));
    }
    if (XmlGetBool(element, "normalize", false))
    {
        const int x = XmlGetInt(element, "x", 0);
        const int y = XmlGetInt(element, "y", 0);
        for (size_t i = 0; i < mPaths.Count(); ++i)
            mPaths.At(i)->MoveTo(x, y);
    }
    // One time per path, zero until set, so extra time entries are ignored; for example, "4;0"
    // over three paths reads 4, 0, 0 and ends as 4, 4, 4.
    mTimes.assign(mPaths.Count(), 0.0f);
    std::vector<std::string> texts;
    SplitString(XmlGetString(element, "time", "").c_str(), ';', texts);
    for (size_t i = 0; i < texts.size() && i < mTimes.size(); ++i)
        mTimes[i] = std::strtof(texts[i].c_str(), nullptr);
    // A later 0 means "as long as the first path".
    for (size_t i = 1; i < mTimes.size(); ++i)
        if (mTimes[i] == 0.0f)
            mTimes[i] = mTimes[0];
}

void TTrajectoryMover::Start()
{
    // With no paths there is nothing to run; a stopped mover may start again.
    if (mRunning || mPaths.Count() == 0)
        return;
    if (mPathIndex < 0 || static_cast<size_t>(mPathIndex) >= mPaths.Count())
    {
        LOG("trajectory mover: path %d of \"%s\" does not exist (%zu paths)", mPathIndex, mFileName.c_str(),
            mPaths.Count());
        return;
    }
    const float time = mTimes[static_cast<size_t>(mPathIndex)];
    // Written as !(time > 0) so that NaN is rejected along with zero and negatives.
    if (!(time > 0.0f))
    {
        LOG("trajectory mover: path %d of \"%s\" has no time", mPathIndex, mFileName.c_str());
        return;
    }
    TTrajectory* path = mPaths.At(static_cast<size_t>(mPathIndex));
    // The length is refreshed before the speed is taken from it: 600 units over 3 seconds gives
    // 200 per second.
    path->UpdateLength();
    mRunning = true;
    const size_t index = static_cast<size_t>(mPathIndex);
    // Grown to one slot per path; slots of paths never run stay null.
    if (mMovers.size() < mPaths.Count())
        mMovers.resize(mPaths.Count());
    std::unique_ptr<MoveObj_t>& mover = mMovers[index];
    // The mover is reused only while it still follows this same path object; otherwise a new mover
    // replaces it.
    if (mover && mover->mTrajectory == path)
    {
        // As a new mover starts: the drawing state back to its defaults.
        static_cast<DrawObject&>(*mover) = DrawObject();
        mover->mElapsed = 0.0f;
        mover->mPathFinished = false;
        mover->mListener = nullptr;
        mover->mExact = false;
        mover->mSpeed = path->mLength / time;
    }
    else
    {
        mover = std::make_unique<MoveObj_t>(path->mLength / time, path);
    }
    mMove = mover.get();
    // Without calc_angle the follower's angle stays fixed.
    mMove->mFixedAngle = !mCalcAngle;
    mMove->Reset();
}

void TTrajectoryMover::Update(float dt)
{
    if (!mRunning || !mMove)
        return;
    mMove->Update(dt);
    // mMove is kept after the end, so the getters still return the path's final point.
    if (mMove->IsPathFinished())
        mRunning = false;
}

bool TTrajectoryMover::IsRunning() const
{
    return mRunning;
}

float TTrajectoryMover::GetX() const
{
    return mMove ? mMove->GetX() : 0.0f;
}

float TTrajectoryMover::GetY() const
{
    return mMove ? mMove->GetY() : 0.0f;
}

float TTrajectoryMover::GetAngle() const
{
    return mMove ? -mMove->GetAngle() : 0.0f;
}

void TTrajectoryMover::Stop()
{
    // The movers are kept, so a later Start reuses them without fitting their curves again.
    mMove = nullptr;
    mRunning = false;
}
