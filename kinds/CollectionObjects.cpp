#include "kinds/CollectionObjects.h"

#include "app/StringUtils.h"
#include "app/Termins.h"
#include "graphics/StaticImage.h"
#include "app/BaseUserInfo.h"
#include "rooms/GameSoundPlayer.h"
#include "rooms/Collections.h"
#include "rooms/Pocket.h"
#include "scene/RoomServices.h"
#include "ui/SimpleTextImage.h"

#include <cmath>

namespace {

const float kDimNoteFactor = 0.3f;

// Both note kinds scale every alpha they are given by their factor; a
// product outside 0..1 leaves the object as it is.
void ApplyNoteAlpha(TObject& object, float factor, float alpha, float& undimmed, bool& applied)
{
    const float dimmed = factor * alpha;
    if (!(dimmed >= 0.0f && dimmed <= 1.0f))
        return;
    object.TObject::SetAlpha(dimmed);
    undimmed = alpha;
    applied = true;
}

// The description's alpha is dimmed by the first texture load only. Once
// dimmed the alpha is the one shown, also when a fade wrote it straight or a
// record brought it back: a later load keeps it as it is.
void LoadNoteTextures(TObject& object, float factor, float& undimmed, bool& applied)
{
    if (applied)
        object.TObject::SetAlpha(object.mAlpha);
    else
        ApplyNoteAlpha(object, factor, undimmed, undimmed, applied);
}

// Whether the space that saves or loads the note has shown it, and so
// dimmed it: the record of a space never shown holds the alpha undimmed (as
// records always did), that of one shown holds it dimmed. A pocket whose
// pictures load with its room's goes by the room. A note in no space is
// taken as shown.
bool NoteSpaceShown(const TObject& object)
{
    const auto* space = dynamic_cast<const TGameSpace*>(object.mOwnerSpace);
    if (!space)
        return true;
    // Pockets nest no deeper than a room file's elements.
    for (int hops = 0; space && hops <= kRoomMaxObjectDepth; ++hops)
    {
        if (space->mShowCount != 0)
            return true;
        const auto* pocket = dynamic_cast<const TPocket*>(space);
        if (!pocket || !pocket->mLoadTexturesOnLoadOwner)
            return false;
        space = pocket->mOwnerRoom;
    }
    return false;
}

void SaveNoteState(TObject& object, TBaseBuffer& buffer, float factor, float undimmed, bool applied)
{
    const float kept = object.mAlpha;
    if (NoteSpaceShown(object))
    {
        // Saved before its pictures dimmed it: as they would.
        const float dimmed = factor * kept;
        if (!applied && dimmed >= 0.0f && dimmed <= 1.0f)
            object.mAlpha = dimmed;
    }
    else if (applied)
    {
        object.mAlpha = undimmed;
    }
    object.TObject::SaveState(buffer);
    object.mAlpha = kept;
}

// The record's alpha, dimmed or not as its space tells; one not dimmed yet
// is dimmed now if the pictures are loaded already, else by their load.
void LoadNoteState(TObject& object, TBaseBuffer& buffer, float factor, float& undimmed, bool& applied)
{
    object.TObject::LoadState(buffer);
    applied = NoteSpaceShown(object);
    if (!applied)
    {
        undimmed = object.mAlpha;
        if (object.mImage)
            ApplyNoteAlpha(object, factor, undimmed, undimmed, applied);
    }
    else if (object.mImage)
    {
        object.TObject::SetAlpha(object.mAlpha);
    }
}

} // namespace

std::string CollectionEffectMessage(const std::string& iid)
{
    return "CollectionEffectDone" + iid;
}

TObjectKind TCollectionItemObject::GetKind() const
{
    return 64;
}

void TCollectionItemObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mIid = XmlGetString(element, "iid", "");
    TMyMessageManager::Instance()->Subscribe(this, CollectionEffectMessage(mIid));
    mCursorName = "active";
}

bool TCollectionItemObject::OnMouseDown(const TObjectEvent& event)
{
    if (!TObject::OnMouseDown(event) || event.tool)
        return false;
    TCollectionItem* item = FindCollectionItem(mIid);
    if (!item)
        return false;
    item->mFound = true;
    CurrentUserInfo()->AddCounter(item->mPoints);
    SpaceSounds()->PlaySound("collection_item_catch");
    const std::string message = CollectionEffectMessage(mIid);
    if (TCollectionEffects* effects = TGameSpaceRegistry::GetCollectionEffects())
    {
        const int cx = int(GetX()) + GetWidth() / 2;
        const int cy = int(GetY()) + GetHeight() / 2;
        effects->StartCollectionEffect(cx, cy, mImageName, 0.5f, message, item->mPoints, mIid);
    }
    else
    {
        // Nothing shows the flight: it is over at once, and the item's own
        // message still ends it.
        TMyMessageManager::Instance()->Post(message, 0.0f);
    }
    SetVisible(false);
    return true;
}

void TCollectionItemObject::OnMessage(SharedPtr<TMyMessage> message)
{
    if (!message || message->mName != CollectionEffectMessage(mIid))
        return;
    if (TCollectionEffects* effects = TGameSpaceRegistry::GetCollectionEffects())
        effects->FinishCollectionEffect(mIid);
}

TObjectKind TNoteCollectionObject::GetKind() const
{
    return 65;
}

void TNoteCollectionObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mUndimmedAlpha = mAlpha;
    mAlphaDimmed = false;
    const TCollection* collection = FindCollection(mName);
    if (!collection)
        return;
    mImageName = collection->mPicture;
    mAlphaFactor = collection->HasFoundItem() ? 1.0f : kDimNoteFactor;
}

void TNoteCollectionObject::LoadTextures()
{
    TObject::LoadTextures();
    LoadNoteTextures(*this, mAlphaFactor, mUndimmedAlpha, mAlphaDimmed);
}

void TNoteCollectionObject::SetAlpha(float alpha)
{
    ApplyNoteAlpha(*this, mAlphaFactor, alpha, mUndimmedAlpha, mAlphaDimmed);
}

void TNoteCollectionObject::LoadState(TBaseBuffer& buffer)
{
    LoadNoteState(*this, buffer, mAlphaFactor, mUndimmedAlpha, mAlphaDimmed);
}

void TNoteCollectionObject::SaveState(TBaseBuffer& buffer)
{
    SaveNoteState(*this, buffer, mAlphaFactor, mUndimmedAlpha, mAlphaDimmed);
}

TNoteCollectionItemObject::TNoteCollectionItemObject() : mPointsText(std::make_unique<TSimpleTextImage>())
{
    mPointsText->SetFont("default");
    mPointsText->mNormalColor = TUIColor{0.0f, 0.0f, 0.0f, 1.0f};
    mPointsText->mHoverColor = mPointsText->mNormalColor;
    mPointsText->SetSize(100, 20);
    mPointsText->mTextAlignment = 0;
    mPointsText->SetAlpha(0.0f);
}

TNoteCollectionItemObject::~TNoteCollectionItemObject() = default;

TObjectKind TNoteCollectionItemObject::GetKind() const
{
    return 66;
}

void TNoteCollectionItemObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mUndimmedAlpha = mAlpha;
    mAlphaDimmed = false;
    mTextAlphaTime = XmlGetFloat(element, "text_alpha_time", 0.2f);
    mPointsText->SetPosition(XmlGetInt(element, "tx", 0), XmlGetInt(element, "ty", 0));
    mItem = FindCollectionItem(mName);
    if (!mItem)
        return;
    mImageName = mItem->mPicture;
    mAlphaFactor = mItem->mFound ? 1.0f : kDimNoteFactor;
    // Joined as text: the number, a space and the localised word.
    WString text = StringToWide(std::to_string(mItem->mPoints) + " ");
    text += TTermins::Instance()->GetWText("points");
    mPointsText->mText = text;
    // The note is hit by its rectangle, also while hidden.
    mCheckOnlyBounds = true;
}

void TNoteCollectionItemObject::LoadTextures()
{
    TObject::LoadTextures();
    LoadNoteTextures(*this, mAlphaFactor, mUndimmedAlpha, mAlphaDimmed);
}

void TNoteCollectionItemObject::SetAlpha(float alpha)
{
    ApplyNoteAlpha(*this, mAlphaFactor, alpha, mUndimmedAlpha, mAlphaDimmed);
}

void TNoteCollectionItemObject::LoadState(TBaseBuffer& buffer)
{
    LoadNoteState(*this, buffer, mAlphaFactor, mUndimmedAlpha, mAlphaDimmed);
}

void TNoteCollectionItemObject::SaveState(TBaseBuffer& buffer)
{
    SaveNoteState(*this, buffer, mAlphaFactor, mUndimmedAlpha, mAlphaDimmed);
}

void TNoteCollectionItemObject::PlayMouseEnterSound(int, int)
{
    if (!mItem || !mItem->mFound)
        return;
    const float current = mTextFade.mCurrent;
    mTextFade.Set(current, 1.0f, std::fabs((1.0f - current) * mTextAlphaTime), true);
}

void TNoteCollectionItemObject::PlayMouseLeaveSound(int, int)
{
    const float current = mTextFade.mCurrent;
    mTextFade.Set(current, 0.0f, std::fabs(current * mTextAlphaTime), true);
}

bool TNoteCollectionItemObject::Update(float dt)
{
    TObject::Update(dt);
    mTextFade.Update(dt);
    mPointsText->SetAlpha(mTextFade.mCurrent);
    return false;
}

void TNoteCollectionItemObject::Draw(float)
{
    TObject::Draw(1.0f);
    mPointsText->DrawSelf();
}
