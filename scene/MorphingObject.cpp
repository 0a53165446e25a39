/*
 * Pulses a second picture over the object between two alpha limits, pausing between fades; the
 * double kind also fades the object's own picture the opposite way. LoadDescription reads the
 * picture name, limits, fade time, pauses and position, then ResetAlphas sets the start alphas.
 * Each active Update keeps the morph on the object's scale and corner and advances either the
 * pause timer or the fade. When the fade ends and any pause is over, it starts the next fade in
 * the direction away from the current limit. TDoubleMorphingObject drives its own counter from the
 * same FadeTo calls and writes it into the object's picture each frame.
 */
#include "scene/MorphingObject.h"

#include "graphics/StaticImage.h"
#include "graphics/Texture.h"

#include <algorithm>
#include <cmath>

TMorphingObject::TMorphingObject()
{
    // Update returns early while inactive, so the pulse runs from construction without an
    // activation.
    mActive = true;
}

TMorphingObject::~TMorphingObject() = default;

TObjectKind TMorphingObject::GetKind() const
{
    return 51;
}

void TMorphingObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    const TXmlElement* e = element;
    mMorphName = folder + XmlGetString(e, "mname", "");
    mFadeTime = XmlGetFloat(e, "time", 2.0f);
    mMinAlpha = XmlGetFloat(e, "min_alpha", 0.0f);
    mMaxAlpha = XmlGetFloat(e, "max_alpha", 1.0f);
    const float pause = XmlGetFloat(e, "pause", 0.0f);
    // One "pause" key alone gives both pauses the same length.
    const float pause2 = XmlGetFloat(e, "pause2", pause);
    // mNext 0 makes the first finished fade wait "pause", the next "pause2".
    mPauses = new TMorphPauses{pause, pause2, 0};
    const int mx = XmlGetInt(e, "mx", -1);
    const int my = XmlGetInt(e, "my", -1);
    // Only both coordinates given place the morph; one of them alone falls back to the object's
    // truncated corner.
    if (mx != -1 && my != -1)
        mMorph.SetPosition(float(mx), float(my), 0);
    else
        mMorph.SetPosition(std::trunc(GetX()), std::trunc(GetY()), 0);
    ResetAlphas();
}

void TMorphingObject::ResetAlphas()
{
    mMorph.SetAlphaValue(mMinAlpha);
}

void TMorphingObject::FadeTo(bool upward)
{
    if (upward)
        mMorph.Fade(mMinAlpha, mMaxAlpha, mFadeTime);
    else
        mMorph.Fade(mMaxAlpha, mMinAlpha, mFadeTime);
}

void TMorphingObject::LoadTextures()
{
    TObject::LoadTextures();
    LoadPicture(mMorph, mMorphName);
    // The object's own picture already set the size when it had one; the morph's size is used only
    // when both the description and that picture left it 0.
    if (mW == 0.0f && mMorph.GetWidth() > 0)
        mW = float(mMorph.GetWidth());
    if (mH == 0.0f && mMorph.GetHeight() > 0)
        mH = float(mMorph.GetHeight());
}

void TMorphingObject::ReleaseTextures()
{
    TObject::ReleaseTextures();
    mMorph.ReleaseTexture();
}

void TMorphingObject::Draw(float parentAlpha)
{
    TObject::Draw(parentAlpha);
    if (mVisible)
        mMorph.Draw(parentAlpha);
}

// Union of the object's box at its raw anchor and the morph's box, e.g. object (100,100) 50x50 and
// morph (120,80) 60x40 give left 100, top 80, right 180, bottom 150.
bool TMorphingObject::ContainsPoint(int x, int y)
{
    const float left = std::min(mStartX, mMorph.GetX());
    const float top = std::min(mStartY, mMorph.GetY());
    const float right = std::max(mStartX + mW, mMorph.GetX() + float(mMorph.GetWidth()));
    const float bottom = std::max(mStartY + mH, mMorph.GetY() + float(mMorph.GetHeight()));
    const float px = float(x);
    const float py = float(y);
    return left <= px && px < right && top <= py && py < bottom;
}

bool TMorphingObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mActive)
        return false;
    mMorph.SetScaleXY(mScaleX, mScaleY);
    // From the first active frame the morph sits on the object's corner, whatever "mx"/"my" placed
    // it at.
    mMorph.SetPosition(GetX(), GetY(), 0);
    if (mPauseTimer.mActive)
    {
        // Falls through to the next fade only on the frame the timer reports done.
        if (!mPauseTimer.Update(dt))
            return false;
    }
    else
    {
        mMorph.Update(dt);
        if (!mMorph.mFade.mFinished)
            return false;
        float pause = 0.0f;
        if (mPauses)
        {
            // Pauses alternate: pause 1 and pause2 3 wait 1 s after one fade, 3 s after the next.
            pause = mPauses->mNext == 0 ? mPauses->mPause : mPauses->mPause2;
            mPauses->mNext ^= 1;
        }
        if (pause > 0.0f)
        {
            mPauseTimer.Start(pause);
            return false;
        }
    }
    // Exact compare with the limit: a fade ending at min 0 starts the fade up, one ending at max
    // starts the fade down.
    FadeTo(mMorph.mAlpha == mMinAlpha);
    return false;
}

TDoubleMorphingObject::TDoubleMorphingObject() = default;

TDoubleMorphingObject::~TDoubleMorphingObject() = default;

void TDoubleMorphingObject::ResetAlphas()
{
    TMorphingObject::ResetAlphas();
    // The own picture is made later, by the texture load: the run holds its
    // alpha until then, so it shows fully until the first fade.
    mCounter.SetValue(mMaxAlpha);
    // No picture exists before LoadTextures; the counter still holds the value for Update to apply
    // later.
    if (mImage)
        mImage->mAlpha = mMaxAlpha;
}

void TDoubleMorphingObject::FadeTo(bool upward)
{
    TMorphingObject::FadeTo(upward);
    // Opposite of the morph: while the morph rises to max, the own picture drops from max to min,
    // so the two cross-fade.
    if (upward)
        mCounter.Set(mMaxAlpha, mMinAlpha, std::fabs(mFadeTime), true);
    else
        mCounter.Set(mMinAlpha, mMaxAlpha, std::fabs(mFadeTime), true);
}

bool TDoubleMorphingObject::Update(float dt)
{
    TMorphingObject::Update(dt);
    // Advanced even when the base returned early for an inactive object.
    mCounter.Update(dt);
    if (mImage)
        mImage->mAlpha = mCounter.mCurrent;
    return false;
}
