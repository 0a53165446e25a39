#include "kinds/MoverObject.h"

#include "common/ClampToInt.h"
#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "app/StringUtils.h"
#include "scene/ObjectSpace.h"
#include "kinds/MechanismMath.h"
#include "kinds/TextObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using mechanism::SatAdd;

bool TMoverObject::IsMoveable() const
{
    return true;
}

void TMoverObject::ReadMoverKeys(const TXmlElement* element)
{
    mPoints.clear();
    std::vector<std::string> items;
    SplitString(XmlGetString(element, "poss", "").c_str(), ';', items);
    for (const std::string& item : items)
    {
        TMoverPoint p;
        if (std::sscanf(item.c_str(), "%d,%d", &p.x, &p.y) == 2)
            mPoints.push_back(p);
        else
            LOG("mover %s: point \"%s\" is not x,y and is skipped", mName.c_str(), item.c_str());
    }
    mPointCount = int32_t(mPoints.size());
    mTimes.clear();
    XmlGetFloatList(element, "time", mTimes);
    mTimes.resize(std::max(mTimes.size(), mPoints.size()), 0.0f);
    for (size_t i = 1; i < mTimes.size(); ++i)
        if (mTimes[i] == 0.0f)
            mTimes[i] = mTimes[0];
    mLooped = XmlGetString(element, "animtype", "") == "looped" ? 1 : 0;
    mOnClick = XmlGetBool(element, "onclick", true);
    mContinueSteps = XmlGetBool(element, "continuesteps", false);
}

void TMoverObject::PlaceOnFirstPoint()
{
    if (!mPoints.empty())
    {
        SetPosition(float(mPoints[0].x), float(mPoints[0].y), 0);
        mDesignX = ClampToInt32(GetX());
        mDesignY = ClampToInt32(GetY());
    }
}

void TMoverObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    ReadMoverKeys(element);
    PlaceOnFirstPoint();
    if (mActive)
        Activate(0, 0, 0);
}

void TMoverObject::AdvanceIndex()
{
    if (mLooped == 1)
        mNext = mNext + 1 >= mPointCount ? 0 : mNext + 1;
    else
        mNext = std::min(mNext + 1, mPointCount - 1);
}

void TMoverObject::StartStep()
{
    // Without points there is nowhere to step to (the index would be -1).
    if (mPointCount <= 0 || mPoints.empty())
    {
        mMoving = 0;
        mActive = false;
        return;
    }
    if (mCurrent >= 0 && mCurrent < int32_t(mTimes.size()) && mTimes[size_t(mCurrent)] != 0.0f)
    {
        AdvanceIndex();
        if (mCurrent != mNext && HasPoint(mCurrent) && HasPoint(mNext))
        {
            const TMoverPoint& from = mPoints[size_t(mCurrent)];
            const TMoverPoint& to = mPoints[size_t(mNext)];
            // Not appended to the key list: a kept key would be played again
            // after the next step, and a looped mover's list would grow.
            mLineMover.Move(float(from.x), float(from.y), float(to.x), float(to.y), mTimes[size_t(mCurrent)], 0.0f,
                            0, false);
            mMoving = 1;
        }
    }
    else
    {
        mMoving = 0;
        AdvanceIndex();
        mCurrent = mNext;
        if (HasPoint(mCurrent))
            SetPosition(float(mPoints[size_t(mCurrent)].x), float(mPoints[size_t(mCurrent)].y), 1);
    }
    mActive = mMoving == 1;
}

void TMoverObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    // One described "active" is activated when read and again at its first
    // show: a step on its way is not started twice (that skips a point).
    if (mMoving != 1)
        StartStep();
}

void TMoverObject::OnClicked(int, int, int)
{
    if (!mOnClick)
        return;
    StartStep();
    // The click handling plays the same sound once more.
    if (!mSounds[kSoundClick].empty())
        if (TObjectSpace* root = GetRootSpace())
            root->PlaySpaceSound(mSounds[kSoundClick]);
}

bool TMoverObject::Update(float dt)
{
    if (mMoving == 1)
    {
        mLineMover.Update(dt);
        if (mLineMover.mFinished)
        {
            mCurrent = mNext;
            mActive = false;
            mMoving = 0;
            if (HasPoint(mCurrent))
                SetPosition(float(mPoints[size_t(mCurrent)].x), float(mPoints[size_t(mCurrent)].y), 1);
            RunAfterEventLists(0);
            if (mCurrent == mPointCount - 1)
                RunAfterEventLists(1);
            if (mContinueSteps)
                StartStep();
        }
        else
        {
            SetPosition(mLineMover.mX, mLineMover.mY, 1);
        }
    }
    TObject::Update(dt);
    return false;
}

void TMoverObject::MoveBy(int dx, int dy)
{
    TObject::MoveBy(dx, dy);
    for (TMoverPoint& p : mPoints)
    {
        p.x = SatAdd(p.x, dx);
        p.y = SatAdd(p.y, dy);
    }
}

void TMoverObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteInt32(mCurrent);
    buffer.WriteInt32(mNext);
    buffer.WriteInt32(mPointCount);
    buffer.WriteByte(mMoving == 1 ? 1 : 0);
    buffer.WriteInt32(int32_t(mPoints.size()));
    for (const TMoverPoint& p : mPoints)
    {
        buffer.WriteInt32(p.x);
        buffer.WriteInt32(p.y);
    }
    mLineMover.Save(buffer);
}

void TMoverObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mCurrent = buffer.ReadInt32();
    mNext = buffer.ReadInt32();
    mPointCount = buffer.ReadInt32();
    mMoving = buffer.ReadByte() != 0 ? 1 : 0;
    const int32_t count = buffer.ReadInt32();
    if (count < 0 || !buffer.CheckCount(count, 8, "mover points"))
    {
        LOG("mover %s: saved point count %d does not fit the record; the path is emptied", mName.c_str(), count);
        mPoints.clear();
    }
    else
    {
        mPoints.assign(size_t(count), TMoverPoint{});
        for (TMoverPoint& p : mPoints)
        {
            p.x = buffer.ReadInt32();
            p.y = buffer.ReadInt32();
        }
    }
    mLineMover.Load(buffer);
    // The indexes and the count must fit the points that came back.
    const int32_t points = int32_t(mPoints.size());
    if (mPointCount != points || mCurrent < 0 || mCurrent >= std::max(points, 1) || mNext < 0 ||
        mNext >= std::max(points, 1))
    {
        LOG("mover %s: saved step %d -> %d of %d does not fit its %d points; it starts at the first", mName.c_str(),
            mCurrent, mNext, mPointCount, points);
        mPointCount = points;
        mCurrent = mNext = 0;
        mMoving = 0;
    }
    // A step saved on its way goes on from the restored mover; starting it
    // again would jump back to its point and head one point further.
    if (mActive && mMoving != 1)
        StartStep();
}

void TFinderMoverObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TMoverObject::LoadDescription(element, folder);
    mTextX = XmlGetInt(element, "textx", 0);
    mTextY = XmlGetInt(element, "texty", 0);
    mCount = XmlGetInt(element, "count", 0);
    mFoundCount = XmlGetInt(element, "curcount", 0);
    mMoveWhenComplete = XmlGetBool(element, "movewhencomplete", true);
    mAwayTime = XmlGetFloat(element, "awaytime", 1.0f);
    mOnClick = false;
}

std::string TFinderMoverObject::LabelText() const
{
    return std::to_string(mFoundCount) + "/" + std::to_string(mCount);
}

void TFinderMoverObject::PlaceLabel(bool withText)
{
    // The label is the first text child, looked for at every placing.
    mLabel = nullptr;
    for (TObject* child : mChildren)
        if ((mLabel = dynamic_cast<TTextObject*>(child)))
            break;
    if (!mLabel)
        return;
    // The count never changes after loading: the text is set when shown or
    // loaded, not rebuilt at every update.
    if (withText)
        mLabel->SetText(LabelText());
    mLabel->SetPosition(float(ClampToInt32(GetX()) + int64_t(mTextX)), float(ClampToInt32(GetY()) + int64_t(mTextY)), 1);
}

void TFinderMoverObject::OnAfterShow()
{
    TObject::OnAfterShow();
    PlaceLabel(true);
}

bool TFinderMoverObject::Update(float dt)
{
    TMoverObject::Update(dt);
    PlaceLabel(false);
    if (mMoveWhenComplete && mAwayTimer.mRunning && mAwayTimer.Update(dt))
        Activate(0, 0, 0);
    return false;
}

void TFinderMoverObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteInt32(mFoundCount);
}

void TFinderMoverObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mFoundCount = buffer.ReadInt32();
    PlaceLabel(true);
}

TObjectKind TTargetObject::GetKind() const
{
    return 85;
}

void TTargetObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    // The swing points are made before a described "active" starts it: the
    // mover's own reading would activate it on an empty path.
    TObject::LoadDescription(element, folder);
    ReadMoverKeys(element);
    PlaceOnFirstPoint();
    mTargetRadius = XmlGetInt(element, "targetradius", 25);
    mMaxRadius = XmlGetInt(element, "maxradius", 45);
    const float time = XmlGetFloat(element, "time", 0.0f);
    // The swing: right, back, left, back, down, back, up, back through home.
    const int32_t x = ClampToInt32(GetX());
    const int32_t y = ClampToInt32(GetY());
    const int32_t m = mMaxRadius;
    const int32_t minusM = m == INT32_MIN ? INT32_MAX : -m;
    mPoints = {{x, y}, {SatAdd(x, m), y}, {x, y}, {SatAdd(x, minusM), y},
               {x, y}, {x, SatAdd(y, m)}, {x, y}, {x, SatAdd(y, minusM)}};
    mPointCount = 8;
    mTimes.assign(8, time);
    if (mActive)
        Activate(0, 0, 0);
}

bool TTargetObject::IsSolved() const
{
    const double dx = double(ClampToInt32(GetX())) - double(mDesignX);
    const double dy = double(ClampToInt32(GetY())) - double(mDesignY);
    const bool solved = std::sqrt(dx * dx + dy * dy) <= double(mTargetRadius);
    // The answer is kept as the solved flag as well.
    const_cast<TTargetObject*>(this)->mSolved = solved;
    return solved;
}
