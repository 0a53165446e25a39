/*
 * Puzzle places managed by a handle. Picture places swap pictures through a held tool: the tool
 * remembers the place it came from, and the returned picture flies back to that place. Indexed
 * places show one child item and swap indices with the place a tool came from. Whenever a picture
 * lands or an index changes, the handle's CheckAndComplete marks each right place as placed and
 * runs the handle's after-event lists once all places are right. Handles forward input to their
 * places and lock or unlock them together.
 */
#include "kinds/PlacesObjects.h"

#include "app/BaseBuffer.h"
#include "graphics/XmlImage.h"
#include "scene/Tool.h"
#include "scene/ToolList.h"
#include "kinds/KindHelpers.h"
#include "kinds/PuzzleSupport.h"

#include <cmath>

namespace {
// Seconds per pixel of a flight whose place has no handle to ask.
constexpr float kPlacesDefaultMovingTime = 0.001f;
} // namespace

TPlacesBase::TPlacesBase() = default;

TPlacesBase::~TPlacesBase() = default;

TObjectKind TPlacesBase::GetKind() const
{
    return 33;
}

void TPlacesBase::Draw(float)
{
    // The alpha argument is ignored; the object and then its overlay are drawn fully opaque, so
    // the overlay sits on top.
    if (!mVisible)
        return;
    TObject::Draw(1.0f);
    mOverlay.Draw(1.0f);
}

void TPlacesBase::LoadTextures()
{
    TObject::LoadTextures();
    mOverlay.SetImage(mOverlay.mImageName);
}

void TPlacesBase::ReleaseTextures()
{
    TObject::ReleaseTextures();
    mOverlay.ReleaseTexture();
}

// An activated place counts as right whatever its picture or index is.
void TPlacesBase::Activate(int, int, int)
{
    mActivated = true;
}

void TPlacesBase::Unlock()
{
    // A place that is set and has lock_after_set stays locked, so unlocking the handle cannot
    // reopen it.
    if (mPlaced && mLockAfterSet)
        return;
    mLocked = false;
}

bool TPlacesBase::IsMoveable() const
{
    return true;
}

std::string TPlacesBase::GetWrongToolReaction(TTool*)
{
    // Places give no text reaction to a wrong tool.
    return std::string();
}

void TPlacesBase::ShowOverlayAt(float x, float y, bool centred)
{
    mOverlay.SetVisible(true);
    // The overlay snaps to whole pixels.
    mOverlay.SetPosition(std::trunc(x), std::trunc(y), centred ? 1 : 0);
}

void TPlacesBase::Place()
{
    // Placing happens only once; without lock_after_set it only marks the place.
    if (mPlaced)
        return;
    mPlaced = true;
    if (!mLockAfterSet)
        return;
    TObject::Lock();
    float x = 0.0f;
    float y = 0.0f;
    bool centred = false;
    OverlayPoint(x, y, centred);
    ShowOverlayAt(x, y, centred);
}

bool TPlacesBase::GivePicture(int index, std::vector<std::unique_ptr<TToolRecord>>& records,
                              const std::string& picture)
{
    // If the base record cannot be given, the sound, the tool picture and the taken flag are all
    // left untouched.
    if (!TObject::GiveToolRecord(index, records))
        return false;
    PlayPuzzleRootSound(*this, mTakeSound);
    if (TTool* tool = TToolList::Global().FindTool(records[size_t(index)]->mName))
    {
        // The held tool's first inventory picture and name become this place's picture.
        if (!tool->mInventoryImages.empty())
            tool->mInventoryImages[0].SetImage(picture);
        if (!tool->mInventoryImageNames.empty())
            tool->mInventoryImageNames[0] = picture;
        // The exchange needs to know which place the held picture came from;
        // a later give replaces it, and a deleted place reads as none.
        tool->SetSourceObject(this, mAliveToken);
    }
    mTaken = true;
    return true;
}

// ---- picture places

void TPlacesObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    // The needed picture is joined to the folder path and compared with mImageName in IsRight.
    mNeededImage = folder + XmlGetString(element, "needed_image", "");
    mLockAfterSet = XmlGetBool(element, "lock_after_set", false);
    mTakeSound = XmlGetString(element, "soundtake", "");
    // Reset before loading, so no overlay settings from an earlier description remain.
    mOverlay = StaticImage();
    XmlLoadStaticImage(mOverlay, element, folder);
    mOverlay.SetVisible(false);
}

bool TPlacesObject::IsRight() const
{
    return mActivated || mImageName == mNeededImage;
}

void TPlacesObject::OverlayPoint(float& x, float& y, bool& centred) const
{
    // The overlay goes at the picture's top-left, or at the object's when there is no picture, and
    // is not centred.
    x = mImage ? mImage->GetX() : GetX();
    y = mImage ? mImage->GetY() : GetY();
    centred = false;
}

bool TPlacesObject::GiveToolRecord(int index, std::vector<std::unique_ptr<TToolRecord>>& records)
{
    return GivePicture(index, records, mImageName);
}

bool TPlacesObject::OnMouseDown(const TObjectEvent& event)
{
    if (mLocked)
        return false;
    // A button-1 press with a tool inside the place plays the tool sound and, when the tool came
    // from a picture place, swaps with it; the base handler runs in every case.
    if (event.button == 1 && event.tool && ContainsPoint(event.x, event.y))
    {
        PlayKindSound(mSounds[kSoundTool]);
        if (auto* source = dynamic_cast<TPlacesObject*>(event.tool->GetSourceObject()))
            Exchange(*source);
    }
    return TObject::OnMouseDown(event);
}

void TPlacesObject::Exchange(TPlacesObject& source)
{
    // The image objects trade places: this place snaps its new picture to its own position, and
    // the source's returned picture flies from where it is now.
    std::swap(mImage, source.mImage);
    std::swap(mImageName, source.mImageName);
    if (mImage)
        mImage->SetPosition(std::trunc(GetX()), std::trunc(GetY()), 0);
    const float fromX = source.mImage ? std::trunc(source.mImage->GetX()) : std::trunc(source.GetX());
    const float fromY = source.mImage ? std::trunc(source.mImage->GetY()) : std::trunc(source.GetY());
    const float toX = std::trunc(source.GetX());
    const float toY = std::trunc(source.GetY());
    const float distance = std::hypot(toX - fromX, toY - fromY);
    // A place that was never shown under a handle flies at the default pace.
    const float perPixel = source.mHandle ? source.mHandle->mMovingTime : kPlacesDefaultMovingTime;
    // Flight time is distance times seconds per pixel: from (100,50) to (400,450) is 500 pixels,
    // so the default pace gives 0.5 seconds.
    source.mFlight.Move(fromX, fromY, toX, toY, distance * perPixel, 0.0f, 0, false);
    // The picture is back at its source place, so that place is no longer taken.
    source.mTaken = false;
}

bool TPlacesObject::Update(float dt)
{
    TObject::Update(dt);
    // The picture follows the flight each frame; on landing, the handle re-checks the whole set.
    if (mFlight.mRunning)
    {
        const bool landed = mFlight.Update(dt);
        if (mImage)
            mImage->SetPosition(mFlight.mX, mFlight.mY, 0);
        if (landed && mHandle)
            mHandle->CheckAndComplete();
    }
    return false;
}

void TPlacesObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteString(mImageName);
    // The fields are image name, activated, placed, visible and taken, read back in this order.
    buffer.WriteByte(mActivated ? 1 : 0);
    buffer.WriteByte(mPlaced ? 1 : 0);
    buffer.WriteByte(mVisible ? 1 : 0);
    buffer.WriteByte(mTaken ? 1 : 0);
}

void TPlacesObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mImageName = buffer.ReadString();
    // The picture is reloaded at once, so the restored name is also what is drawn.
    if (mImage)
        LoadPicture(*mImage, mImageName, mKeepColourCopy);
    mActivated = buffer.ReadByte() != 0;
    mPlaced = buffer.ReadByte() != 0;
    if (mPlaced && mLockAfterSet)
    {
        TObject::Lock();
        // The restored overlay goes at the object's own position, centred.
        ShowOverlayAt(GetX(), GetY(), true);
    }
    mVisible = buffer.ReadByte() != 0;
    mTaken = buffer.ReadByte() != 0;
    // A place saved while its picture was taken comes back visible and not taken.
    if (mTaken)
    {
        mVisible = true;
        mTaken = false;
    }
}

// ---- indexed places

void TPlacesItemsObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mLockAfterSet = XmlGetBool(element, "lock_after_set", false);
    mCorrectIndex = XmlGetInt(element, "correctindex", 0);
    mIndex = XmlGetInt(element, "index", 0);
    mOverlay = StaticImage();
    XmlLoadStaticImage(mOverlay, element, folder);
    mOverlay.SetVisible(false);
    // Every indexed place sets mCheckOnlyBounds, whatever the description says.
    mCheckOnlyBounds = true;
    mTakeSound = XmlGetString(element, "soundtake", "");
}

bool TPlacesItemsObject::IsRight() const
{
    return mActivated || mIndex == mCorrectIndex;
}

void TPlacesItemsObject::OverlayPoint(float& x, float& y, bool& centred) const
{
    x = mImage ? mImage->GetX() : GetX();
    y = mImage ? mImage->GetY() : GetY();
    // The overlay is centred only when the draw type is 1.
    centred = mDrawType == 1;
}

void TPlacesItemsObject::SetIndex(int32_t index)
{
    mIndex = index;
    // Only the child at the index stays visible. With three items and index 1, items 0 and 2 hide;
    // an index out of range hides them all.
    for (size_t j = 0; j < mChildren.size(); ++j)
        mChildren[j]->SetVisible(int64_t(j) == int64_t(index));
    // The place takes its item's position and size, so its bounds follow the item shown; with an
    // out-of-range index the old geometry is kept.
    if (index >= 0 && size_t(index) < mChildren.size())
    {
        const TObject* item = mChildren[size_t(index)];
        mStartX = item->mStartX;
        mStartY = item->mStartY;
        mW = item->mW;
        mH = item->mH;
    }
    // Reaching the correct index places it once; a place already set is left alone.
    if (index == mCorrectIndex && !mPlaced)
        Place();
}

void TPlacesItemsObject::OnShow()
{
    TObject::OnShow();
    // Re-applying the index brings item visibility and geometry into line whenever the place is
    // shown.
    SetIndex(mIndex);
}

bool TPlacesItemsObject::GiveToolRecord(int index, std::vector<std::unique_ptr<TToolRecord>>& records)
{
    // With no item shown there is no picture to hand out.
    if (mIndex < 0 || size_t(mIndex) >= mChildren.size())
        return false;
    return GivePicture(index, records, mChildren[size_t(mIndex)]->mImageName);
}

bool TPlacesItemsObject::OnMouseDown(const TObjectEvent& event)
{
    if (mLocked || !mVisible)
        return false;
    if (event.button == 1 && event.tool && ContainsPoint(event.x, event.y))
    {
        auto* source = dynamic_cast<TPlacesItemsObject*>(event.tool->GetSourceObject());
        // The tool must come from another indexed place; the two places swap indices, and the
        // handle then re-checks the set.
        if (source && source != this)
        {
            PlayPuzzleRootSound(*this, mSounds[kSoundTool]);
            const int32_t old = source->mIndex;
            source->SetIndex(mIndex);
            SetIndex(old);
            if (mHandle)
                mHandle->CheckAndComplete();
        }
    }
    return TObject::OnMouseDown(event);
}

void TPlacesItemsObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteByte(mPlaced ? 1 : 0);
    buffer.WriteInt32(mIndex);
}

void TPlacesItemsObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mPlaced = buffer.ReadByte() != 0;
    // mPlaced is read first, so a place saved as set is not placed again, while an unset place
    // whose index is correct gets placed here.
    SetIndex(buffer.ReadInt32());
    if (mPlaced && mLockAfterSet)
    {
        TObject::Lock();
        ShowOverlayAt(GetX(), GetY(), true);
    }
}

// ---- handles

TObjectKind TPlacesHandleBase::GetKind() const
{
    return 32;
}

void TPlacesHandleBase::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TTransparentObject::LoadDescription(element, folder);
    // Seconds per pixel of a returning picture; the default matches the pace used for places with
    // no handle.
    mMovingTime = XmlGetFloat(element, "moving_time", 0.001f);
    mAlignToCenter = XmlGetBool(element, "align_to_center", false);
}

bool TPlacesHandleBase::OnMouseDown(const TObjectEvent& event)
{
    if (mLocked)
        return false;
    // Children are tried in list order, and the first that takes the press ends the walk; a locked
    // handle passes nothing on.
    for (TObject* child : mChildren)
        if (child->OnMouseDown(event))
            return true;
    return false;
}

bool TPlacesHandleBase::OnMouseMove(const TObjectEvent& event, bool& hoverTaken)
{
    if (mLocked)
        return false;
    for (TObject* child : mChildren)
        if (child->OnMouseMove(event, hoverTaken))
            return true;
    return false;
}

bool TPlacesHandleBase::OnMouseUp(const TObjectEvent& event)
{
    if (mLocked)
        return false;
    for (TObject* child : mChildren)
        if (child->OnMouseUp(event))
            return true;
    return false;
}

void TPlacesHandleBase::OnShow()
{
    TTransparentObject::OnShow();
    // Links each place back to this handle, then checks at once, so a set that is already complete
    // finishes on show.
    for (TObject* child : mChildren)
        if (auto* place = dynamic_cast<TPlacesBase*>(child))
            place->mHandle = this;
    CheckAndComplete();
}

void TPlacesHandleBase::CheckAndComplete()
{
    // CheckPlaces runs first, so right places are placed even while the handle is locked; only the
    // after-event lists wait for an unlocked handle.
    if (CheckPlaces() && !mLocked)
        RunAfterEventLists(0);
}

void TPlacesHandleBase::Lock()
{
    TObject::Lock();
    for (TObject* child : mChildren)
        child->Lock();
}

void TPlacesHandleBase::Unlock()
{
    // Clears its own flag directly and then asks each child to unlock, which set places with
    // lock_after_set refuse.
    mLocked = false;
    for (TObject* child : mChildren)
        child->Unlock();
}

void TPlacesHandleObject::Draw(float)
{
    if (!mVisible)
        return;
    TObject::Draw(1.0f);
    // A flying picture passes over the other places.
    for (TObject* child : mChildren)
        if (auto* place = dynamic_cast<TPlacesObject*>(child); place && place->IsFlying())
            place->Draw(1.0f);
}

bool TPlacesHandleObject::CheckPlaces()
{
    bool all = true;
    for (TObject* child : mChildren)
        if (auto* place = dynamic_cast<TPlacesObject*>(child))
        {
            if (place->IsRight())
                place->Place();
            else
                all = false;
        }
    return all;
}

void TPlacesItemsHandleObject::OnAfterShow()
{
    TTransparentObject::OnAfterShow();
    // Aligns only once, and only when align_to_center is set.
    if (!mAlignToCenter || mAligned)
        return;
    mAligned = true;
    // The places' positions name their centres from now on; each stays where
    // it was drawn. A place takes its item's position at every show, so the
    // items are re-anchored with it.
    for (TObject* child : mChildren)
    {
        if (auto* place = dynamic_cast<TPlacesItemsObject*>(child))
        {
            // A place's items are re-anchored before the place itself, so the items' positions
            // stay in step with the place.
            for (TObject* item : place->mChildren)
                item->AnchorAtCenter();
        }
        child->AnchorAtCenter();
        child->SetPosition(std::trunc(child->mStartX), std::trunc(child->mStartY), 0);
    }
}

bool TPlacesItemsHandleObject::CheckPlaces()
{
    bool all = true;
    for (TObject* child : mChildren)
        if (auto* place = dynamic_cast<TPlacesItemsObject*>(child))
        {
            if (place->IsRight())
                place->Place();
            else
                all = false;
        }
    return all;
}
