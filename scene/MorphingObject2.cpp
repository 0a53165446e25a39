/*
 * Alternates two pictures of one object: one fades out while a pause runs, then the other fades in
 * and becomes the shown one. LoadDescription places both pictures, shows the first at full alpha
 * and hides the second, and starts the cycle when "active" is left on. Fade(false) fades the
 * current picture out and starts the pause timer; Update swaps mCurrent when that timer finishes
 * and fades the new one in. Once either picture finishes a fade at alpha 1, the current one fades
 * out again. The swap happens only through the pause timer, so the pictures alternate only while
 * "pause" is above 0.
 */
#include "scene/MorphingObject2.h"

#include "graphics/Texture.h"

#include <algorithm>
#include <cmath>

TMorphingObject2::TMorphingObject2() = default;

TMorphingObject2::~TMorphingObject2() = default;

TObjectKind TMorphingObject2::GetKind() const
{
    return 52;
}

void TMorphingObject2::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    const TXmlElement* e = element;
    mFirstName = folder + XmlGetString(e, "mname1", "");
    mSecondName = folder + XmlGetString(e, "mname2", "");
    mFadeTime = XmlGetFloat(e, "time", 2.0f);
    mPause = XmlGetFloat(e, "pause", 1.0f);
    // Defaults to on: the first picture starts fading out at load.
    const bool active = XmlGetBool(e, "active", true);
    const int x1 = XmlGetInt(e, "x1", -1);
    const int y1 = XmlGetInt(e, "y1", -1);
    const int x2 = XmlGetInt(e, "x2", -1);
    const int y2 = XmlGetInt(e, "y2", -1);
    // The first picture starts fully shown, the second hidden.
    mFirst.SetAlphaValue(1.0f);
    mSecond.SetAlphaValue(0.0f);
    const float ox = std::trunc(GetX());
    const float oy = std::trunc(GetY());
    // Both coordinates are needed; otherwise the picture sits on the object's truncated corner.
    if (x1 != -1 && y1 != -1)
        mFirst.SetPosition(float(x1), float(y1), 0);
    else
        mFirst.SetPosition(ox, oy, 0);
    if (x2 != -1 && y2 != -1)
        mSecond.SetPosition(float(x2), float(y2), 0);
    else
        mSecond.SetPosition(ox, oy, 0);
    // Every load restarts the cycle on the first picture.
    mCurrent = &mFirst;
    if (active)
        Fade(false);
}

void TMorphingObject2::Fade(bool in)
{
    if (in)
        mCurrent->Fade(0.0f, 1.0f, mFadeTime);
    else
    {
        mCurrent->Fade(1.0f, 0.0f, mFadeTime);
        if (mPause > 0.0f)
            mPauseTimer.Start(mPause);
    }
}

void TMorphingObject2::LoadTextures()
{
    TObject::LoadTextures();
    LoadPicture(mFirst, mFirstName);
    LoadPicture(mSecond, mSecondName);
    // The object's anchor and size come from the first picture, replacing the description's size.
    mStartX = std::trunc(mFirst.GetX());
    mStartY = std::trunc(mFirst.GetY());
    mW = float(mFirst.GetWidth());
    mH = float(mFirst.GetHeight());
}

void TMorphingObject2::ReleaseTextures()
{
    TObject::ReleaseTextures();
    mFirst.ReleaseTexture();
    mSecond.ReleaseTexture();
}

void TMorphingObject2::Draw(float parentAlpha)
{
    TObject::Draw(parentAlpha);
    if (!mVisible)
        return;
    mFirst.Draw(parentAlpha);
    mSecond.Draw(parentAlpha);
}

void TMorphingObject2::Activate(int stage, int x, int y)
{
    TObject::Activate(stage, x, y);
    // Each activation restarts the fade-out of whichever picture is current.
    Fade(false);
}

bool TMorphingObject2::ContainsPoint(int x, int y)
{
    // Bounding box of both pictures at truncated corners, with no alpha test.
    const float l1 = std::trunc(mFirst.GetX()), t1 = std::trunc(mFirst.GetY());
    const float l2 = std::trunc(mSecond.GetX()), t2 = std::trunc(mSecond.GetY());
    const float left = std::min(l1, l2);
    const float top = std::min(t1, t2);
    const float right = std::max(l1 + float(mFirst.GetWidth()), l2 + float(mSecond.GetWidth()));
    const float bottom = std::max(t1 + float(mFirst.GetHeight()), t2 + float(mSecond.GetHeight()));
    const float px = float(x);
    const float py = float(y);
    return left <= px && px < right && top <= py && py < bottom;
}

bool TMorphingObject2::Update(float dt)
{
    TObject::Update(dt);
    // The timer runs alongside the fade-out: with time 2 and pause 1 the other picture starts
    // fading in while the first is still at half alpha.
    if (mPauseTimer.mActive && mPauseTimer.Update(dt))
    {
        mCurrent = mCurrent == &mFirst ? &mSecond : &mFirst;
        Fade(true);
    }
    for (AlphaStaticImage* image : {&mFirst, &mSecond})
    {
        image->Update(dt);
        // The current picture is the one just faded in, so this sends it straight into its
        // fade-out and the next pause.
        if (image->mFade.mFinished && image->mAlpha == 1.0f)
            Fade(false);
    }
    return false;
}
