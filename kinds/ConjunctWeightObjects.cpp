/*
 * Weights slide along a row of points in a pendulum order, and a click moves the clicked weight
 * and each weight it names by one point. The parent completes the puzzle once all its weights
 * stand on one index. Names of coupled weights are read with the description and resolved to
 * objects on each show, so coupling works only after the room has been shown. While a weight
 * glides it takes no hits, and its position follows the glide on each update.
 */
#include "kinds/ConjunctWeightObjects.h"

#include "app/Log.h"
#include "rooms/BaseRoom.h"

#include <algorithm>

TObjectKind TConjunctWeightObject::GetKind() const
{
    return 79;
}

void TConjunctWeightObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    // Cleared so that a second read of a description starts from no glide and empty lists, not
    // from the previous ones.
    mGlide = TLineMover();
    mCoupled.clear();
    mCoupledNames.clear();
    mPositions.clear();
    mStepTime = XmlGetFloat(element, "mov_time", 0.2f);
    mForward = XmlGetBool(element, "inc", true);
    XmlGetIntPoints(element, "ppos", mPositions);
    XmlGetStringList(element, "objs", ',', mCoupledNames);
    const int cpos = XmlGetInt(element, "cpos", 0);
    // A position outside the row would name no point.
    mCurrent = mPositions.empty() ? 0 : std::clamp(cpos, 0, int(mPositions.size()) - 1);
    if (!mPositions.empty() && cpos != mCurrent)
        LOG("conjunct_weight \"%s\": cpos %d is outside its %d positions, %d is used", mName.c_str(), cpos,
            int(mPositions.size()), int(mCurrent));
}

void TConjunctWeightObject::LoadTextures()
{
    TObject::LoadTextures();
    if (!mPositions.empty())
        SetPosition(float(mPositions[size_t(mCurrent)].x), float(mPositions[size_t(mCurrent)].y), 1);
}

void TConjunctWeightObject::Step()
{
    // A glide already running, or a row of fewer than two points, has nowhere to go.
    if (mGlide.mRunning || mPositions.size() < 2)
        return;
    const int32_t last = int32_t(mPositions.size()) - 1;
    const TIntPoint from = mPositions[size_t(mCurrent)];
    int32_t next = mCurrent;
    // Pendulum order: with three points and the weight at 2 going forward, it moves to 1 and turns
    // back; at 0 going back it moves to 1 and turns forward again.
    if (mForward)
    {
        if (mCurrent >= last)
        {
            next = mCurrent - 1;
            mForward = false;
        }
        else
        {
            next = mCurrent + 1;
        }
    }
    else if (mCurrent <= 0)
    {
        next = mCurrent + 1;
        mForward = true;
    }
    else
    {
        next = mCurrent - 1;
    }
    // The index takes the destination as the glide starts, so GetIndex, and with it the parent's
    // check, sees where the weight is going, not where it is.
    mCurrent = next;
    const TIntPoint to = mPositions[size_t(next)];
    mGlide.Move(float(from.x), float(from.y), float(to.x), float(to.y), mStepTime, 0.0f, 0, false);
}

bool TConjunctWeightObject::OnMouseDown(const TObjectEvent& event)
{
    if (!TObject::OnMouseDown(event))
        return false;
    Step();
    // Only the weights this one names are stepped, not the ones they name in turn; each refuses
    // the step if it is already gliding.
    for (TConjunctWeightObject* coupled : mCoupled)
        coupled->Step();
    return true;
}

bool TConjunctWeightObject::ContainsPoint(int x, int y)
{
    // No hit while gliding, so a click cannot start another step mid-move.
    if (mGlide.mRunning)
        return false;
    return TObject::ContainsPoint(x, y);
}

bool TConjunctWeightObject::Update(float dt)
{
    TObject::Update(dt);
    if (mGlide.mRunning)
    {
        mGlide.Update(dt);
        SetPosition(mGlide.mX, mGlide.mY, 1);
    }
    return false;
}

void TConjunctWeightObject::OnShow()
{
    // Rebuilt on each show so repeated shows add no duplicates; names that find no object, or one
    // that is not a weight, are skipped.
    mCoupled.clear();
    auto* room = dynamic_cast<TBaseRoom*>(GetRootSpace());
    if (!room)
        return;
    for (const std::string& name : mCoupledNames)
        if (auto* weight = dynamic_cast<TConjunctWeightObject*>(room->FindObject(name)))
            mCoupled.push_back(weight);
}

TObjectKind TConjunctWeightParentObject::GetKind() const
{
    return 80;
}

void TConjunctWeightParentObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TTransparentObject::LoadDescription(element, folder);
    mCorrectPosition = XmlGetInt(element, "cor_pos", 0);
}

void TConjunctWeightParentObject::LinkChildren()
{
    TTransparentObject::LinkChildren();
    mWeights.clear();
    // Only direct children that are weights take part in the check.
    for (TObject* child : mChildren)
        if (auto* weight = dynamic_cast<TConjunctWeightObject*>(child))
            mWeights.push_back(weight);
}

bool TConjunctWeightParentObject::Update(float dt)
{
    TTransparentObject::Update(dt);
    // Once locked the check never runs again, so the after-event lists run a single time.
    if (mLocked)
        return false;
    // With no weights the loop finds no mismatch, and the parent completes on its first unlocked
    // update.
    for (const TConjunctWeightObject* weight : mWeights)
        if (weight->GetIndex() != mCorrectPosition)
            return false;
    RunAfterEventLists(0);
    TObject::Lock();
    // Locking the weights as well keeps them from being moved once solved.
    for (TConjunctWeightObject* weight : mWeights)
        weight->Lock();
    return false;
}
