/*
 * Shakes its target along a five-leg path that leaves the target's position, visits four points 10
 * to 15 units away and returns to where it began. When a path ends it draws a new one, until
 * Finish stops it. Start builds the path, or marks it pending while no target is bound. Update
 * builds any pending path, advances the line mover and moves the target so its anchor follows the
 * path. Finish sends the target back to the last path's start point over 0.2 seconds.
 */
#include "scene/ShakeEffector.h"

#include "common/ClampToInt.h"
#include "graphics/DrawObject.h"
#include "scene/Object.h"
#include "scene/Repeater.h"

#include <array>
#include <cmath>
#include <vector>

TShakeEffector::~TShakeEffector() = default;

void TShakeEffector::LoadDescription(const TXmlElement* element)
{
    TEffector::LoadDescription(element);
}

void TShakeEffector::Start()
{
    // Start clears the stop flag, so a call after Finish resumes the shake.
    mStopped = false;
    if (!mTarget)
    {
        // Built around (0, 0) it would throw the target to the corner once
        // bound: the path waits for the target.
        mBuildPending = true;
        return;
    }
    BuildShake();
}

void TShakeEffector::BuildShake()
{
    mBuildPending = false;
    const float x = mTarget->GetX();
    const float y = mTarget->GetY();
    // The start point is stored because Finish returns the target to it.
    mStartPointX = ClampToInt32(x);
    mStartPointY = ClampToInt32(y);
    std::array<float, 12> points{};
    points[0] = static_cast<float>(mStartPointX);
    points[1] = static_cast<float>(mStartPointY);
    float radius = 10.0f;
    for (int i = 1; i <= 4; ++i)
    {
        // 180, 90, 300 and 45 degrees.
        float degrees = (i % 2 == 1 ? -180.0f : 180.0f) / static_cast<float>(i);
        if (degrees >= 360.0f)
            degrees -= 360.0f;
        if (degrees < 0.0f)
            degrees += 360.0f;
        const float radians = degrees * kEffectorDegrees;
        const float c = static_cast<float>(std::cos(static_cast<double>(radians)));
        const float s = static_cast<float>(std::sin(static_cast<double>(radians)));
        points[static_cast<size_t>(2 * i)] = static_cast<float>(ClampToInt32(x - c * radius));
        points[static_cast<size_t>(2 * i + 1)] = static_cast<float>(ClampToInt32(y - s * radius));
        // The first offset point is exactly 10 units away; each later one is drawn between 10 and
        // 15.
        radius = 10.0f + 5.0f * EffectorRandomFraction();
    }
    // The last point repeats the first, so each path ends where it began.
    points[10] = points[0];
    points[11] = points[1];
    std::vector<TLineMoverKey>& keys = mPath.mKeys;
    keys.clear();
    for (size_t k = 0; k < 5; ++k)
    {
        TLineMoverKey key;
        key.fromX = points[2 * k];
        key.fromY = points[2 * k + 1];
        key.toX = points[2 * k + 2];
        key.toY = points[2 * k + 3];
        // Each leg takes 0.2 to 0.3 seconds, so one path lasts 1.0 to 1.5 seconds.
        key.duration = 0.2f + 0.1f * EffectorRandomFraction();
        keys.push_back(key);
    }
    mPath.mStartDelay = 0.0f;
    mPath.Restart();
}

void TShakeEffector::Update(float dt)
{
    if (!mTarget)
        return;
    // A Start made before a target was bound is built here, from the now-known position.
    if (mBuildPending)
        BuildShake();
    TEffector::Update(dt);
    if (mPath.mRunning)
    {
        mPath.Update(dt);
        float x = 0.0f;
        float y = 0.0f;
        if (auto* object = dynamic_cast<TObject*>(mTarget))
        {
            // The path runs through the object's corner (GetX, GetY); its
            // anchor keeps its own distance from that corner, whatever the
            // draw type, pivot or owner offset, so every repeat starts and
            // ends where the object stood.
            x = mPath.mX + (object->mStartX - object->GetX());
            y = mPath.mY + (object->mStartY - object->GetY());
        }
        else if (mTarget->GetAngle() == 0.0f)
        {
            // Without rotation, half the scaled size is added to the path point.
            x = mPath.mX + 0.5f * static_cast<float>(mTarget->GetWidth()) * mTarget->GetScaleX();
            y = mPath.mY + 0.5f * static_cast<float>(mTarget->GetHeight()) * mTarget->GetScaleY();
        }
        else
        {
            x = mPath.mX - static_cast<float>(mTarget->mTcx);
            y = mPath.mY - static_cast<float>(mTarget->mTcy);
        }
        mTarget->SetPosition(x, y, 1);
    }
    // An ended path is rebuilt from the current position unless Finish ran. After Finish the
    // 0.2-second return path ends and nothing restarts.
    if (!mPath.mRunning && !mStopped)
        Start();
}

void TShakeEffector::Finish()
{
    mStopped = true;
    if (mBuildPending)
    {
        // A shake that never began has nothing to undo, so there is no return path.
        mBuildPending = false;
        return;
    }
    TLineMoverKey home;
    home.fromX = mPath.mX;
    home.fromY = mPath.mY;
    home.toX = static_cast<float>(mStartPointX);
    home.toY = static_cast<float>(mStartPointY);
    home.duration = 0.2f;
    mPath.SetKeys(0.0f, {home});
}

// Does nothing: the shake's motion lives in mPath rather than in effector keys.
void TShakeEffector::ClearKeys() {}

TEffector* TShakeEffector::Clone() const
{
    auto* copy = new TShakeEffector();
    CopyBaseTo(*copy);
    copy->mPath = mPath;
    copy->mStopped = mStopped;
    copy->mStartPointX = mStartPointX;
    copy->mStartPointY = mStartPointY;
    // The pending flag is copied, so a clone made before binding also builds at its first update.
    copy->mBuildPending = mBuildPending;
    return copy;
}
