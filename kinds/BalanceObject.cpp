/*
 * A balance (kind 15) built from named children: sliders "magnet1", "magnet2" and on, a limited
 * arrow "magnet4" as hand, two pan sliders and a ball, weighted by up to five integers from
 * "values". OnShow finds the parts and sets the pans at once. Each press and release recomputes
 * the balance and swings the pans over 0.5 seconds, which Update applies. Update also moves the
 * ball along its glide and watches the hand after Activate. Reaching the middle, the glide's end,
 * the hand near its goal and an effector channel's end each run after-event lists.
 */
#include "kinds/BalanceObject.h"

#include "common/ClampToInt.h"
#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "app/StringUtils.h"
#include "kinds/ClockArrowObject.h"
#include "kinds/MechanismMath.h"
#include "kinds/SliderObject.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

using mechanism::kDegPerRad;
using mechanism::kRadPerDeg;

namespace {

// Takes the first direct child of that name; if it is not a T, the answer is null even when a
// later child of that name would be.
template <class T> T* DirectChildAs(const std::vector<TObject*>& children, const std::string& name)
{
    for (TObject* child : children)
        if (child->mName == name)
            return dynamic_cast<T*>(child);
    return nullptr;
}

} // namespace

TObjectKind TBalanceObject::GetKind() const
{
    return 15;
}

void TBalanceObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TTransparentObject::LoadDescription(element, folder);
    mValues.clear();
    std::vector<std::string> items;
    // Items that are not numbers become 0 through atoi.
    SplitString(XmlGetString(element, "values", "").c_str(), ',', items);
    for (const std::string& item : items)
        mValues.push_back(int32_t(std::atoi(item.c_str())));
    if (mValues.size() < 5)
        LOG("balance %s: \"values\" gives %d of its 5 weights; the missing ones are 0", mName.c_str(),
            int(mValues.size()));
    mBallPos = XmlGetInt(element, "ballpos", 0);
}

int32_t TBalanceObject::Weight(size_t index) const
{
    return index < mValues.size() ? mValues[index] : 0;
}

void TBalanceObject::LookUpParts()
{
    for (size_t i = 0; i < mMagnets.size(); ++i)
        mMagnets[i] = DirectChildAs<TSliderObject>(mChildren, "magnet" + std::to_string(i + 1));
    mHand = DirectChildAs<TLimitedArrowObject>(mChildren, "magnet4");
    mLeftPan = DirectChildAs<TSliderObject>(mChildren, "balance_left");
    mRightPan = DirectChildAs<TSliderObject>(mChildren, "balance_right");
    mBall = DirectChildAs<TObject>(mChildren, "ball");
}

int32_t TBalanceObject::ComputeBalance() const
{
    // The fourth weight counts in full at hand angle 0 and falls off linearly over the bound span:
    // bounds 0 and 90, weight 40 and the hand at 45 degrees give (1 - 45/90) * 40 = 20.
    const float v4 = float(Weight(3));
    int64_t b = 0;
    if (!mHand || mHand->mUpperBound == mHand->mLowerBound)
        b += ClampToInt32(v4);
    else
    {
        const float a = mHand->mAngle * kDegPerRad;
        b += ClampToInt32((1.0f - a / float(int64_t(mHand->mUpperBound) - mHand->mLowerBound)) * v4);
    }
    for (size_t i = 0; i < mMagnets.size(); ++i)
        if (mMagnets[i])
            b += ClampToInt32(float(Weight(i)) * mMagnets[i]->mValue);
    // Summed in 64 bits, then clamped into int32.
    return int32_t(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, b)));
}

void TBalanceObject::SetBalance(int32_t balance, bool swing)
{
    const int32_t v5 = Weight(4);
    // Without a full scale there is nothing to show and no middle.
    if (v5 == 0)
        return;
    // The right pan shows balance / fifth weight and the left the rest, so 50 of 100 puts both at
    // 0.5.
    const float d = float(balance) / float(v5);
    // The middle is the integer half of the fifth weight (101 gives 50). List 0 runs for it only
    // while mBalanced is unset, and this branch then sets it.
    if (balance == v5 / 2 && !mBalanced)
    {
        RunAfterEventLists(0);
        mBalanced = true;
    }
    if (!swing)
    {
        if (mRightPan)
            mRightPan->SetValue(d);
        if (mLeftPan)
            mLeftPan->SetValue(1.0f - d);
        return;
    }
    // The swing runs from the right pan's present value, or 0 without one; Update mirrors it to
    // the left pan.
    mPanSwing.Set(mRightPan ? mRightPan->mValue : 0.0f, d, 0.5f, true);
}

void TBalanceObject::ComputeAndSwing()
{
    SetBalance(ComputeBalance(), true);
}

void TBalanceObject::OnShow()
{
    TTransparentObject::OnShow();
    LookUpParts();
    SetBalance(ComputeBalance(), false);
}

bool TBalanceObject::OnMouseDown(const TObjectEvent& event)
{
    // The balance reads the magnets before the press moves any of them.
    ComputeAndSwing();
    for (TObject* child : mChildren)
    {
        // The pans get no press from here, though releases still reach them.
        if (child == mLeftPan || child == mRightPan)
            continue;
        if (child->OnMouseDown(event))
            return true;
    }
    return TObject::OnMouseDown(event);
}

bool TBalanceObject::OnMouseUp(const TObjectEvent& event)
{
    ComputeAndSwing();
    for (TObject* child : mChildren)
        if (child->OnMouseUp(event))
            return true;
    return TObject::OnMouseUp(event);
}

bool TBalanceObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    for (TObject* child : mChildren)
        if (child->OnMouseMove(event, hoverTaken))
            return true;
    return TObject::OnMouseMove(event, hoverTaken);
}

bool TBalanceObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mPanSwing.mFinished)
    {
        mPanSwing.Update(dt);
        if (mRightPan)
            mRightPan->SetValue(mPanSwing.mCurrent);
        if (mLeftPan)
            mLeftPan->SetValue(1.0f - mPanSwing.mCurrent);
    }
    if (mBallGlide.mRunning)
    {
        mBallGlide.Update(dt);
        if (mBall)
            mBall->SetPosition(float(ClampToInt32(mBallGlide.mX)), float(ClampToInt32(mBallGlide.mY)), 1);
        if (mBallGlide.mFinished)
        {
            if (mBall)
                mBall->SetVisible(false);
            RunAfterEventLists(0);
        }
    }
    // The shorter way round, as the hand's own check: a range across 0
    // (300 to 10) must still come near its goal.
    if (mWatching && mHand && !mHand->IsDragging() &&
        mechanism::CircularDistance(mHand->mAngle * kDegPerRad, mHand->mRightAngle * kDegPerRad) < 15.0f)
    {
        // Cleared so that list 2 runs once per Activate.
        mWatching = false;
        RunAfterEventLists(2);
    }
    return false;
}

void TBalanceObject::Activate(int, int, int)
{
    mWatching = true;
    if (mHand)
        mHand->mRightAngle = float(mHand->mUpperBound) * kRadPerDeg;
}

void TBalanceObject::OnEffectorChannelEnd(int)
{
    RunAfterEventLists(1);
}

void TBalanceObject::SaveState(TBaseBuffer& buffer)
{
    TTransparentObject::SaveState(buffer);
    buffer.WriteByte(mWatching ? 1 : 0);
    buffer.WriteByte(mBalanced ? 1 : 0);
    mPanSwing.Save(buffer);
    mBallGlide.Save(buffer);
}

void TBalanceObject::LoadState(TBaseBuffer& buffer)
{
    TTransparentObject::LoadState(buffer);
    mWatching = buffer.ReadByte() != 0;
    mBalanced = buffer.ReadByte() != 0;
    mPanSwing.Load(buffer);
    mBallGlide.Load(buffer);
}
