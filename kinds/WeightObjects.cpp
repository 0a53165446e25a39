/*
 * Runs a pair of scales puzzle. The system object finds its arrow, cover and two plates by child
 * name. Each frame it turns to the beam's animated angle and hangs each plate at arm's length from
 * its pivot. A tool click on a plate moves the object named by the tool's id out of its old parent
 * or space list and onto that plate. It then rebalances at once and posts a balance message, which
 * every subscribed scales answers by rebalancing. The weight of a plate is the sum of its visible
 * children's tags. Once the beam rests and both plates together carry the complete value, the
 * puzzle is solved once.
 */
#include "kinds/WeightObjects.h"

#include "app/Log.h"
#include "rooms/GameSpace.h"
#include "scene/Tool.h"
#include "kinds/PuzzleSupport.h"

#include <algorithm>
#include <cmath>

namespace {
// Posted after a move so that every scales object recomputes its beam. Each one subscribes in its
// constructor and unsubscribes in its destructor.
constexpr const char* kWeightBalanceMessage = "WeightNeedBalance";
constexpr float kWeightPi = 3.1415927f;
// Third argument of the beam's Set when exactly one plate is empty. When both plates are empty or
// both are loaded, that argument is computed from the distance still to swing.
constexpr float kOneSideSwing = 0.3f;

// The smallest rectangle holding (0, 0) and every child's bounds, unless the
// object has a size of its own.
TObjectBounds WeightBoundsOf(const TObject& object, const TObjectBounds& own)
{
    // A nonzero own width or height wins. Only an object of zero size falls back to the union of
    // its children, and the origin is always included. Example: children at x -5..5 and 10..30
    // give x -5..30, width 35. A single child at 20..40 gives 0..40.
    if (own.w != 0.0f || own.h != 0.0f)
        return own;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    for (const TObject* child : object.mChildren)
    {
        const TObjectBounds b = child->GetBounds();
        left = std::min(left, b.x);
        top = std::min(top, b.y);
        right = std::max(right, b.x + b.w);
        bottom = std::max(bottom, b.y + b.h);
    }
    return TObjectBounds{left, top, right - left, bottom - top};
}
} // namespace

TWeightSystemObject::TWeightSystemObject()
{
    TMyMessageManager::Instance()->Subscribe(this, kWeightBalanceMessage);
}

TWeightSystemObject::~TWeightSystemObject()
{
    // After shut-down the bus is gone and must not be made again.
    if (TMyMessageManager* bus = TMyMessageManager::Existing())
        bus->Unsubscribe(this);
}

TObjectKind TWeightSystemObject::GetKind() const
{
    return 83;
}

void TWeightSystemObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    // Bound parts are cleared here and found again by BindParts from LoadTextures, so the object
    // keeps no pointers to the children it had before.
    mArrow = mCover = nullptr;
    mLeft = mRight = nullptr;
    mBeam = IncValue();
    mKeepOrder = XmlGetBool(element, "keeporder", false);
    mCheckCoords = XmlGetBool(element, "checkcoords", true);
    mGroup = XmlGetBool(element, "group", false);
    // Read in degrees and stored in radians, as the header says. The default 45 becomes about
    // 0.785.
    mMaxAngle = XmlGetFloat(element, "maxangle", 45.0f) * 0.017453292f;
    mMaxWeightDif = XmlGetFloat(element, "maxweightdif", 45.0f);
    // Read as an integer from "sholder". It is the radius on which Update places both plates
    // around the system's position.
    mArm = float(XmlGetInt(element, "sholder", 45));
    mCompleteValue = XmlGetFloat(element, "completevalue", 0.0f);
    mHasOwner = XmlGetBool(element, "hasowner", false);
}

void TWeightSystemObject::BindParts()
{
    // Parts are looked up by fixed child names. A "left" or "right" child of another kind casts to
    // null and counts as a missing plate. Each plate's cover is stored on the plate, which moves
    // it in its own SetPosition.
    mArrow = FindChildByName("arrow");
    mLeft = dynamic_cast<TWeightPartObject*>(FindChildByName("left"));
    mRight = dynamic_cast<TWeightPartObject*>(FindChildByName("right"));
    if (mLeft)
        mLeft->mCover = FindChildByName("coverleft");
    if (mRight)
        mRight->mCover = FindChildByName("coverright");
    mCover = FindChildByName("cover");
}

void TWeightSystemObject::LoadTextures()
{
    TObject::LoadTextures();
    // Binding comes after the base class has loaded. Balance then starts the beam toward whatever
    // the loaded state put on the plates.
    BindParts();
    Balance();
}

void TWeightSystemObject::Balance()
{
    // A missing plate counts as an empty one.
    const float left = mLeft ? mLeft->ComputeTotal() : 0.0f;
    const float right = mRight ? mRight->ComputeTotal() : 0.0f;
    const bool leftEmpty = !mLeft || mLeft->IsEmpty();
    const bool rightEmpty = !mRight || mRight->IsEmpty();
    const float current = mBeam.mCurrent;
    // When exactly one plate is empty, the beam tilts fully toward the loaded side, whatever the
    // totals. An empty left gives +mMaxAngle; an empty right gives -mMaxAngle.
    if (leftEmpty != rightEmpty)
    {
        const float target = leftEmpty ? mMaxAngle : -mMaxAngle;
        mBeam.Set(current, target, kOneSideSwing, true);
        return;
    }
    const float difference = left - right;
    float target = 0.0f;
    // The difference is clamped to ±mMaxWeightDif and scaled linearly, and a heavier left gives a
    // negative angle. Example: left 30, right 10, range 45, max 0.785. The difference is 20, 20/45
    // = 0.444, so the target is about -0.349.
    if (mMaxWeightDif > 0.0f)
        target = -(std::clamp(difference, -mMaxWeightDif, mMaxWeightDif) / mMaxWeightDif) * mMaxAngle;
    else if (difference != 0.0f)
        // No difference range: any difference tilts fully.
        target = difference > 0.0f ? -mMaxAngle : mMaxAngle;
    if (current == target)
        return;
    // The swing is the distance still to go as a fraction of the full angle. Going from 0 to
    // -0.349 with a max of 0.785 gives 0.444.
    const float swing = mMaxAngle != 0.0f ? std::fabs(current - target) / std::fabs(mMaxAngle) : 0.0f;
    // A zero maximum angle gives no usable swing, and neither does a NaN or infinite one. The beam
    // then jumps straight to the target.
    if (!(swing > 0.0f) || !std::isfinite(swing))
    {
        mBeam.SetValue(target);
        return;
    }
    mBeam.Set(current, target, swing, true);
}

bool TWeightSystemObject::Update(float dt)
{
    // The beam angle drives the whole assembly. The system turns to it, and the arrow and cover
    // stay on the pivot less their mTcx/mTcy. The plates sit at angle and angle + pi on a circle
    // of radius mArm. Example: at angle 0 with arm 45, the right plate's point is 45 to the right
    // and the left plate's point 45 to the left.
    mBeam.Update(dt);
    const float angle = mBeam.mCurrent;
    SetAngle(angle);
    const float x = GetX();
    const float y = GetY();
    for (TObject* pinned : {mArrow, mCover})
        if (pinned)
            pinned->SetPosition(x - float(pinned->mTcx), y - float(pinned->mTcy), 1);
    if (mRight)
        mRight->SetPosition(x + mArm * std::cos(angle) - float(mRight->mTcx),
                            y + mArm * std::sin(angle) - float(mRight->mTcy), 1);
    if (mLeft)
        mLeft->SetPosition(x + mArm * std::cos(angle + kWeightPi) - float(mLeft->mTcx),
                           y + mArm * std::sin(angle + kWeightPi) - float(mLeft->mTcy), 1);
    // Children update only after they have been placed for this frame.
    TObject::Update(dt);
    // Completion is tested only while the beam is at rest, so the puzzle never solves mid-swing.
    // The sum must equal mCompleteValue exactly as a float, and a value of 0 turns the test off.
    if (!mSolved && !mBeam.mRunning && mCompleteValue != 0.0f)
    {
        // Parts are bound again if they were not found when textures loaded.
        if (!mLeft || !mRight)
            BindParts();
        const float total = (mLeft ? mLeft->ComputeTotal() : 0.0f) + (mRight ? mRight->ComputeTotal() : 0.0f);
        if (total == mCompleteValue)
        {
            mSolved = true;
            // mSolved keeps this from running twice. The system's tool stage is advanced and its
            // tool action applied with an empty event.
            AdvanceStageIndex(mToolStage, mMaxToolClicks);
            ApplyTool(TObjectEvent{});
        }
    }
    return false;
}

bool TWeightSystemObject::OnMouseDown(const TObjectEvent& event)
{
    // mCheckOnlyBounds is set on both plates whenever a tool is held and cleared otherwise, before
    // any hit test runs.
    for (TWeightPartObject* plate : {mLeft, mRight})
        if (plate)
            plate->mCheckOnlyBounds = event.tool != nullptr;
    const bool hit = HitTest(event.x, event.y, true);
    if (!hit)
        return false;
    if (!event.tool)
    {
        // A click without a tool goes to the deepest child under the point, or else to the system
        // itself. Its click action runs only if its click stage advances.
        TObject* target = FindChildAt(event.x, event.y, true);
        if (!target)
            target = this;
        if (AdvanceStageIndex(target->mClickStage, target->mMaxClicks))
            target->ClickAction(event);
    }
    else if (AcceptsAnyTool())
    {
        if (AcceptsTool(event.tool) && event.tool->IsCompleted())
        {
            // The target is the first plate child in list order. With mCheckCoords off, that first
            // plate takes every tool, wherever the click fell.
            TWeightPartObject* plate = nullptr;
            for (TObject* child : mChildren)
            {
                auto* part = dynamic_cast<TWeightPartObject*>(child);
                if (part && (!mCheckCoords || part->ContainsPoint(event.x, event.y)))
                {
                    plate = part;
                    break;
                }
            }
            if (!plate)
                return false;
            // If the plate's tool stage does not advance, nothing moves, yet the click still
            // counts as a hit. Only a move that was tried and failed returns false.
            if (AdvanceStageIndex(plate->mToolStage, plate->mMaxToolClicks) && !MoveWeight(event.tool, plate))
                return false;
        }
        else
        {
            // Set when the scales take some tool but this tool is not accepted or not completed.
            mWrongTool = true;
        }
    }
    // In group mode the click also goes to the children, from the last one back, until one takes
    // it.
    if (mGroup)
        for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
            if ((*it)->OnMouseDown(event))
                break;
    return hit;
}

bool TWeightSystemObject::MoveWeight(TTool* tool, TWeightPartObject* plate)
{
    auto* space = dynamic_cast<TGameSpace*>(mOwnerSpace);
    // The weight is looked up in the scales' game space by the tool's id. Scales outside a game
    // space can move nothing.
    TObject* weight = space ? space->FindObject(tool->mId) : nullptr;
    // A weight must be a separate object: the plate itself or one of its
    // owners would end up inside its own tree.
    if (!weight || weight == plate || weight->HasDescendant(plate))
    {
        LOG("weight_system \"%s\": tool \"%s\" names no weight that can be moved", mName.c_str(),
            tool->mId.c_str());
        return false;
    }
    // A capacity of 0 means no limit. With the default of 2, a plate that already holds two
    // children refuses a third.
    if (plate->mCapacity != 0 && int64_t(plate->mChildren.size()) >= int64_t(plate->mCapacity))
        return false;
    PlayPuzzleRootSound(*this, mSounds[kSoundTool]);
    // The room finds objects in its pockets too: the weight leaves the space
    // that holds it, which need not be the scales' own.
    auto* home = dynamic_cast<TGameSpace*>(weight->mOwnerSpace);
    // A weight with no game space of its own falls back to the scales' space.
    if (!home)
        home = space;
    // The record keeps the weight where the room's file put it: the saved
    // room must load back into one read from that file. A weight already on
    // a plate of another space is found by its own parent link, not in the
    // tree of the space it came from.
    TObject* parent = weight->mParentObject ? weight->mParentObject : home->FindParentObject(weight);
    if (parent)
    {
        parent->KeepSavedOrder();
        parent->RemoveChild(weight);
    }
    else
    {
        // A top-level weight leaves the space's list, so that the plate is
        // its only owner.
        home->KeepSavedObjectOrder();
        auto& objects = home->mObjects;
        objects.erase(std::remove(objects.begin(), objects.end(), weight), objects.end());
    }
    plate->KeepSavedOrder();
    plate->AddChild(weight);
    // The parent link is set after AddChild, so a later move finds the weight on this plate
    // through that link.
    weight->mParentObject = plate;
    // This beam starts at once: waiting for the message would leave it at
    // rest for a frame with the new total, and complete before the swing.
    Balance();
    // Balance has already run for this object. The message makes every other subscribed scales
    // rebalance too, and this one once more.
    TMyMessageManager::Instance()->Post(kWeightBalanceMessage, 0.0f);
    return true;
}

bool TWeightSystemObject::AcceptsAnyTool() const
{
    // The system accepts tools if it or any direct child does, so a tool a plate accepts makes the
    // whole scales a target.
    if (TObject::AcceptsAnyTool())
        return true;
    for (const TObject* child : mChildren)
        if (child->AcceptsAnyTool())
            return true;
    return false;
}

bool TWeightSystemObject::AcceptsTool(TTool* tool)
{
    if (TObject::AcceptsTool(tool))
        return true;
    for (TObject* child : mChildren)
    {
        if (child->AcceptsTool(tool))
            return true;
        // With keeporder, children are tried in list order. The first one that takes tools and has
        // not had its tool applied blocks every later child.
        if (mKeepOrder && child->AcceptsAnyTool() && !child->mToolApplied)
            return false;
    }
    return false;
}

TObjectBounds TWeightSystemObject::GetBounds() const
{
    return WeightBoundsOf(*this, TObject::GetBounds());
}

void TWeightSystemObject::OnMessage(SharedPtr<TMyMessage> message)
{
    // A null message, or a message with any other name, is ignored.
    if (message.Get() && message->mName == kWeightBalanceMessage)
        Balance();
}

// ---- plates

TObjectKind TWeightPartObject::GetKind() const
{
    return 82;
}

void TWeightPartObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    // The total and the cover are reset here. The cover is bound again by the system's BindParts.
    TObject::LoadDescription(element, folder);
    mCover = nullptr;
    mTotal = 0.0f;
    // "maxobj" sets the capacity. "platex", "platey" and "platew" give the strip the weights stand
    // on, measured from the plate.
    mCapacity = XmlGetInt(element, "maxobj", 2);
    mPlateX = XmlGetInt(element, "platex", 0);
    mPlateY = XmlGetInt(element, "platey", 0);
    mPlateW = XmlGetInt(element, "platew", 0);
}

float TWeightPartObject::ComputeTotal()
{
    // Recomputed from scratch on each call from the tags of visible children. A hidden weight
    // neither counts toward the total nor makes the plate non-empty.
    mTotal = 0.0f;
    for (const TObject* child : mChildren)
        if (child->mVisible)
            mTotal += child->mTag;
    return mTotal;
}

bool TWeightPartObject::IsEmpty() const
{
    for (const TObject* child : mChildren)
        if (child->mVisible)
            return false;
    return true;
}

void TWeightPartObject::LayoutWeights()
{
    // Every child, visible or not, takes room. The row is centred on the strip of width mPlateW
    // that starts at mPlateX, with each bottom on mPlateY. Example: platex 10, platew 100, widths
    // 20 and 30: the sum is 50, the start is 10 + 25 = 35, so the weights sit at x 35 and 55.
    int64_t sum = 0;
    for (const TObject* child : mChildren)
        sum += child->GetWidth();
    int64_t x = int64_t(mPlateX) + int64_t(std::trunc(float(int64_t(mPlateW) - sum) * 0.5f));
    // In 64 bits and held to int: "platex"/"platey" may lie near its ends.
    auto held = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    for (TObject* child : mChildren)
    {
        child->mDesignX = held(x);
        child->mDesignY = held(int64_t(mPlateY) - int64_t(child->GetHeight()));
        x += child->GetWidth();
    }
}

void TWeightPartObject::PlaceWeights()
{
    // Design offsets count from the plate's position less its mTcx. Each weight is moved on its
    // own, with moveChildren 0.
    const float x = GetX() - float(mTcx);
    const float y = GetY();
    for (TObject* child : mChildren)
        child->SetPosition(x + float(child->mDesignX), y + float(child->mDesignY), 0);
}

void TWeightPartObject::SetPosition(float x, float y, int32_t)
{
    // The base move is told not to move children. PlaceWeights sets them from their design offsets
    // instead, then the cover follows the plate's mTcx/mTcy point, truncated to whole units.
    TObject::SetPosition(x, y, 0);
    PlaceWeights();
    if (mCover)
        mCover->SetPosition(std::trunc(float(mTcx) + x - float(mCover->mTcx)),
                            std::trunc(float(mTcy) + y - float(mCover->mTcy)), 1);
}

void TWeightPartObject::OnShow()
{
    // The layout is redone each time the plate is shown.
    OnAfterShow();
    LayoutWeights();
}

bool TWeightPartObject::ContainsPoint(int x, int y)
{
    // An invisible or fully transparent plate is never hit. Otherwise the test is its own
    // rectangle, which includes the left and top edges but not the right and bottom ones.
    if (!mVisible || mAlpha <= 0.0f)
        return false;
    const float left = GetX();
    const float top = GetY();
    return left <= float(x) && float(x) < left + mW && top <= float(y) && float(y) < top + mH;
}

bool TWeightPartObject::HitTest(int x, int y, bool respectLocks)
{
    // Children are tried from the last one back, and the deepest hit is remembered. Only then does
    // the plate's own rectangle count, here with no visibility check.
    mLastHitChild = nullptr;
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
        if ((*it)->HitTest(x, y, respectLocks))
        {
            mLastHitChild = (*it)->GetDeepestHit();
            return true;
        }
    const float left = GetX();
    const float top = GetY();
    return left <= float(x) && float(x) < left + mW && top <= float(y) && float(y) < top + mH;
}

bool TWeightPartObject::AcceptsTool(TTool* tool)
{
    if (TObject::AcceptsTool(tool))
        return true;
    for (TObject* child : mChildren)
        if (child->AcceptsTool(tool))
            return true;
    return false;
}

void TWeightPartObject::AddChild(TObject* child)
{
    // Null, the plate itself, or an object already below it is refused, so the tree cannot form a
    // loop. Each accepted child triggers a fresh layout and placement.
    if (!child || child == this || HasDescendant(child))
        return;
    TObject::AddChild(child);
    LayoutWeights();
    PlaceWeights();
}

bool TWeightPartObject::RemoveChild(TObject* child)
{
    return TObject::RemoveChild(child);
}

TObjectBounds TWeightPartObject::GetBounds() const
{
    return WeightBoundsOf(*this, TObject::GetBounds());
}
