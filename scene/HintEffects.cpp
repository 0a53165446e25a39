/*
 * Builds short-lived hint drawables. One makes rings of rolling sparks around a centre. One makes
 * a glint that waits a random time and then turns, grows and fades in and out once. One makes a
 * spark that rises and pulses, and its owner keeps scattering such sparks over a rectangle. The
 * spark effects hand their particles to an ObjectsManager, which advances them. The two maker
 * functions let an object create the rectangle effect and the glint without knowing their types.
 */
#include "scene/HintEffects.h"

#include "platform/Random.h"
#include "scene/RollingParticle.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

float RandomUnit()
{
    // Gives 0 up to just under 1 (32766/32767 at most) for a non-negative Rand result.
    return static_cast<float>(orv::Rand() % 32767) / 32767.0f;
}

} // namespace

EffectHint::EffectHint(int32_t x, int32_t y, TObject* target) : mTarget(target), mCentreX(x), mCentreY(y) {}

EffectHint::~EffectHint() = default;

bool EffectHint::Update(float dt)
{
    // Adds one ring of six sparks per update until mRingsLeft reaches 0, so the default 20 rings
    // take 20 updates to lay down.
    if (mRingsLeft > 0)
    {
        for (int i = 0; i < 6; ++i)
        {
            const float theta = static_cast<float>(i) * 72.0f * kPi / 180.0f;
            const auto r = static_cast<float>(mRingRadius);
            // The offset is the angle's point turned by 45 degrees and scaled by about 1.41: at
            // theta 0 and radius 50 the spark starts at centre plus (50, 50).
            const int32_t x = mCentreX + static_cast<int32_t>(r * (std::sin(theta) + std::cos(theta)));
            const int32_t y = mCentreY + static_cast<int32_t>(r * (std::cos(theta) - std::sin(theta)));
            mSparks.Add(0.0f, new RollingParticle(x, y, mCentreX, mCentreY, mRingRadius, theta));
        }
        --mRingsLeft;
    }
    mSparks.Update(dt);
    // Rings are added before this test, so the effect cannot finish while rings remain to be
    // added.
    mFinished = mSparks.mItems.empty();
    return mFinished;
}

void EffectHint::Draw(float)
{
    // The sparks draw themselves: the list's plain draw would draw nothing.
    for (const ObjectsManagerItem& item : mSparks.mItems)
        if (item.mStarted)
            static_cast<RollingParticle*>(item.mEffect)->DrawParticle();
}

EffectBlink::EffectBlink(float x, float y, float duration, const std::string& imageName, float longestDelay)
    : mDuration(duration)
{
    mImage.SetImage(imageName);
    mImage.SetPosition(x, y, 1);
    // A random wait below longestDelay staggers the glints. A wait of exactly 0 begins at once,
    // since Update only calls Begin when a positive wait runs out.
    mDelayLeft = RandomUnit() * longestDelay;
    if (mDelayLeft == 0.0f)
        Begin();
}

EffectBlink::~EffectBlink() = default;

void EffectBlink::Begin()
{
    // Picks a random start angle of up to 179 degrees, then turns half a circle over the duration.
    const float a = RandomUnit() * 179.0f * kPi / 180.0f;
    mTurn.Set(a, a + kPi, mDuration, true);
    mScalePulse.Init(0.0f, 1.0f, 0.0f, mDuration);
    mScalePulse.mStopAtMiddle = true;
    mAlphaPulse.Init(0.0f, 1.0f, 0.0f, mDuration);
    mAlphaPulse.mStopAtMiddle = true;
}

bool EffectBlink::Update(float dt)
{
    if (mDelayLeft > 0.0f)
    {
        mDelayLeft -= dt;
        if (mDelayLeft > 0.0f)
            return false;
        // The frame on which the wait runs out also advances the animators.
        Begin();
    }
    mTurn.Update(dt);
    mScalePulse.Update(dt);
    // The alpha pulse alone decides when the blink is done.
    return mAlphaPulse.Update(dt);
}

bool EffectBlink::IsFinished() const
{
    // A blink that is still waiting is not finished, so its owner does not drop it before it
    // shows.
    return mDelayLeft <= 0.0f && mAlphaPulse.mFinished;
}

void EffectBlink::Draw(float)
{
    mImage.mAlpha = mAlphaPulse.mValue.mCurrent;
    mImage.SetAngle(mTurn.mCurrent);
    mImage.SetScale(mScalePulse.mValue.mCurrent);
    mImage.Draw(1.0f);
}

TEffectRoomXoItemHint::TEffectRoomXoItemHint(int32_t x, int32_t y) : mStartX(x), mStartY(y)
{
    mImage.SetImage("textures/effect/particles");
    // Uses one 32 by 32 cell of the particle texture, whose top-left corner is at (32, 64).
    mImage.mParams.SetSourceRect(32.0f, 64.0f, 32.0f, 32.0f);
    mImage.SetPosition(static_cast<float>(x), static_cast<float>(y), 1);
    mScalePulse.Init(0.2f, 1.0f, 0.2f, 1.0f);
    mScalePulse.mStopAtMiddle = true;
    mAlphaPulse.Init(1.0f, 0.5f, 1.0f, 1.0f);
    mAlphaPulse.mStopAtMiddle = true;
    mRise.SetPoint(x, y);
    // Each spark waits a random time under 1 before it rises or pulses.
    mStartDelay = RandomUnit();
}

TEffectRoomXoItemHint::~TEffectRoomXoItemHint() = default;

bool TEffectRoomXoItemHint::Update(float dt)
{
    mElapsed += dt;
    if (mElapsed < mStartDelay)
        return false;
    // mLaunched keeps the rise from starting again once the mover has stopped.
    if (!mRise.mRunning && !mLaunched)
    {
        // Rises straight up by 50 to 99 points (to a smaller y) over 2.5.
        const int distance = orv::Rand() % 50 + 50;
        mRise.Move(static_cast<float>(mStartX), static_cast<float>(mStartY), static_cast<float>(mStartX),
                   static_cast<float>(mStartY - distance), 2.5f, 0.0f, 0, false);
        mLaunched = true;
    }
    mScalePulse.Update(dt);
    mRise.Update(dt);
    mFinished = mAlphaPulse.Update(dt);
    return mFinished;
}

void TEffectRoomXoItemHint::Draw(float)
{
    mImage.SetPosition(mRise.mX, mRise.mY, 1);
    mImage.mAlpha = mAlphaPulse.mValue.mCurrent;
    mImage.SetScale(mScalePulse.mValue.mCurrent);
    mImage.Draw(1.0f);
}

TEffectRoomXoHint::TEffectRoomXoHint(int32_t left, int32_t top, int32_t right, int32_t bottom)
    : mLeft(left), mTop(top), mRight(right), mBottom(bottom)
{
    const float area = static_cast<float>(right - left) * static_cast<float>(bottom - top) * 100.0f;
    // Allows 0.15 sparks per 100 square points: a 200 by 100 area gives 20000 * 100 / 10000 * 15 /
    // 100 = 30.
    mSparkLimit = static_cast<int32_t>(area / 10000.0f * 15.0f / 100.0f);
}

TEffectRoomXoHint::~TEffectRoomXoHint() = default;

bool TEffectRoomXoHint::Update(float dt)
{
    const int32_t width = mRight - mLeft;
    const int32_t height = mBottom - mTop;
    // A side of 0 or less has no point to pick (and no modulo to take).
    if (width > 0 && height > 0 && static_cast<int32_t>(mSparks.mItems.size()) < mSparkLimit)
        mSparks.Add(0.0f, new TEffectRoomXoItemHint(mLeft + orv::Rand() % width, mTop + orv::Rand() % height));
    mSparks.Update(dt);
    return false;
}

void TEffectRoomXoHint::Draw(float)
{
    mSparks.Draw();
}

DrawObject* MakeXoHintEffect(int left, int top, int right, int bottom, TObject*)
{
    return new TEffectRoomXoHint(left, top, right, bottom);
}

DrawObject* MakeGlintEffect(float x, float y, TObject*)
{
    return new EffectBlink(x, y, 2.0f, "textures/effect/single_particle", 5.0f);
}
