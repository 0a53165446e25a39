// TObject: pointer input, hit tests, clicks and their stages.
#include "scene/Object.h"

#include "graphics/StaticImage.h"
#include "scene/Executer.h"
#include "scene/ReactionLists.h"
#include "scene/ObjectListener.h"
#include "scene/Tool.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Returns false when there is no hit, when the executer filters the click, or while a click delay
// runs. In those cases no listener call is made.
bool TObject::OnMouseDown(const TObjectEvent& event)
{
    mWrongTool = false;
    const bool hit = HitTest(event.x, event.y, true);
    if (!hit || (mExecuter && !mExecuter->FilterClick(this, event)))
        return false;
    if (mClickDelayLeft > 0.0f)
        return false;
    if (TTool* tool = event.tool)
    {
        if (AcceptsAnyTool() && AcceptsTool(tool))
        {
            // An accepted tool that is not completed counts no stage and reaches only
            // OnObjectMouseDown.
            if (tool->IsCompleted())
            {
                if (mToolsToOpenPocket.empty() && mToolsToOpenMinigame.empty())
                {
                    if (AdvanceStageIndex(mToolStage, mMaxToolClicks))
                        ApplyTool(event);
                }
                else
                {
                    // The space opens the pocket or mini-game; no stage is counted.
                    if (mListener)
                    {
                        mListener->OnObjectClicked(this);
                        mListener->OnObjectMouseDown(this, event);
                    }
                    return true;
                }
            }
        }
        else
        {
            mWrongTool = true;
        }
    }
    else
    {
        // A plain click on an object that needs tools counts only when mAllowClickWithTool is set.
        if (mClickable && (mAllowClickWithTool || mTools.empty()))
            if (AdvanceStageIndex(mClickStage, mMaxClicks))
                ClickAction(event);
        // The need-tool sound plays on each plain click until the last stage is reached, whether
        // or not the click itself counted.
        if (!mTools.empty() && !IsLastStage())
            PlayThroughRoot(mSounds[kSoundNeedTool]);
    }
    if (mListener)
        mListener->OnObjectMouseDown(this, event);
    return hit;
}

// hoverTaken is shared by all objects tested for one move. Only the first object hit gets
// OnObjectMouseOver and keeps mPointerInside.
bool TObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    const bool hit = HitTest(event.x, event.y, true);
    if (hit && mExecuter)
        mExecuter->OnMouseMove(this, event);
    if (!mPointerInside && hit && mListener)
    {
        mListener->OnObjectMouseEnter(this, event);
        PlayMouseEnterSound(event.x, event.y);
    }
    if (mPointerInside && !hit && mListener)
    {
        mListener->OnObjectMouseLeave(this, event);
        PlayMouseLeaveSound(event.x, event.y);
    }
    // Only the first object hit keeps the pointer; the others report the
    // enter again on the next move.
    mPointerInside = false;
    if (!hoverTaken && hit)
    {
        if (mListener)
            mListener->OnObjectMouseOver(this, event);
        mPointerInside = true;
        hoverTaken = true;
    }
    return hit;
}

bool TObject::OnMouseUp(const TObjectEvent& event)
{
    const bool hit = HitTest(event.x, event.y, true);
    if (hit && mExecuter)
        mExecuter->OnMouseUp(this, event);
    // The listener hears the release even without a hit.
    if (mListener)
        mListener->OnObjectMouseUp(this, event);
    return hit;
}

bool TObject::OnMouseDrag(const TObjectEvent&)
{
    return false;
}

void TObject::OnClicked(int, int, int) {}

void TObject::PlayMouseEnterSound(int, int)
{
    if (!mSounds[kSoundMouseEnter].empty())
        PlayThroughRoot(mSounds[kSoundMouseEnter]);
}

void TObject::PlayMouseLeaveSound(int, int)
{
    if (!mSounds[kSoundMouseLeave].empty())
        PlayThroughRoot(mSounds[kSoundMouseLeave]);
}

// An object with tools is judged by its tool stage, and any other object by its click stage.
bool TObject::IsLastStage() const
{
    if (!mTools.empty())
        return StageIndexAtLimit(mToolStage, mMaxToolClicks);
    return StageIndexAtLimit(mClickStage, mMaxClicks);
}

void TObject::FinishStages()
{
    if (!mTools.empty())
        mToolStage = mMaxToolClicks;
    else
        mClickStage = mMaxClicks;
}

// An unturned object tests its scaled rectangle and then, unless only bounds are checked or the
// threshold is 0, the alpha of the texel under the point.
bool TObject::ContainsPoint(int x, int y)
{
    if (!mVisible || mAlpha <= 0.0f)
        return false;
    if (mAngle != 0.0f)
    {
        if (!mImage)
            return false;
        // Where the turned picture is drawn: by its texels' alpha, or by its
        // rectangle when it was loaded without them.
        if (mImage->mCustomCentre || mCheckOnlyBounds)
            return mImage->HitsDrawnPixel(x, y, mCheckOnlyBounds ? 0 : 63);
        // Without a pivot the image's test takes a point from its corner.
        const float px = float(x) - std::trunc(mImage->GetX());
        const float py = float(y) - std::trunc(mImage->GetY());
        // Offsets too large for an int are rejected before the conversion, which would otherwise
        // be undefined.
        if (!(std::fabs(px) < 1e9f && std::fabs(py) < 1e9f))
            return false;
        return mImage->HitTest(int(px), int(py));
    }
    const float left = GetX();
    const float top = GetY();
    const bool inside = left <= float(x) && float(x) < left + mScaleX * mW && top <= float(y) &&
                        float(y) < top + mScaleY * mH;
    if (mCheckOnlyBounds || mAlphaThreshold == 0 || !inside)
        return inside;
    if (!mImage || mScaleX == 0.0f || mScaleY == 0.0f)
        return false;
    // Maps into unscaled image space. For example, left 100, scale 2 and x 150 give u = 25.
    const auto u = static_cast<int32_t>(float(x - static_cast<int32_t>(left)) * (1.0f / mScaleX));
    const auto v = static_cast<int32_t>(float(y - static_cast<int32_t>(top)) * (1.0f / mScaleY));
    return mImage->IsOpaqueAt(u, v, mAlphaThreshold);
}

// A child's descendants are searched before the child itself, and the children in forward order,
// while HitTest walks them last to first.
TObject* TObject::FindChildAt(int x, int y, bool respectLocks)
{
    for (TObject* child : mChildren)
    {
        if (TObject* found = child->FindChildAt(x, y, respectLocks))
            return found;
        if (child->HitTest(x, y, respectLocks))
            return child;
    }
    return nullptr;
}

// Resets the hit record on every call, so GetLastHit and GetDeepestHit describe only the latest
// test. An invisible object is still tested when only its bounds are checked.
bool TObject::HitTest(int x, int y, bool respectLocks)
{
    mLastHitChild = nullptr;
    mOwnHit = false;
    if (!mVisible && !mCheckOnlyBounds)
        return false;
    if (respectLocks && mLocked)
        return false;
    mOwnHit = ContainsPoint(x, y);
    if (mOwnHit)
        return true;
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
        if ((*it)->HitTest(x, y, respectLocks))
        {
            mLastHitChild = (*it)->GetDeepestHit();
            return true;
        }
    return false;
}

// The coordinates are ignored. The answer comes from the last HitTest, after the current
// visibility and lock checks.
bool TObject::GetLastHit(int, int, bool respectLocks)
{
    if (!mVisible && !mCheckOnlyBounds)
        return false;
    if (respectLocks && mLocked)
        return false;
    return mOwnHit;
}

void TObject::ClickAction(const TObjectEvent& event)
{
    // In 64 bits: "freezeclicks" may be any 32-bit number.
    const int64_t frozen = int64_t(mFreezeClicks) - 1;
    // The stage is held below "freezeclicks". For example, 3 gives a ceiling of 2, so stage 4
    // becomes 2. With 0 the stage becomes -1 and the stage flags and states are skipped.
    if (int64_t(mClickStage) > frozen)
        mClickStage = int32_t(std::max<int64_t>(frozen, INT32_MIN));
    // OnClicked receives the stage counted from 1.
    OnClicked(mClickStage + 1, event.x, event.y);
    RunAfterClickLists(event.x, event.y);
    if (mExecuter)
        mExecuter->AfterClick(this, event);
    if (mListener)
        mListener->OnObjectClicked(this);
    if (mHideOnClick)
        SetVisible(false);
    if (!mSounds[kSoundClick].empty())
        PlayThroughRoot(mSounds[kSoundClick]);
    if (mClickStage >= 0)
    {
        ApplyStageFlags(mClickStage, mFlags[kAfterClick]);
        ApplyStageStates(mClickStage, mStates[kAfterClick]);
    }
}

// The text stays empty when there is no hint executer.
void TObject::GetHintText(std::string& out, const TObjectEvent& event)
{
    out.clear();
    if (mHintExecuter)
        mHintExecuter->GetHintText(this, out, event);
}

// Follows the chain of last-hit children down to the deepest object that was hit.
TObject* TObject::GetDeepestHit()
{
    return mLastHitChild ? mLastHitChild->GetDeepestHit() : this;
}
