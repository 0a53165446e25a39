/*
 * Builds the catch effect out of trails. TEffectCatchGhostFull makes six TEffectCatchGhost trails
 * and drops each one once its Update answers true. Each trail walks its mover along an arc from
 * MakeCatchArc. While the walk runs, it drops one sparkle each update at the mover's truncated
 * position. It also ages its sparkles and erases those whose Update answers true. A trail is done
 * only when both its walk and its sparkle list have ended, so the sparkles outlive the walk.
 */
#include "kinds/EffectCatchGhost.h"

#include <cmath>

namespace {

constexpr int kSparkleFrames = 14;
constexpr int32_t kSparkleFrameSize = 10;
constexpr float kSparkleScale = 2.5f;
// A sparkle lives about 34 updates.
constexpr float kSparkleFade = 0.03f;

// The bend given to CreateArc is the chord length signed by direction: from (0,0) to (30,40) the
// distance is 50, so direction -1 bends by -50. The differences are taken in double so two
// far-apart int32_t ends cannot overflow.
std::unique_ptr<TTrajectory> MakeCatchArc(int direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    const double dx = double(x1) - double(x0);
    const double dy = double(y1) - double(y0);
    const float distance = float(std::sqrt(dx * dx + dy * dy));
    return TTrajectoryLibrary::CreateArc(x0, y0, x1, y1, float(direction) * distance);
}

} // namespace

TEffectCatchGhost::TEffectCatchGhost(int direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    : mTrajectory(MakeCatchArc(direction, x0, y0, x1, y1)),
      // At the path's own length per second the walk takes one second.
      mMover(mTrajectory->mLength, mTrajectory.get()), mWalkEnded(x0 == x1 && y0 == y1)
{
}

TEffectCatchGhost::~TEffectCatchGhost() = default;

void TEffectCatchGhost::AddSparkle(float x, float y)
{
    auto sparkle = std::make_unique<Particle>(x, y, 0.0f, kCatchSparklePicture, 0, 0, kSparkleFrameSize,
                                              kSparkleFrameSize);
    sparkle->mSpriteFrameCount = kSparkleFrames;
    sparkle->mFrameStep = 1;
    sparkle->mSpriteScale = kSparkleScale;
    sparkle->mAdditive = true;
    sparkle->mSpriteCentred = true;
    sparkle->mLife = 1.0f;
    sparkle->mFadeStep = kSparkleFade;
    mSparkles.push_back(std::move(sparkle));
}

bool TEffectCatchGhost::Update(float dt)
{
    // An arc of no length starts out ended, so with no sparkles its first update answers true
    // without moving.
    if (mWalkEnded && mSparkles.empty())
        return true;
    if (!mWalkEnded)
    {
        mMover.Update(dt);
        mWalkEnded = mMover.IsPathFinished();
    }
    // i only advances when nothing was erased, because erase shifts the next sparkle into slot i.
    for (size_t i = 0; i < mSparkles.size();)
    {
        if (mSparkles[i]->Update(dt))
            mSparkles.erase(mSparkles.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    if (!mWalkEnded)
        AddSparkle(std::trunc(mMover.mX), std::trunc(mMover.mY));
    return mWalkEnded && mSparkles.empty();
}

void TEffectCatchGhost::DrawSparkles()
{
    for (const auto& sparkle : mSparkles)
        sparkle->Draw(1.0f);
}

TEffectCatchGhostFull::TEffectCatchGhostFull(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // Direction +1 and -1 each pair with offsets 10, 30 and 50, and both ends of a trail move down
    // by the same offset.
    for (int direction : {1, -1})
        for (int32_t offset : {10, 30, 50})
            mTrails.push_back(std::make_unique<TEffectCatchGhost>(direction, x0, y0 + offset, x1, y1 + offset));
}

TEffectCatchGhostFull::~TEffectCatchGhostFull() = default;

bool TEffectCatchGhostFull::Update(float dt)
{
    for (size_t i = 0; i < mTrails.size();)
    {
        if (mTrails[i]->Update(dt))
            mTrails.erase(mTrails.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    // mFinished is only ever set here, never cleared, so later updates keep answering true.
    if (mTrails.empty())
        mFinished = true;
    return mFinished;
}

void TEffectCatchGhostFull::DrawSparkles()
{
    for (const auto& trail : mTrails)
        trail->DrawSparkles();
}
