/*
 * Implements three cooperating kinds. A wheel owns clipped pictures with one current index. A
 * click rolls the previous picture in from mStep pixels above while the old picture moves down
 * with it; both are driven by one IncValue, and the old picture is hidden when the roll finishes.
 * A sequence collects its wheel children in LinkChildren and checks on each update what they show
 * against its "correct" list; it runs stage 0 and locks everything once they match. An echo finds
 * a wheel by a dotted name when shown and draws its own picture for the wheel's shown index.
 */
#include "kinds/SpinnerObjects.h"

#include "app/BaseBuffer.h"
#include "app/StringUtils.h"
#include "graphics/XmlImage.h"
#include "rooms/Room.h"
#include "kinds/PuzzleSupport.h"

#include <cmath>

TSpinnerObject::~TSpinnerObject() = default;

TObjectKind TSpinnerObject::GetKind() const
{
    return 72;
}

int32_t TSpinnerObject::ClampPictureIndex(int32_t index) const
{
    if (mPictures.empty())
        return -1;
    if (index < 0)
        return 0;
    const int32_t last = int32_t(mPictures.size()) - 1;
    // With 5 pictures, an index of 7 gives 4 and an index of -2 gives 0.
    return index > last ? last : index;
}

int32_t TSpinnerObject::GetShownIndex() const
{
    // While a roll runs, the outgoing picture counts as shown, so a sequence or an echo sees the
    // change only when the roll ends.
    if (mOutgoing >= 0)
        return mOutgoing;
    return mCurrent;
}

void TSpinnerObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mPictures.clear();
    mStep = XmlGetInt(element, "dy", 0);
    mRollTime = XmlGetFloat(element, "time", 0.2f);
    int rect[4] = {0, 0, 0, 0};
    // Every picture gets the same clip rectangle, so all of them are seen through one window.
    XmlGetIntQuad(rect, ",", element, "rect");
    for (const TXmlElement* child = element ? element->FirstChildElement("img") : nullptr; child;
         child = child->NextSiblingElement("img"))
    {
        auto picture = std::make_unique<TClippingImage>();
        picture->mClipX = rect[0];
        picture->mClipY = rect[1];
        picture->mClipW = rect[2];
        picture->mClipH = rect[3];
        XmlLoadStaticImage(*picture, child, folder);
        // Pictures start hidden; only the current one is made visible below.
        picture->SetVisible(false);
        mPictures.push_back(std::move(picture));
    }
    // A "cur" outside the list would leave no picture current.
    mCurrent = ClampPictureIndex(XmlGetInt(element, "cur", 0));
    mOutgoing = -1;
    // The roll is cleared along with mOutgoing, so a reload leaves no picture halfway through a
    // roll.
    mRoll = IncValue();
    if (mCurrent >= 0)
        mPictures[size_t(mCurrent)]->SetVisible(true);
}

bool TSpinnerObject::OnMouseDown(const TObjectEvent& event)
{
    if (!TObject::OnMouseDown(event))
        return false;
    // A click during a roll is taken but does not start another, so the outgoing index stays valid
    // until the roll clears it.
    if (!mRoll.mRunning)
        Roll();
    return true;
}

void TSpinnerObject::Roll()
{
    if (mPictures.empty() || mCurrent < 0)
        return;
    mOutgoing = mCurrent;
    // The wheel steps back and wraps around: from 0 with 6 pictures, the new current is 5.
    mCurrent = mCurrent == 0 ? int32_t(mPictures.size()) - 1 : mCurrent - 1;
    StaticImage& outgoing = *mPictures[size_t(mOutgoing)];
    StaticImage& incoming = *mPictures[size_t(mCurrent)];
    const float outY = std::trunc(outgoing.GetY());
    incoming.SetVisible(true);
    // The incoming picture starts mStep above the outgoing one; an outgoing picture at y 100 with
    // a step of 40 places it at 60.
    incoming.SetPosition(std::trunc(outgoing.GetX()), outY - float(mStep), 0);
    // The roll value is the incoming picture's y, from 60 to 100 in that example. The outgoing
    // picture follows at that value plus the step, from 100 to 140.
    mRoll.Set(outY - float(mStep), outY, std::fabs(mRollTime), true);
    // A roll of no distance is over at once; the old picture is simply no
    // longer drawn.
    if (mRoll.mFinished)
        mOutgoing = -1;
}

bool TSpinnerObject::Update(float dt)
{
    TObject::Update(dt);
    if (mRoll.mRunning)
    {
        mRoll.Update(dt);
        if (mCurrent >= 0)
        {
            StaticImage& incoming = *mPictures[size_t(mCurrent)];
            incoming.SetPosition(incoming.GetX(), mRoll.mCurrent, 0);
        }
        if (mOutgoing >= 0)
        {
            StaticImage& outgoing = *mPictures[size_t(mOutgoing)];
            outgoing.SetPosition(outgoing.GetX(), mRoll.mCurrent + float(mStep), 0);
        }
        // At the end of the roll the old picture is hidden and the shown index falls back to the
        // current one.
        if (mRoll.mFinished && mOutgoing >= 0)
        {
            mPictures[size_t(mOutgoing)]->SetVisible(false);
            mOutgoing = -1;
        }
    }
    return false;
}

void TSpinnerObject::Draw(float)
{
    if (!mVisible)
        return;
    TObject::Draw(1.0f);
    if (mCurrent >= 0)
        mPictures[size_t(mCurrent)]->DrawClipped();
    if (mOutgoing >= 0)
        mPictures[size_t(mOutgoing)]->DrawClipped();
}

void TSpinnerObject::LoadTextures()
{
    TObject::LoadTextures();
    for (auto& picture : mPictures)
        LoadPicture(*picture, picture->mImageName);
}

void TSpinnerObject::ReleaseTextures()
{
    TObject::ReleaseTextures();
    for (auto& picture : mPictures)
        picture->ReleaseTexture();
}

void TSpinnerObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    // Only the current index is saved, not a roll in progress.
    buffer.WriteInt32(mCurrent);
}

void TSpinnerObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    const int32_t index = buffer.ReadInt32();
    if (mPictures.empty())
        return;
    if (mCurrent >= 0)
        mPictures[size_t(mCurrent)]->SetVisible(false);
    mCurrent = ClampPictureIndex(index);
    // The list is not empty here, so the clamp cannot give -1; a saved index out of range lands on
    // the first or last picture.
    mPictures[size_t(mCurrent)]->SetVisible(true);
}

bool TSpinnerObject::ContainsPoint(int x, int y)
{
    if (TObject::ContainsPoint(x, y))
        return true;
    // The wheel is also hit on the drawn pixels of its current picture.
    return mCurrent >= 0 && mPictures[size_t(mCurrent)]->HitsDrawnPixel(x, y);
}

TObjectKind TSpinnerSequenceObject::GetKind() const
{
    return 73;
}

void TSpinnerSequenceObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TTransparentObject::LoadDescription(element, folder);
    mCorrect = ParsePuzzleIntList(XmlGetString(element, "correct", ""), ',');
}

void TSpinnerSequenceObject::LinkChildren()
{
    TTransparentObject::LinkChildren();
    mSpinners.clear();
    for (TObject* child : mChildren)
        if (auto* spinner = dynamic_cast<TSpinnerObject*>(child))
            mSpinners.push_back(spinner);
}

bool TSpinnerSequenceObject::IsSequenceRight() const
{
    for (size_t i = 0; i < mSpinners.size(); ++i)
        if (i >= mCorrect.size() || mSpinners[i]->GetShownIndex() != mCorrect[i])
            return false;
    return true;
}

bool TSpinnerSequenceObject::Update(float dt)
{
    TTransparentObject::Update(dt);
    // This check runs every frame, but completion fires only while the sequence is not locked.
    if (IsSequenceRight() && !mLocked)
    {
        RunAfterEventLists(0);
        // The qualified call runs the base Lock directly, bypassing virtual dispatch.
        TObject::Lock();
        for (TSpinnerObject* spinner : mSpinners)
            spinner->Lock();
    }
    return false;
}

TSpinnerEchoObject::~TSpinnerEchoObject() = default;

TObjectKind TSpinnerEchoObject::GetKind() const
{
    return 74;
}

void TSpinnerEchoObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mPictures.clear();
    mSpinner = nullptr;
    mSpinnerName = XmlGetString(element, "objname", "");
    for (const TXmlElement* child = element ? element->FirstChildElement("img") : nullptr; child;
         child = child->NextSiblingElement("img"))
    {
        auto picture = std::make_unique<StaticImage>();
        XmlLoadStaticImage(*picture, child, folder);
        mPictures.push_back(std::move(picture));
    }
}

TSpinnerObject* TSpinnerEchoObject::FindSpinner() const
{
    auto* space = dynamic_cast<TRoom*>(GetRootSpace());
    // The lookup starts from the root space, which must be a room; an empty name finds nothing.
    if (!space || mSpinnerName.empty())
        return nullptr;
    std::vector<std::string> parts;
    SplitString(mSpinnerName.c_str(), '.', parts);
    if (parts.empty())
        return nullptr;
    // All parts but the last name pockets, each looked up in the room reached so far; "a.b.wheel"
    // goes from the root to a, then to b, and finds "wheel" there.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
    {
        space = dynamic_cast<TRoom*>(space->FindPocket(parts[i]));
        if (!space)
            return nullptr;
    }
    // The qualified call uses the TGameSpace lookup rather than dispatching virtually.
    return dynamic_cast<TSpinnerObject*>(space->TGameSpace::FindObject(parts.back()));
}

void TSpinnerEchoObject::OnShow()
{
    TObject::OnShow();
    // Once found, the wheel is kept; a failed lookup is tried again on the next show.
    if (!mSpinner)
        mSpinner = FindSpinner();
}

void TSpinnerEchoObject::Draw(float)
{
    if (!mVisible)
        return;
    TObject::Draw(1.0f);
    if (!mSpinner)
        return;
    const int32_t index = mSpinner->GetShownIndex();
    // An index of -1, or one without a matching echo picture, draws nothing.
    if (index >= 0 && size_t(index) < mPictures.size())
        mPictures[size_t(index)]->Draw(1.0f);
}

void TSpinnerEchoObject::LoadTextures()
{
    TObject::LoadTextures();
    for (auto& picture : mPictures)
        picture->SetImage(picture->mImageName);
}

void TSpinnerEchoObject::ReleaseTextures()
{
    TObject::ReleaseTextures();
    for (auto& picture : mPictures)
        picture->ReleaseTexture();
}
