#include "game/BoardCrossFader.h"

#include <cmath>

namespace {
bool HasPicture(const StaticImage& image)
{
    const TTexture* texture = image.GetTexture();
    return texture && texture->GetWidth() > 0;
}
} // namespace

TBoardCrossFader::TBoardCrossFader()
{
    Reset();
}

void TBoardCrossFader::Reset()
{
    mState = 0;
    mOverlayEnabled = true;
    mCrossFadeTime = 10.0f;
    mOverlayFadeTime = 10.0f;
    mBackTimer = 0.0f;
    mOverlayTimer = 0.0f;
    mNextPair = -1;
    mSwitchRequested = false;
    mLoadPending = false;
    mPendingBack.clear();
    mPendingHero.clear();
    for (AlphaStaticImage* image : {&mBackA, &mBackB, &mOverlayA, &mOverlayB})
    {
        image->ReleaseTexture();
        image->mImageName.clear();
    }
}

bool TBoardCrossFader::CrossFading() const
{
    return !mBackA.mFade.mFinished || !mBackB.mFade.mFinished;
}

void TBoardCrossFader::ShowPictures(const std::string& background, const std::string& overlay)
{
    // The pair that would take the pictures is still fading out: loading it
    // now would change what is on screen at once.
    if (mNextPair != -1 && CrossFading())
    {
        mLoadPending = true;
        mPendingBack = background;
        mPendingHero = overlay;
        return;
    }
    LoadPictures(background, overlay);
}

void TBoardCrossFader::LoadPictures(const std::string& background, const std::string& overlay)
{
    mLoadPending = false;
    if (mNextPair == -1)
    {
        mBackA.SetAlpha(1.0f);
        mBackB.SetAlpha(0.0f);
        mOverlayA.SetAlpha(0.0f);
        mOverlayB.SetAlpha(0.0f);
        mNextPair = 0;
    }
    AlphaStaticImage& back = mNextPair == 0 ? mBackA : mBackB;
    AlphaStaticImage& hero = mNextPair == 0 ? mOverlayA : mOverlayB;
    // The same picture again keeps its texture: no reload at a level restart.
    // Backdrops are only drawn, never hit-tested: no alpha maps.
    if (back.mImageName != background || !HasPicture(back))
        back.SetImageWithCopies(background, false, false);
    if (hero.mImageName != overlay || !HasPicture(hero))
        hero.SetImageWithCopies(overlay, false, false);
    mNextPair = mNextPair == 0 ? 1 : 0;
    for (AlphaStaticImage* image : {&mBackA, &mBackB, &mOverlayA, &mOverlayB})
        image->SetPosition(0.0f, 0.0f, 0);
    if (mState == 0)
        mState = 1;
    mBackTimer = 0.0f;
    mOverlayTimer = 0.0f;
}

void TBoardCrossFader::RequestSwitchIfBothLoaded()
{
    if (mLoadPending || (HasPicture(mBackA) && HasPicture(mBackB)))
        mSwitchRequested = true;
}

void TBoardCrossFader::Update(float dt)
{
    if (mLoadPending && !CrossFading())
        LoadPictures(mPendingBack, mPendingHero);
    mBackTimer += dt;
    mOverlayTimer += dt;
    AlphaStaticImage* overlay = mState == 1 ? &mOverlayA : (mState == 3 ? &mOverlayB : nullptr);
    if (overlay)
    {
        if (mOverlayEnabled && std::fabs(mOverlayDelay - mBackTimer) <= 0.5f && overlay->mAlpha == 0.0f)
        {
            overlay->Fade(0.0f, 1.0f, mOverlayFadeTime);
            mOverlayTimer = 0.0f;
        }
        if (overlay->mAlpha >= 1.0f && mOverlayTimer >= mOverlayStay)
            overlay->Fade(1.0f, 0.0f, mOverlayFadeTime);
        // A switch asked for during a cross-fade waits for its end: the new
        // fade starts from what is on screen.
        if (mSwitchRequested && !mLoadPending && !CrossFading())
        {
            mSwitchRequested = false;
            AlphaStaticImage& shown = mState == 1 ? mBackA : mBackB;
            AlphaStaticImage& other = mState == 1 ? mBackB : mBackA;
            // A late picture that did not load leaves the shown one.
            if (HasPicture(other))
            {
                shown.Fade(1.0f, 0.0f, mCrossFadeTime);
                other.Fade(0.0f, 1.0f, mCrossFadeTime);
                mState = mState == 1 ? 3 : 1;
                mBackTimer = -mCrossFadeTime;
                mOverlayTimer = -mCrossFadeTime;
            }
        }
    }
    for (AlphaStaticImage* image : {&mBackA, &mBackB, &mOverlayA, &mOverlayB})
        image->Update(dt);
}

void TBoardCrossFader::Draw()
{
    mBackA.Draw(1.0f);
    mBackB.Draw(1.0f);
    if (mOverlayEnabled)
    {
        mOverlayA.Draw(1.0f);
        mOverlayB.Draw(1.0f);
    }
}
