/*
 * Picture changers keep an ordered list of AlphaStaticImage pictures, one per "img" child. A click
 * changer moves on one picture for each accepted press, fading the new picture in over the
 * previous one. Its parent runs its after-event lists when every click-changer child shows its
 * correct picture. An activate changer fades its picture out on each activation and fades the next
 * one in. Its parent compares each changer's picture with the "idxs" list and, once all match,
 * runs its lists and locks itself.
 */
#include "kinds/ImageChangerObjects.h"

#include "app/BaseBuffer.h"
#include "app/Log.h"
#include "app/StringUtils.h"
#include "graphics/XmlImage.h"

#include <cstdlib>

void LoadChangerImages(TChangerImages& images, const TXmlElement* element, const std::string& folder)
{
    images.clear();
    if (!element)
        return;
    for (const TXmlElement* child = element->FirstChildElement("img"); child;
         child = child->NextSiblingElement("img"))
    {
        auto image = std::make_unique<AlphaStaticImage>();
        XmlLoadStaticImage(*image, child, folder);
        images.push_back(std::move(image));
    }
}

int32_t ClampChangerIndex(int32_t index, size_t count, const std::string& name, const char* key)
{
    if (count == 0)
        return 0;
    // Example with 3 pictures: 1 is kept, 5 becomes 2 and −4 becomes 0, each of the last two with
    // a log line. With no pictures, 0 comes back without a log, and every indexing below checks
    // for an empty list first.
    if (index >= 0 && size_t(index) < count)
        return index;
    const int32_t clamped = index < 0 ? 0 : int32_t(count - 1);
    LOG("object %s: %s %d lies outside its %d pictures; %d is used", name.c_str(), key, index, int(count), clamped);
    return clamped;
}

namespace {

void LoadChangerTextures(TChangerImages& images)
{
    for (auto& image : images)
        if (!image->mImageName.empty())
            image->SetImage(image->mImageName);
}

void ReleaseChangerTextures(TChangerImages& images)
{
    for (auto& image : images)
        image->ReleaseTexture();
}

} // namespace

TObjectKind TChangeOnClickObject::GetKind() const
{
    return 70;
}

void TChangeOnClickObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    LoadChangerImages(mImages, element, folder);
    if (mImages.empty())
        LOG("object %s: a picture changer without \"img\" pictures changes nothing", mName.c_str());
    mCorrectIndex = XmlGetInt(element, "correct_idx", 0);
    mMorphingTime = XmlGetFloat(element, "morphing_time", 0.2f);
    mCurrent = ClampChangerIndex(XmlGetInt(element, "cur_idx", 0), mImages.size(), mName, "cur_idx");
    mPrevious = 0;
}

bool TChangeOnClickObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mImages.empty())
        mImages[size_t(mCurrent)]->Update(dt);
    return false;
}

bool TChangeOnClickObject::OnMouseDown(const TObjectEvent& event)
{
    const bool taken = TObject::OnMouseDown(event);
    if (!taken || mImages.empty())
        return taken;
    // The index wraps past the last picture: with 3 pictures, 2 is followed by 0. mPrevious keeps
    // the old picture so it can be drawn under the fade.
    mPrevious = mCurrent;
    mCurrent = mCurrent + 1 >= int32_t(mImages.size()) ? 0 : mCurrent + 1;
    mImages[size_t(mCurrent)]->Fade(0.0f, 1.0f, mMorphingTime);
    return true;
}

void TChangeOnClickObject::Draw(float)
{
    DrawChanger();
}

void TChangeOnClickObject::DrawChanger()
{
    // The base drawing runs first and runs even when the object is hidden; only the pictures stop
    // when it is hidden.
    TObject::Draw(1.0f);
    if (!mVisible || mImages.empty())
        return;
    AlphaStaticImage& current = *mImages[size_t(mCurrent)];
    // The new picture fades in over the old one.
    if (!current.mFade.mFinished)
        mImages[size_t(mPrevious)]->Draw(1.0f);
    current.Draw(1.0f);
}

void TChangeOnClickObject::LoadTextures()
{
    TObject::LoadTextures();
    LoadChangerTextures(mImages);
}

void TChangeOnClickObject::ReleaseTextures()
{
    TObject::ReleaseTextures();
    ReleaseChangerTextures(mImages);
}

bool TChangeOnClickObject::ContainsPoint(int x, int y)
{
    // A hit on a drawn pixel of the current picture counts even outside the base object's area.
    if (!mImages.empty() && mImages[size_t(mCurrent)]->HitsDrawnPixel(x, y))
        return true;
    return TObject::ContainsPoint(x, y);
}

void TChangeOnClickObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    buffer.WriteInt32(mCurrent);
}

void TChangeOnClickObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    // A saved index beyond the present pictures is clamped and logged, and mPrevious is pulled
    // back to 0 for the same reason.
    mCurrent = ClampChangerIndex(buffer.ReadInt32(), mImages.size(), mName, "saved picture");
    if (size_t(mPrevious) >= mImages.size())
        mPrevious = 0;
}

TObjectKind TChangeOnClickParentObject::GetKind() const
{
    return 71;
}

bool TChangeOnClickParentObject::AllChangersRight() const
{
    // Only children of kind 70 that cast to a click changer are checked. Other children are
    // skipped, and a parent with no click changers passes.
    for (const TObject* child : mChildren)
        if (child->GetKind() == 70)
            if (auto* changer = dynamic_cast<const TChangeOnClickObject*>(child); changer && !changer->ShowsCorrectImage())
                return false;
    return true;
}

bool TChangeOnClickParentObject::OnMouseDown(const TObjectEvent& event)
{
    // A locked parent refuses the press before the base sees it.
    if (mLocked)
        return false;
    if (!TTransparentObject::OnMouseDown(event))
        return false;
    // The check runs on every accepted press, so the lists run again on each press while all the
    // changers stay right.
    if (AllChangersRight())
        RunAfterEventLists(0);
    return true;
}

TObjectKind TChangeOnActivateObject::GetKind() const
{
    return 76;
}

void TChangeOnActivateObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mAlphaTime = XmlGetFloat(element, "alpha_time", 0.1f);
    LoadChangerImages(mImages, element, folder);
    if (mImages.empty())
        LOG("object %s: a picture changer without \"img\" pictures changes nothing", mName.c_str());
    const int32_t start = XmlGetInt(element, "cur_idx", -1);
    // The default −1 selects the first picture without a log; any other negative value is clamped
    // to 0 and logged.
    mCurrent = start == -1 ? 0 : ClampChangerIndex(start, mImages.size(), mName, "cur_idx");
}

bool TChangeOnActivateObject::IsFading() const
{
    return !mImages.empty() && mImages[size_t(mCurrent)]->mFade.mRunning;
}

void TChangeOnActivateObject::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    // An activation that comes while a fade is running is dropped.
    if (mImages.empty() || IsFading())
        return;
    AlphaStaticImage& current = *mImages[size_t(mCurrent)];
    // The fade starts from the picture's present alpha, not from 1, and goes down to 0.
    current.Fade(current.mAlpha, 0.0f, mAlphaTime);
}

bool TChangeOnActivateObject::Update(float dt)
{
    TObject::Update(dt);
    if (!IsFading())
        return false;
    AlphaStaticImage& current = *mImages[size_t(mCurrent)];
    current.Update(dt);
    // Example with 2 pictures: when picture 1 reaches alpha 0, picture 0 becomes current and fades
    // from 0 to 1.
    if (current.mFade.mFinished && current.mAlpha == 0.0f)
    {
        mCurrent = mCurrent + 1 >= int32_t(mImages.size()) ? 0 : mCurrent + 1;
        mImages[size_t(mCurrent)]->Fade(0.0f, 1.0f, mAlphaTime);
    }
    return false;
}

void TChangeOnActivateObject::Draw(float)
{
    DrawChanger();
}

void TChangeOnActivateObject::DrawChanger()
{
    TObject::Draw(1.0f);
    // Drawn also while the object is hidden, as it always was.
    if (!mImages.empty())
        mImages[size_t(mCurrent)]->Draw(1.0f);
}

void TChangeOnActivateObject::LoadTextures()
{
    TObject::LoadTextures();
    LoadChangerTextures(mImages);
}

void TChangeOnActivateObject::ReleaseTextures()
{
    TObject::ReleaseTextures();
    ReleaseChangerTextures(mImages);
}

TObjectKind TChangeOnActivateParentObject::GetKind() const
{
    return 77;
}

void TChangeOnActivateParentObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mExpected.clear();
    std::vector<std::string> items;
    SplitString(XmlGetString(element, "idxs", "").c_str(), ',', items);
    for (const std::string& item : items)
        mExpected.push_back(int32_t(std::atoi(item.c_str())));
}

void TChangeOnActivateParentObject::LinkChildren()
{
    TObject::LinkChildren();
    mChangers.clear();
    // Changers are matched to "idxs" in child order; children of other types take no place in that
    // order.
    for (TObject* child : mChildren)
        if (auto* changer = dynamic_cast<TChangeOnActivateObject*>(child))
            mChangers.push_back(changer);
    if (mExpected.size() < mChangers.size())
        LOG("object %s: \"idxs\" names %d of its %d changers; it cannot complete", mName.c_str(),
            int(mExpected.size()), int(mChangers.size()));
}

bool TChangeOnActivateParentObject::AllInPlace() const
{
    // With no changers, the parent never completes.
    if (mChangers.empty())
        return false;
    for (size_t i = 0; i < mChangers.size(); ++i)
        if (i >= mExpected.size() || mChangers[i]->CurrentIndex() != mExpected[i])
            return false;
    return true;
}

bool TChangeOnActivateParentObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mLocked && AllInPlace())
    {
        RunAfterEventLists(0);
        // Lock follows the lists, and later updates skip the check while mLocked is set.
        Lock();
    }
    return false;
}
