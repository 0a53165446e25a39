#pragma once
// The counter block shared by every handle to one object: the number of
// strong references, and the number of blocks (strong handles and weak cache
// entries) that point at it. Both ints are freed when the last holder goes.
#include <cstdint>

class TSharedCount
{
public:
    TSharedCount() = default;
    // A fresh block: count 1, one holder.
    static TSharedCount MakeNew();
    TSharedCount(const TSharedCount& other);
    TSharedCount& operator=(const TSharedCount& other);
    ~TSharedCount();

    // Gives up this holder's share of the block (freed when it was the last).
    void Release();
    // Nothing when count is already this block's count; otherwise releases
    // the block and takes count with a new holder count of 1 (none when null).
    void Reset(int32_t* count);
    // Nothing when both share the count; otherwise releases the own block and
    // joins the other's.
    void Assign(const TSharedCount& other);

    int32_t Count() const { return mCount ? *mCount : 0; }
    int32_t Holders() const { return mHolders ? *mHolders : 0; }

    int32_t* mCount = nullptr;
    int32_t* mHolders = nullptr;
};
