/*
 * Handles share one pair of ints by copying or assigning both pointers. Each holder adds one to
 * the holder count, and the holder that takes it to zero frees both ints.
 */
#include "graphics/SharedCount.h"

TSharedCount TSharedCount::MakeNew()
{
    TSharedCount block;
    block.mCount = new int32_t(1);
    block.mHolders = new int32_t(1);
    return block;
}

// A copy adds a holder but leaves the strong count in mCount as it is.
TSharedCount::TSharedCount(const TSharedCount& other) : mCount(other.mCount), mHolders(other.mHolders)
{
    if (mHolders)
        ++*mHolders;
}

TSharedCount& TSharedCount::operator=(const TSharedCount& other)
{
    Assign(other);
    return *this;
}

TSharedCount::~TSharedCount()
{
    Release();
}

void TSharedCount::Release()
{
    if (mHolders && --*mHolders == 0)
    {
        delete mCount;
        delete mHolders;
    }
    mCount = nullptr;
    mHolders = nullptr;
}

void TSharedCount::Reset(int32_t* count)
{
    if (count == mCount)
        return;
    Release();
    if (count)
    {
        mCount = count;
        // The new holder count starts at 1, and the value behind count is left untouched.
        mHolders = new int32_t(1);
    }
}

void TSharedCount::Assign(const TSharedCount& other)
{
    if (mCount == other.mCount)
        return;
    int32_t* count = other.mCount;
    int32_t* holders = other.mHolders;
    if (holders)
        ++*holders;
    Release();
    mCount = count;
    mHolders = holders;
}
