/*
 * Shows an animated picture, either a frame strip or an image sequence, together with a particle
 * group, and carries both along either a named trajectory from the global library or a chain of
 * straight moves, offset by "offx" and "offy". Load fixes the picture kind and the path kind, and
 * makes this object the listener of the chosen mover. When that mover reports its end, a timer of
 * "startagaintime" seconds starts, and the timer's end calls Reset, which replays the picture and
 * restarts the path. Update computes one position per call and hands it to the particles and the
 * picture.
 */
#include "graphics/TrajectoryMover.h"

#include "graphics/RenderHelpers.h"
#include "graphics/Trajectory.h"

#include <cmath>
#include <vector>

TrajectoryMoverCadrImage2::~TrajectoryMoverCadrImage2() = default;

DrawObject& TrajectoryMoverCadrImage2::Picture()
{
    if (mUseStripImage)
        return mStripImage;
    return mKeyImage;
}

void TrajectoryMoverCadrImage2::Load(const TXmlElement* element)
{
    if (!element)
        return;
    (void)XmlGetBool(element, "loadtex", true);
    // An element with "item" children is an image sequence; otherwise the element is a strip, and
    // mUseStripImage, set only here, decides the branch in every other method.
    if (element->FirstChildElement("item"))
        mKeyImage.Load(element, true);
    else
    {
        mUseStripImage = true;
        mStripImage.Load(element, true, "");
    }
    mPathOffsetY = XmlGetInt(element, "offy", 0);
    mPathOffsetX = XmlGetInt(element, "offx", 0);
    mScale = XmlGetFloat(element, "scale", 1.0f);
    mTag = XmlGetInt(element, "id", mTag);
    // "movetime" read as one float is the named mover's speed; the straight branch reads the same
    // attribute again as a list of per-move times.
    const float speed = XmlGetFloat(element, "movetime", 0.0f);
    mAddAngle = DegToRad(XmlGetFloat(element, "addangle", 0.0f));
    mRestartDelay = XmlGetFloat(element, "startagaintime", 0.0f);
    mPathType = XmlGetInt(element, "trtype", 0);
    if (mPathType == kPathNamed)
    {
        const std::string name = XmlGetString(element, "tr", "");
        // With no trajectory of that name the mover gets no path and no speed, but the rotation
        // flag and the listener are still set.
        if (TTrajectory* path = TTrajectoryLibrary::Global().FindByName(name))
        {
            mMover.SetTrajectory(path);
            mMover.mSpeed = speed;
        }
        mMover.mFixedAngle = !XmlGetBool(element, "enablerotate", true);
        mMover.mListener = this;
    }
    else if (mPathType == kPathStraight)
    {
        std::vector<TIntPoint> points;
        std::vector<float> times, pauses;
        XmlGetIntPoints(element, "points", points);
        XmlGetFloatList(element, "movetime", times);
        XmlGetFloatList(element, "delayafter", pauses);
        std::vector<TLineMoverKey> keys;
        // Points go in pairs, from and to, one move each, and an odd last point is dropped: five
        // points give moves 0->1 and 2->3. A move with no time or pause in its list gets 0.
        for (size_t i = 0; i + 1 < points.size(); i += 2)
        {
            const size_t move = i / 2;
            keys.push_back({float(points[i].x), float(points[i].y), float(points[i + 1].x), float(points[i + 1].y),
                            move < times.size() ? times[move] : 0.0f, move < pauses.size() ? pauses[move] : 0.0f});
        }
        mLineMover.SetKeys(0.0f, keys);
        mLineMover.mListener = this;
    }
    mParticles.Load(element);
    // With "active" false, picture and path stay unstarted until Reset is called.
    if (XmlGetBool(element, "active", true))
        Reset();
}

void TrajectoryMoverCadrImage2::Reset()
{
    if (mUseStripImage)
        mStripImage.Play(-1);
    else
        mKeyImage.Reset();
    if (mPathType == kPathNamed)
        mMover.Reset();
    else if (mPathType == kPathStraight)
        mLineMover.Restart();
}

bool TrajectoryMoverCadrImage2::Update(float dt)
{
    float x = float(mPathOffsetX);
    float y = float(mPathOffsetY);
    float heading = 0.0f;
    bool result = true;
    if (mPathType == kPathNamed)
    {
        result = mMover.Update(dt);
        x += mMover.mX;
        y += mMover.mY;
        // Only the named mover gives a heading; straight moves keep 0, so the picture turns by
        // mAddAngle alone.
        heading = mMover.GetAngle();
    }
    else if (mPathType == kPathStraight)
    {
        result = mLineMover.Update(dt);
        x += mLineMover.mX;
        y += mLineMover.mY;
    }
    mParticles.Update(dt);
    mParticles.SetPosition(x, y, 1);
    if (mUseStripImage)
    {
        mStripImage.Update(dt);
        // The particles get the exact position, but the strip gets it cut toward zero to whole
        // pixels (-2.7 gives -2).
        mStripImage.mImage.SetPosition(std::trunc(x), std::trunc(y), 1);
        mStripImage.SetScale(mScale);
    }
    else
    {
        mKeyImage.Update(dt);
        mKeyImage.SetPosition(x, y, 1);
        mKeyImage.SetScaleXY(mScale, mScale);
    }
    // The heading is subtracted: a heading of 0.5 rad with no added angle turns the picture to
    // -0.5.
    Picture().SetAngle(mAddAngle - heading);
    if (mRestart.mRunning)
        mRestart.Update(dt);
    return result;
}

void TrajectoryMoverCadrImage2::Draw(float parentAlpha)
{
    mParticles.DrawLayer(-1, parentAlpha);
    Picture().Draw(parentAlpha);
    mParticles.DrawLayer(0, parentAlpha);
}

void TrajectoryMoverCadrImage2::SetPosition(float x, float y, int32_t)
{
    if (mUseStripImage)
        mStripImage.mImage.SetPosition(std::trunc(x), std::trunc(y), 0);
    else
        mKeyImage.SetPosition(x, y, 0);
}

void TrajectoryMoverCadrImage2::LoadTextures()
{
    if (mUseStripImage)
        mStripImage.mImage.SetImage(mStripImage.mFileName);
    else
        mKeyImage.LoadTextures();
}

void TrajectoryMoverCadrImage2::ReleaseTextures()
{
    if (mUseStripImage)
        mStripImage.mImage.ReleaseTexture();
    else
        mKeyImage.ReleaseTextures();
}

void TrajectoryMoverCadrImage2::StartRestartPause()
{
    // With no delay (0 or less) the path never starts again. A finish reported while the pause
    // already runs does not restart the timer.
    if (mRestartDelay > 0.0f && !mRestart.mRunning)
    {
        mRestart.StartUnit(mRestartDelay);
        mRestart.mListener = this;
    }
}

void TrajectoryMoverCadrImage2::OnMoveObjFinished(MoveObj_t&)
{
    StartRestartPause();
}

void TrajectoryMoverCadrImage2::OnLineMoverFinished(TLineMover&)
{
    StartRestartPause();
}

void TrajectoryMoverCadrImage2::OnIncValueFinished(IncValue&)
{
    mRestart.SetValue(0.0f);
    Reset();
}
