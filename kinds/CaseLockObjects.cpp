/*
 * Builds a combination lock from picture wheels. Each TSlideImageRotator shows one band of a
 * vertical strip through a window whose top is the band times the window height. A click rolls the
 * window to the next band, or back to band 0 after the last. A wheel that finishes a roll tells
 * its listener, which LinkChildren sets to the lock, and the lock compares the wheel children in
 * child order with "combination". A right combination runs stage 0 at once and stage 1 after
 * "delay" seconds; locking and unlocking pass down to all children.
 */
#include "kinds/CaseLockObjects.h"

#include "app/BaseBuffer.h"
#include "common/ClampToInt.h"
#include "graphics/XmlImage.h"
#include "kinds/PuzzleSupport.h"

#include <cmath>

TSlideImageRotator::~TSlideImageRotator() = default;

TObjectKind TSlideImageRotator::GetKind() const
{
    return 43;
}

void TSlideImageRotator::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    mRollTime = XmlGetFloat(element, "rtime", 0.15f);
    mCurrent = XmlGetInt(element, "cur_image", 0);
    mCount = XmlGetInt(element, "num_of_images", 0);
    mRoll = IncValue();
    mRolling = false;
    // Without an img element the strip stays an empty picture: nothing is
    // drawn, the rolls still run and report.
    mStrip = StaticImage();
    XmlLoadStaticImage(mStrip, element ? element->FirstChildElement("img") : nullptr, folder);
    int window[4] = {0, 0, 0, 0};
    // "vis_rect" gives the window's x, top, width and height; ShowImage then replaces the top with
    // the band's position.
    XmlGetIntQuad(window, ".", element, "vis_rect");
    for (size_t i = 0; i < 4; ++i)
        mWindow[i] = window[i];
    ShowImage(mCurrent);
}

bool TSlideImageRotator::ShowImage(int32_t band)
{
    if (band >= mCount)
        return false;
    mCurrent = band;
    // Example: band 2 with a window 40 high puts the window's top at 80.
    mWindow[1] = ClampToInt32(double(band) * double(mWindow[3]));
    mStrip.mParams.SetSourceRect(float(mWindow[0]), float(mWindow[1]), float(mWindow[2]), float(mWindow[3]));
    mStrip.mDirty = true;
    return true;
}

bool TSlideImageRotator::OnMouseDown(const TObjectEvent& event)
{
    // The wheel rolls only when the base handler takes the press.
    if (!TObject::OnMouseDown(event))
        return false;
    Roll();
    return true;
}

void TSlideImageRotator::Roll()
{
    if (mRolling)
        return;
    const float top = float(mWindow[1]);
    // In 64 bits: "cur_image" may stand past the bands, up to the top of int.
    if (int64_t(mCurrent) + 1 < int64_t(mCount))
    {
        ++mCurrent;
        // A step to the next band rolls one window height down in "rtime" seconds.
        mRoll.Set(top, top + float(mWindow[3]), std::fabs(mRollTime), true);
    }
    else
    {
        mCurrent = 0;
        // The spin back to band 0 takes a third of "rtime" per band: 9 bands at 0.15 s take 0.45
        // s.
        mRoll.Set(top, 0.0f, std::fabs(float(mCount) * mRollTime / 3.0f), true);
    }
    mRolling = true;
}

bool TSlideImageRotator::Update(float dt)
{
    TObject::Update(dt);
    if (mRoll.mRunning)
    {
        mRoll.Update(dt);
        // Held to int: a very tall window rolls past its top.
        mWindow[1] = ClampToInt32(mRoll.mCurrent);
        mStrip.mParams.SetSourceRect(float(mWindow[0]), float(mWindow[1]), float(mWindow[2]), float(mWindow[3]));
        mStrip.mDirty = true;
    }
    // The listener hears of each roll once, when the flag set by Roll meets a finished roll.
    if (mRolling && mRoll.mFinished)
    {
        mRolling = false;
        if (mRotatorListener)
            mRotatorListener->OnRotated();
    }
    return false;
}

void TSlideImageRotator::Draw(float)
{
    if (!mVisible)
        return;
    TObject::Draw(1.0f);
    mStrip.Draw(mAlpha);
}

void TSlideImageRotator::LoadTextures()
{
    TObject::LoadTextures();
    mStrip.SetImage(mStrip.mImageName);
    ShowImage(mCurrent);
}

void TSlideImageRotator::ReleaseTextures()
{
    TObject::ReleaseTextures();
    mStrip.ReleaseTexture();
}

void TSlideImageRotator::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    mRoll.Save(buffer);
    // The window and band are written in 16 bits and read back unsigned.
    for (int32_t value : mWindow)
        buffer.WriteInt16(value);
    buffer.WriteInt16(mCurrent);
    buffer.WriteByte(mRolling ? 1 : 0);
}

void TSlideImageRotator::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mRoll.Load(buffer);
    for (int32_t& value : mWindow)
        value = buffer.ReadUInt16();
    mCurrent = buffer.ReadUInt16();
    mRolling = buffer.ReadByte() != 0;
}

TObjectKind TCaseLockObject::GetKind() const
{
    return 44;
}

void TCaseLockObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TTransparentObject::LoadDescription(element, folder);
    mDelay = XmlGetFloat(element, "delay", 1.0f);
    mCombination = ParsePuzzleIntList(XmlGetString(element, "combination", ""), ',');
}

void TCaseLockObject::LinkChildren()
{
    TTransparentObject::LinkChildren();
    for (TObject* child : mChildren)
        if (auto* wheel = dynamic_cast<TSlideImageRotator*>(child))
            wheel->mRotatorListener = this;
}

bool TCaseLockObject::IsCombinationRight() const
{
    size_t wheelIndex = 0;
    for (const TObject* child : mChildren)
    {
        const auto* wheel = dynamic_cast<const TSlideImageRotator*>(child);
        if (!wheel)
            continue;
        // Any wheel beyond the list's length fails the check. List entries with no wheel are
        // ignored, and a lock with no wheels counts as right.
        if (wheelIndex >= mCombination.size() || wheel->mCurrent != mCombination[wheelIndex])
            return false;
        ++wheelIndex;
    }
    return true;
}

void TCaseLockObject::OnRotated()
{
    if (!IsCombinationRight())
        return;
    RunAfterEventLists(0);
    // A delay of 0 or less never runs stage 1.
    if (mDelay > 0.0f)
    {
        mTimer.mDuration = mDelay;
        mTimer.mElapsed = 0.0f;
        mTimer.mActive = true;
    }
}

bool TCaseLockObject::Update(float dt)
{
    // The delay counts before the wheels move: a roll that ends in this
    // update starts the delay afresh, and only later updates count for it.
    if (mTimer.mActive)
    {
        mTimer.mElapsed += dt;
        if (mTimer.mElapsed >= mTimer.mDuration)
        {
            mTimer.mActive = false;
            RunAfterEventLists(1);
        }
    }
    TTransparentObject::Update(dt);
    return false;
}

void TCaseLockObject::Lock()
{
    TObject::Lock();
    for (TObject* child : mChildren)
        child->Lock();
}

void TCaseLockObject::Unlock()
{
    mLocked = false;
    for (TObject* child : mChildren)
        child->Unlock();
}
