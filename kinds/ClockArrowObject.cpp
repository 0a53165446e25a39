/*
 * Turns clock hands by dragging and checks them against a right angle. A press that advances a
 * hand's click or tool stage picks the hand up, pointer moves turn it to whole degrees about the
 * picture's corner, and the next press puts it down. Within 15 degrees of its right angle it snaps
 * there, is solved and runs stage 0. The limited hand turns only while the button is held and is
 * kept between its bounds. The clock forwards presses, moves and releases to its hands, lets at
 * most one be carried, checks tools in order when asked, and completes once its plain hands are
 * solved.
 */
#include "kinds/ClockArrowObject.h"

#include "app/BaseBuffer.h"
#include "rooms/GameSoundPlayer.h"
#include "scene/Executer.h"
#include "scene/ObjectListener.h"
#include "scene/ReactionLists.h"
#include "scene/Tool.h"
#include "kinds/MechanismMath.h"
#include "ui/GameCursors.h"

#include <cmath>
#include <cstdlib>

using mechanism::kDegPerRad;
using mechanism::kRadPerDeg;

namespace {

// The hands the clock carries; other children only get the events.
TClockArrowObject* AsClockHand(TObject* object)
{
    return dynamic_cast<TClockArrowObject*>(object);
}

} // namespace

TObjectKind TClockArrowObject::GetKind() const
{
    return 20;
}

bool TClockArrowObject::IsMoveable() const
{
    return true;
}

void TClockArrowObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    if (!element)
        return;
    if (element->Attribute("rightangle"))
        mRightAngle = XmlGetFloat(element, "rightangle", 0.0f) * kRadPerDeg;
    else
    {
        // The right angle points at (rx, ry) from the pivot of the picture.
        const float rx = XmlGetFloat(element, "rx", 0.0f);
        const float ry = XmlGetFloat(element, "ry", 0.0f);
        // Here the pivot is the position plus the pivot offset. The second atan2 is 0, so (rx, ry)
        // straight right of the pivot gives 0, and straight below gives pi/2.
        const float cx = float(ClampToInt32(GetX())) + float(mTcx);
        const float cy = float(ClampToInt32(GetY())) + float(mTcy);
        mRightAngle = std::atan2(ry - cy, rx - cx) - std::atan2(0.0f, 100.0f);
    }
    mSlideSound = XmlGetString(element, "slide_sound", "");
    // A hand reads "onclick" too, though nothing depends on it.
    (void)XmlGetBool(element, "onclick", true);
}

int32_t TClockArrowObject::DragAngleDegrees(int x, int y) const
{
    // The turn is measured about the picture's corner, not its pivot.
    const float cx = float(ClampToInt32(GetX()));
    const float cy = float(ClampToInt32(GetY()));
    const float a0 = std::atan2(float(mGrabY) - cy, float(mGrabX) - cx);
    const float a1 = std::atan2(float(y) - cy, float(x) - cx);
    // The turn is the start angle plus the pointer's swing about the corner since the grab, in
    // degrees.
    const float d = (mStartAngle - (a0 - a1)) * kDegPerRad;
    // A hair added before truncating keeps a whole degree that went through
    // radians (1 degree comes back as 0.99999994) from losing a degree.
    const float whole = std::fabs(d) + 0.0005f;
    // Huge or NaN turns become 0 instead of going through an out-of-range int conversion.
    const int32_t t = whole >= 2.0e9f || std::isnan(whole) ? 0 : int32_t(whole);
    // A negative turn folds into 1..360: -30.2 gives 330, and -360 gives 360, not 0. A positive
    // 725 gives 5.
    if (d < 0.0f)
        return 360 - t % 360;
    return t % 360;
}

bool TClockArrowObject::IsNearRightAngle() const
{
    // Both angles are folded into one turn first: a right angle near 0/360,
    // or one that came out negative from "rx"/"ry", must still be reachable.
    return mechanism::CircularDistance(mAngle * kDegPerRad, mRightAngle * kDegPerRad) <= 15.0f;
}

void TClockArrowObject::SnapToRightAngle()
{
    // Each time the hand is put down near it, it is set exactly to the right angle, marked solved
    // and runs stage 0.
    mAngle = mRightAngle;
    mSolved = true;
    RunAfterEventLists(0);
}

void TClockArrowObject::BeginDrag(int x, int y)
{
    mStartAngle = mAngle;
    mGrabX = x;
    mGrabY = y;
}

void TClockArrowObject::DragTo(int x, int y)
{
    mAngle = float(DragAngleDegrees(x, y)) * kRadPerDeg;
}

bool TClockArrowObject::OnMouseDown(const TObjectEvent& event)
{
    mWrongTool = false;
    if (mDragging)
    {
        // The second press puts the carried hand down.
        if (event.tool)
        {
            // With a tool, the hand is put down only if it accepts that tool. A refused tool
            // leaves it carried, and the press is taken either way.
            if (AcceptsAnyTool() && AcceptsTool(event.tool))
            {
                mDragging = false;
                if (IsNearRightAngle())
                {
                    SnapToRightAngle();
                    ApplyTool(event);
                }
            }
            return true;
        }
        // Without a tool the hand is always put down; a snap then runs the click action too.
        mDragging = false;
        if (IsNearRightAngle())
        {
            SnapToRightAngle();
            ClickAction(event);
        }
        // mDragging is already false here, so the base hit test decides whether the press is
        // taken.
        return HitTest(event.x, event.y, true);
    }

    // A solved hand takes any tool press without a hit test.
    const bool hit = event.tool && mSolved ? true : HitTest(event.x, event.y, false);
    if (!hit)
        return false;
    if (mExecuter && !mExecuter->FilterClick(this, event))
        return false;
    // Presses are ignored while a click delay still runs.
    if (mClickDelayLeft > 0.0f)
        return false;
    bool advanced = false;
    if (event.tool)
    {
        if (!AcceptsAnyTool())
            return hit;
        if (!AcceptsTool(event.tool))
        {
            mWrongTool = true;
            return hit;
        }
        // A tool that opens a pocket only notifies the listener; the hand is not picked up.
        if (!mToolsToOpenPocket.empty())
        {
            if (mListener)
                mListener->OnObjectClicked(this);
            return true;
        }
        advanced = AdvanceStageIndex(mToolStage, mMaxToolClicks);
    }
    else
    {
        advanced = AdvanceStageIndex(mClickStage, mMaxClicks);
    }
    // Only a press that advances a stage picks up an unsolved hand. The grab point and current
    // angle become the drag's origin.
    if (advanced && !mDragging && !mSolved)
    {
        mDragging = true;
        BeginDrag(event.x, event.y);
    }
    return hit;
}

bool TClockArrowObject::DragHover(const TObjectEvent& event, bool& hoverTaken)
{
    if (!mDragging)
        return false;
    // The slide sound starts only when it is not already playing, so moves do not stack it.
    if (!mSlideSound.empty() && !SpaceSounds()->IsSoundPlaying(mSlideSound))
        SpaceSounds()->PlaySound(mSlideSound);
    DragTo(event.x, event.y);
    hoverTaken = true;
    return true;
}

bool TClockArrowObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    if (mDragging)
        return DragHover(event, hoverTaken);
    return TObject::OnMouseMove(event, hoverTaken);
}

bool TClockArrowObject::OnMouseUp(const TObjectEvent&)
{
    return false;
}

bool TClockArrowObject::HitTest(int x, int y, bool respectLocks)
{
    // A carried hand takes every press, wherever the pointer is.
    if (mDragging)
        return true;
    return TObject::HitTest(x, y, respectLocks);
}

void TClockArrowObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteFloat(mAngle);
    buffer.WriteFloat(mRightAngle);
}

void TClockArrowObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mAngle = buffer.ReadFloat();
    mRightAngle = buffer.ReadFloat();
    // A loaded hand is never carried, because the grab point is not saved.
    mDragging = false;
}

TObjectKind TLimitedArrowObject::GetKind() const
{
    return 29;
}

void TLimitedArrowObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TClockArrowObject::LoadDescription(element, folder);
    mLowerBound = XmlGetInt(element, "lbound", 0);
    mUpperBound = XmlGetInt(element, "ubound", 359);
}

bool TLimitedArrowObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    // Hovering never turns a limited hand: only a drag with the button held.
    return TObject::OnMouseMove(event, hoverTaken);
}

bool TLimitedArrowObject::OnMouseDrag(const TObjectEvent& event)
{
    bool taken = false;
    if (mDragging)
        return DragHover(event, taken);
    // Without a carried hand, a drag is handled as an ordinary move.
    return TObject::OnMouseMove(event, taken);
}

bool TLimitedArrowObject::OnMouseUp(const TObjectEvent&)
{
    mDragging = false;
    return false;
}

// Bounds are in degrees. With lbound above ubound the range wraps through 0, so 300..60 accepts
// 350 and 10. Equal bounds accept nothing, and every drag then lands on that bound.
bool TLimitedArrowObject::InRange(int32_t g) const
{
    const int32_t lb = mLowerBound;
    const int32_t ub = mUpperBound;
    if (lb < ub)
        return lb <= g && g <= ub;
    if (ub < lb)
        return (lb <= g && g < 360) || (0 <= g && g <= ub);
    return false;
}

void TLimitedArrowObject::DragTo(int x, int y)
{
    int32_t g = DragAngleDegrees(x, y);
    if (!InRange(g))
    {
        // The nearer bound as the hand stands now; a tie goes to the upper.
        const int64_t h = std::lround(double(mAngle) * double(kDegPerRad));
        // Example: bounds 30..120 with the hand at 40 give 10 < 80, so 30. The hand's present
        // angle decides, not the pointer's.
        g = h - mLowerBound < int64_t(mUpperBound) - h ? mLowerBound : mUpperBound;
    }
    mAngle = float(g) * kRadPerDeg;
}

TObjectKind TClockObject::GetKind() const
{
    return 21;
}

void TClockObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mKeepOrder = XmlGetBool(element, "keeporder", false);
    mOnClick = XmlGetBool(element, "onclick", true);
}

bool TClockObject::HitTest(int x, int y, bool respectLocks)
{
    // The clock is hit through itself or through any child.
    if (TObject::HitTest(x, y, respectLocks))
        return true;
    for (TObject* child : mChildren)
        if (child->HitTest(x, y, respectLocks))
            return true;
    return false;
}

bool TClockObject::AcceptsAnyTool() const
{
    for (const TObject* child : mChildren)
        if (child->AcceptsAnyTool())
            return true;
    return false;
}

bool TClockObject::AcceptsTool(TTool* tool)
{
    for (TObject* child : mChildren)
    {
        if (child->AcceptsTool(tool))
            return true;
        // In order: an earlier hand still waiting for its tool comes first.
        if (mKeepOrder && child->AcceptsAnyTool() && !child->mToolApplied)
            return false;
    }
    return false;
}

bool TClockObject::AllHandsSolved() const
{
    for (const TObject* child : mChildren)
        if (child->GetKind() == 20 && !child->IsSolved())
            return false;
    return true;
}

bool TClockObject::AllChildrenToolApplied() const
{
    for (const TObject* child : mChildren)
        if (!child->mToolApplied)
            return false;
    return true;
}

bool TClockObject::OnMouseDown(const TObjectEvent& event)
{
    // A locked clock refuses tools and only reports whether a plain press hits it.
    if (mLocked)
        return event.tool ? false : TObject::HitTest(event.x, event.y, true);
    const bool hit = HitTest(event.x, event.y, false);
    if (!hit || mSolved)
        return false;
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectCursor("active");

    if (event.tool)
    {
        if (!AcceptsAnyTool())
            return hit;
        if (!AcceptsTool(event.tool))
        {
            // The wrong-tool text list stays empty in this game, so no hint
            // goes to the listener.
            mWrongTool = true;
            return hit;
        }
        // The tool goes to the first child that accepts it. The clock is solved when that press
        // solves a plain hand and every child has a tool applied.
        for (TObject* child : mChildren)
        {
            if (!child->AcceptsTool(event.tool))
                continue;
            if (child->OnMouseDown(event) && child->GetKind() == 20 && child->IsSolved())
            {
                mSolved = AllChildrenToolApplied();
                if (mSolved)
                {
                    RunAfterEventLists(0);
                    ApplyTool(event);
                }
            }
            break;
        }
        return hit;
    }

    if (!mOnClick || mSolved)
        return false;
    // A click stage that does not advance still takes the press but moves no hand.
    if (!AdvanceStageIndex(mClickStage, mMaxClicks))
        return hit;
    // free is false when a hand is already carried; then every hand is put down after its press,
    // so this press only drops.
    bool free = true;
    for (TObject* child : mChildren)
        if (TClockArrowObject* hand = AsClockHand(child); hand && hand->IsDragging())
            free = false;
    const bool freeAtStart = free;
    for (TObject* child : mChildren)
    {
        child->OnMouseDown(event);
        // At most one hand is carried: the first that picks itself up.
        if (TClockArrowObject* hand = AsClockHand(child))
        {
            // Example with three hands, none carried: if the first picks itself up, free turns
            // false, and the second and third are put down after their presses.
            if (freeAtStart && free)
            {
                if (hand->IsDragging())
                    free = false;
            }
            else
            {
                hand->mDragging = false;
            }
        }
        // When a plain hand this press solved completes every plain hand, the clock runs stage 0
        // and its click action. It then either gives the tool record for its click stage and
        // locks, or notifies the listener.
        if (child->GetKind() != 20 || !child->IsSolved())
            continue;
        mSolved = AllHandsSolved();
        if (!mSolved)
            continue;
        RunAfterEventLists(0);
        ClickAction(event);
        if (!mToolRecords.empty() && mClickStage >= 0 && mClickStage < int32_t(mToolRecords.size()))
        {
            GiveToolRecord(mClickStage, mToolRecords);
            Lock();
            if (mHideOnClick)
                SetVisible(false);
        }
        else if (mListener)
        {
            mListener->OnObjectClicked(this);
        }
        return true;
    }
    return hit;
}

bool TClockObject::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    bool counted = false;
    TObject* carried = nullptr;
    for (TObject* child : mChildren)
    {
        TClockArrowObject* hand = AsClockHand(child);
        // The carried plain hand gets the move first and only its result is kept. Any other child
        // taking the move ends the pass.
        if (child->GetKind() == 20 && hand && hand->IsDragging())
        {
            counted = child->OnMouseMove(event, hoverTaken);
            carried = child;
        }
    }
    for (TObject* child : mChildren)
    {
        if (child == carried)
            continue;
        if (child->OnMouseMove(event, hoverTaken))
            return true;
    }
    return counted;
}

bool TClockObject::OnMouseUp(const TObjectEvent& event)
{
    bool any = false;
    // Every child gets the release: the call stands before ||, so a true result does not skip
    // later children.
    for (TObject* child : mChildren)
        any = child->OnMouseUp(event) || any;
    return any;
}
