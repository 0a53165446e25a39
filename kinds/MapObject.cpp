/*
 * Builds a hidden, white, wrapped text label at construction. LoadDescription reads five pictures
 * from child elements and keys the label by "room" plus the object's name. Every show looks the
 * room up by that name and copies its current, remaining-work and not-entered state into the three
 * flags Draw chooses by. With no room found the flags keep their old values, and since
 * mUnavailable starts true, such a marker draws as unavailable and ignores presses.
 */
#include "kinds/MapObject.h"

#include "graphics/XmlImage.h"
#include "rooms/Room.h"
#include "scene/RoomServices.h"
#include "ui/MyWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"

TMapObject::TMapObject() : mLabel(std::make_unique<TSimpleTextImage>())
{
    mLabel->SetFont("maproomname");
    mLabel->mNormalColor = TUIColor{1.0f, 1.0f, 1.0f, 1.0f};
    mLabel->mHoverColor = mLabel->mNormalColor;
    mLabel->SetSize(174, 20);
    mLabel->mTextAlignment = 0;
    mLabel->mWrapped = true;
    mLabel->SetAlpha(0.0f);
}

TMapObject::~TMapObject() = default;

TObjectKind TMapObject::GetKind() const
{
    return 53;
}

void TMapObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mSounds[kSoundMouseEnter] = XmlGetString(element, "soundmouseenter", "mapmouseenter");
    mOutTime = XmlGetFloat(element, "out_time", 0.3f);
    mPrevTime = XmlGetFloat(element, "prev_time", 0.3f);
    mPrevOffset = XmlGetInt(element, "prev_offset", 10);
    XmlLoadStaticImage(mCurrentImage, element->FirstChildElement("cur_img"), folder);
    XmlLoadStaticImage(mTaskImage, element->FirstChildElement("task_img"), folder);
    XmlLoadStaticImage(mUnavailableImage, element->FirstChildElement("unav_img"), folder);
    XmlLoadStaticImage(mOutImage, element->FirstChildElement("out_img"), folder);
    XmlLoadStaticImage(mPrevImage, element->FirstChildElement("prev_img"), folder);
    // The preview's described position anchors the label; with the default offsets of 15 and 115
    // the label sits at (mPrevX + 15, mPrevY + 115).
    mPrevX = int32_t(mPrevImage.GetX());
    mPrevY = int32_t(mPrevImage.GetY());
    mLabel->SetTextKey("room" + mName);
    mLabel->SetPosition(mPrevX + mLabelOffsetX, mPrevY + mLabelOffsetY);
}

void TMapObject::LoadTextures()
{
    TObject::LoadTextures();
    for (StaticImage* image : {&mCurrentImage, &mTaskImage, &mUnavailableImage,
                               static_cast<StaticImage*>(&mOutImage), static_cast<StaticImage*>(&mPrevImage)})
        image->SetImage(image->mImageName);
}

void TMapObject::ReleaseTextures()
{
    TObject::ReleaseTextures();
    for (StaticImage* image : {&mCurrentImage, &mTaskImage, &mUnavailableImage,
                               static_cast<StaticImage*>(&mOutImage), static_cast<StaticImage*>(&mPrevImage)})
        image->ReleaseTexture();
}

void TMapObject::OnShow()
{
    TObject::OnShow();
    // The cast yields null for a space that is not a room, so only a real room updates the flags.
    mRoom = dynamic_cast<TRoom*>(TGameSpaceRegistry::Find(mName));
    if (mRoom)
    {
        mCurrent = mRoom->mMapFlag;
        mTask = mRoom->HasWorkLeftForMap();
        mUnavailable = mRoom->mNotEntered;
    }
    mHidden = false;
    mOutImage.SetAlpha(0.0f);
    mPrevImage.SetAlpha(0.0f);
    mLabel->SetAlpha(0.0f);
}

void TMapObject::OnHide()
{
    TObject::OnHide();
    mHidden = true;
    mOutImage.SetAlpha(0.0f);
    mPrevImage.SetAlpha(0.0f);
    mLabel->SetAlpha(0.0f);
}

void TMapObject::Draw(float)
{
    // The parent alpha is not used; the base and every picture draw at alpha 1.
    TObject::Draw(1.0f);
    if (mUnavailable)
    {
        mUnavailableImage.Draw(1.0f);
        return;
    }
    mOutImage.Draw(1.0f);
    if (mCurrent)
        mCurrentImage.Draw(1.0f);
}

void TMapObject::DrawOverlay()
{
    // The task marker is an option of the adventure profile, which this game
    // does not have: the task picture stays undrawn.
}

bool TMapObject::Update(float dt)
{
    TObject::Update(dt);
    mOutImage.Update(dt);
    mPrevImage.Update(dt);
    // The label's alpha follows the preview picture's alpha every frame.
    mLabel->SetAlpha(mPrevImage.mAlpha);
    if (mPrevMover.mRunning)
    {
        mPrevMover.Update(dt);
        mPrevImage.SetPosition(mPrevMover.mX, mPrevMover.mY);
        mLabel->SetPosition(int32_t(mPrevMover.mX) + mLabelOffsetX, int32_t(mPrevMover.mY) + mLabelOffsetY);
    }
    return false;
}

void TMapObject::SetAlpha(float alpha)
{
    // An alpha outside 0 to 1 is not passed to the base but still lands on the three state
    // pictures. While hidden, repeated calls compound: 0.5 applied twice leaves the out and
    // preview pictures at 0.25 of their alpha.
    if (alpha >= 0.0f && alpha <= 1.0f)
        TObject::SetAlpha(alpha);
    mCurrentImage.mAlpha = alpha;
    mTaskImage.mAlpha = alpha;
    mUnavailableImage.mAlpha = alpha;
    if (mHidden)
    {
        mOutImage.SetAlpha(mOutImage.mAlpha * alpha);
        mPrevImage.SetAlpha(mPrevImage.mAlpha * alpha);
    }
}

bool TMapObject::OnMouseDown(const TObjectEvent& event)
{
    // All three must hold: the room is available, the point hits the marker and a room was found
    // at the last show.
    if (!mUnavailable && HitTest(event.x, event.y, false) && mRoom)
    {
        if (TMyWindowManager* windows = TMyWindowManager::Existing())
            if (TMyWindow* map = windows->FindWindowById(kMapWindowId))
                map->Hide();
        // The current room is open already: the click opens nothing.
        mTargets[kTargetRoom] = mCurrent ? std::string() : mName;
    }
    // The base press handling runs in every case, after the room target is written.
    return TObject::OnMouseDown(event);
}
