/*
 * The constructor gives each target a runner, made of an arc path and a mover on it. Each Update
 * moves the runners and, while any is still travelling, drops one spark per runner at its mover's
 * position. It reports each arrival once, then ages the sparks. All sparks are owned by
 * mSparkStore. mSparks and mFreeSparks only hold pointers into it, so a spark is reused rather
 * than freed.
 */
#include "game/EffectRemover.h"

#include "graphics/Trajectory.h"
#include "platform/Random.h"

#include <cmath>

namespace {
// Spark colours by runner index; further runners repeat the list.
constexpr uint32_t kRemoverSparkColours[5] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFF00FFu, 0xFF00FFFFu};
constexpr int32_t kRemoverSparkFrames = 19;
constexpr int32_t kRemoverSparkSize = 20;
} // namespace

EffectRemover::EffectRemover(int32_t startX, int32_t startY, const std::vector<TIntPoint>& targets,
                             EffectRemoverListener* listener, MosaicLayout_t* context)
    : mContext(context), mListener(listener), mArrived(targets.size(), false), mTargets(targets)
{
    for (size_t i = 0; i < mTargets.size(); ++i)
    {
        const TIntPoint& t = mTargets[i];
        const float dx = float(t.x - startX);
        const float dy = float(t.y - startY);
        // The distance sets the bulge. For a target 600 px away, runner 0 bends by +100 and runner
        // 1 by -100.
        const float distance = std::sqrt(dx * dx + dy * dy);
        auto runner = std::make_unique<Runner>();
        runner->mPath = TTrajectoryLibrary::CreateArc(startX, startY, t.x, t.y, Bulge(i, distance));
        // A null path is handled like a path of length zero.
        const float length = runner->mPath ? runner->mPath->mLength : 0.0f;
        runner->mZeroLength = !(length > 0.0f);
        // Speed in proportion to length makes near and far runners take the same time.
        runner->mMover.mSpeed = kSpeedFactor * length;
        runner->mMover.SetTrajectory(runner->mPath.get());
        runner->mMover.Reset();
        // A zero-length runner is put on its target and never updated. It counts as arrived at
        // once and is reported on the first Update.
        if (runner->mZeroLength)
        {
            runner->mMover.mX = float(t.x);
            runner->mMover.mY = float(t.y);
        }
        mRunners.push_back(std::move(runner));
    }
    // About half a second of sparks per runner at 60 updates a second.
    mSparks.reserve(mRunners.size() * 40 + 8);
}

EffectRemover::~EffectRemover() = default;

void EffectRemover::Spawn(float x, float y, size_t runnerIndex)
{
    Particle* spark = nullptr;
    if (!mFreeSparks.empty())
    {
        spark = mFreeSparks.back();
        mFreeSparks.pop_back();
    }
    else
    {
        // The store grows only when no finished spark is free to reuse. Each new spark is then
        // reset below like a reused one.
        mSparkStore.push_back(std::make_unique<Particle>(0.0f, 0.0f, 0.0f, kSparkPicture, 0, 0, kRemoverSparkSize,
                                                         kRemoverSparkSize));
        spark = mSparkStore.back().get();
        // The free list can never hold more than the store, so returning sparks to it later never
        // reallocates.
        mFreeSparks.reserve(mSparkStore.size());
    }
    // The position is cut to whole pixels, and the origin starts at the same point.
    spark->mPosX = spark->mOriginX = float(int32_t(x));
    spark->mPosY = spark->mOriginY = float(int32_t(y));
    spark->mVelocityX = 0.0f;
    // Rand() % 100 gives 0..99, so the downward drift is 0 to 0.0198.
    spark->mVelocityY = float(orv::Rand() % 100) / 5000.0f;
    spark->mSpriteCentred = true;
    spark->mAdditive = true;
    spark->mSpriteFrame = 0;
    spark->mSpriteFrameCount = kRemoverSparkFrames;
    spark->mFrameStep = 2;
    spark->mTicks = 0;
    spark->mFadeStep = 0.03f;
    // About half the sparks are white. The others take their runner's colour, so runner 6 shares
    // runner 1's colour.
    const uint32_t colour = orv::Rand() % 2 == 0 ? 0xFFFFFFFFu : kRemoverSparkColours[runnerIndex % 5];
    spark->mColour = TColorARGB(colour);
    // Both colour choices have alpha byte 0xFF, so life starts at 255 / 255 = 1.
    spark->mLife = float(colour >> 24) / 255.0f;
    mSparks.push_back(spark);
}

void EffectRemover::Draw(float)
{
    for (Particle* spark : mSparks)
        spark->Draw(1.0f);
}

bool EffectRemover::Update(float dt)
{
    if (mFinished)
        return true;
    for (auto& runner : mRunners)
        if (!runner->mZeroLength)
            runner->mMover.Update(dt);
    // Once all runners have arrived, no new sparks appear and the existing ones fade out.
    if (!mAllArrived)
    {
        for (size_t i = 0; i < mRunners.size(); ++i)
            Spawn(mRunners[i]->mMover.mX, mRunners[i]->mMover.mY, i);
        bool all = true;
        for (size_t i = 0; i < mRunners.size(); ++i)
        {
            // mArrived makes each runner's hit reach the listener only once.
            if (mRunners[i]->Arrived() && !mArrived[i])
            {
                mArrived[i] = true;
                if (mListener)
                    mListener->OnRemoverHit(this, int(i), mContext);
            }
            all = all && mArrived[i];
        }
        mAllArrived = all;
    }
    // In-place compaction keeps the live sparks in creation order.
    size_t kept = 0;
    for (Particle* spark : mSparks)
    {
        spark->Update(dt);
        if (spark->IsFinished())
            mFreeSparks.push_back(spark);
        else
            mSparks[kept++] = spark;
    }
    mSparks.resize(kept);
    // The finish needs every arrival and an empty spark list. The early return above keeps
    // OnRemoverFinished to a single call.
    mFinished = mAllArrived && mSparks.empty();
    if (mFinished && mListener)
        mListener->OnRemoverFinished(this, mContext);
    return mFinished;
}
