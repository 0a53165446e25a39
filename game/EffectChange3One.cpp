/*
 * Plays one ring pulse: a ring picture grows from a small random scale towards a target while its
 * alpha falls to zero. Start picks the picture and sets both runs. Update hands the stepping to
 * StepPulseCycles, and Draw hands drawing to DrawPulsePicture.
 */
#include "game/EffectChange3One.h"

#include "platform/Random.h"
#include "game/PulseCycle.h"
#include "graphics/DrawParams.h"

#include <cmath>

const char* const kRingPictures[3] = {"textures/rings/ringyellow", "textures/rings/ringblue",
                                      "textures/rings/ringgreen"};
const char* const kWhiteRingPicture = "textures/effect/rings/ringwhite";

EffectChange3One::EffectChange3One(float x, float y, float duration, float scaleTarget, float startAlpha,
                                   bool whiteRing)
    : mPosX(x), mPosY(y), mAnchorX(x), mAnchorY(y), mStartAlpha(startAlpha), mScaleTarget(scaleTarget),
      mDuration(duration)
{
    if (whiteRing)
    {
        mPicture.SetImage(kWhiteRingPicture);
        mPicture.mParams.mBlend = mAdditive ? kBlendAdd : kBlendAlpha;
        mPicture.SetPosition(mAnchorX, mAnchorY, 1);
        // A fixed picture, either the white ring or one set through SetImage, keeps Start from
        // choosing a coloured ring.
        mFixedPicture = true;
    }
    Start();
}

EffectChange3One::EffectChange3One(int32_t x, int32_t y, int32_t dx, int32_t dy, float scaleTarget, float duration)
    : mPosX(float(x + dx)), mPosY(float(y + dy)), mStartAlpha(1.0f), mScaleTarget(scaleTarget), mDuration(duration)
{
    Start();
}

EffectChange3One::~EffectChange3One()
{
    mPicture.ReleaseTexture();
}

void EffectChange3One::SetImage(const std::string& name)
{
    mPicture.ReleaseTexture();
    mPicture.SetImage(name);
    mPicture.mParams.mBlend = mAdditive ? kBlendAdd : kBlendAlpha;
    mPicture.SetPosition(mAnchorX, mAnchorY, 1);
    mFixedPicture = true;
}

void EffectChange3One::Start()
{
    if (!mFixedPicture)
    {
        // Each colour is read once and kept: an endless ring changes colour
        // every cycle.
        const int pick = orv::Rand() % 3;
        // pick is 0, 1 or 2 and indexes kRingPictures. The first use of a colour loads it and
        // stores its handle. Later uses reuse the handle and set the image name to match.
        if (!mRingTextures[pick])
        {
            mPicture.SetImage(kRingPictures[pick]);
            mRingTextures[pick] = mPicture.GetTextureHandle();
        }
        else
        {
            mPicture.SetTextureHandle(mRingTextures[pick]);
            mPicture.mImageName = kRingPictures[pick];
        }
    }
    // The scale run lasts a random time between duration and duration + 0.1. Taking the absolute
    // value keeps that time positive even for a negative duration.
    const float length = std::fabs(orv::RandFloat(mDuration, mDuration + 0.1f));
    // The start scale lies between 0.35 and about 0.40. Rand() % 32767 gives 0 to 32766, which
    // divided by 32767 is just under 1, and that is scaled by 0.05.
    const float startScale = 0.35f + float(orv::Rand() % 32767) / 32767.0f * 0.050000012f;
    mScaleRun.Set(startScale, mScaleTarget, length, true);
    mAlphaRun.Set(mStartAlpha, 0.0f, std::fabs(mDuration), true);
}

void EffectChange3One::Draw(float parentAlpha)
{
    if (mFinished)
        return;
    // While mAdditive holds, additive blending is set again before each draw.
    if (mAdditive)
        mPicture.mParams.mBlend = kBlendAdd;
    DrawPulsePicture(*this, parentAlpha);
}

bool EffectChange3One::Update(float dt)
{
    if (mFinished)
        return true;
    mFinished = StepPulseCycles(*this, dt);
    return mFinished;
}
