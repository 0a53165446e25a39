// TCountedRef and TSharedCount: strong counts, holders, weak
// entries turned back into handles, deletion through the virtual destructor.
#include "graphics/CountedRef.h"

#include <gtest/gtest.h>

namespace {

// Each Probe raises a caller-owned int when it is destroyed, so a test can count deletions; the
// destructor is virtual, so deleting through a Probe pointer also runs a derived destructor.
struct Probe
{
    explicit Probe(int* deaths) : mDeaths(deaths) {}
    virtual ~Probe() { ++*mDeaths; }
    int* mDeaths;
};

struct DerivedProbe : Probe
{
    using Probe::Probe;
    // This adds a second increment, so a DerivedProbe deleted through a TCountedRef<Probe> raises
    // the counter to 2, not 1.
    ~DerivedProbe() override { ++*mDeaths; }
};

TEST(CountedRefTest, EmptyHandleHasNullPointers)
{
    // A default handle has no object and no count block: all three pointers stay null.
    TCountedRef<Probe> ref;
    EXPECT_EQ(ref.mObject, nullptr);
    EXPECT_EQ(ref.mCount.mCount, nullptr);
    EXPECT_EQ(ref.mCount.mHolders, nullptr);
    // Building from nullptr also creates no block, so mCount stays null as well.
    TCountedRef<Probe> fromNull(nullptr);
    EXPECT_TRUE(fromNull.IsEmpty());
    EXPECT_EQ(fromNull.mCount.mCount, nullptr);
}

TEST(CountedRefTest, CopiesShareOneBlockAndTheLastDeletesThroughTheVirtualDestructor)
{
    int deaths = 0;
    {
        // A new handle starts with strong count 1 and one holder of the block.
        TCountedRef<Probe> a(new DerivedProbe(&deaths));
        EXPECT_EQ(a.mCount.Count(), 1);
        EXPECT_EQ(a.mCount.Holders(), 1);
        {
            // A copy shares the block pointer and raises both counts, the strong count and the
            // holder count, to 2.
            TCountedRef<Probe> b(a);
            EXPECT_EQ(a.Get(), b.Get());
            EXPECT_EQ(a.mCount.mCount, b.mCount.mCount);
            EXPECT_EQ(a.mCount.Count(), 2);
            EXPECT_EQ(a.mCount.Holders(), 2);
        }
        // Ending b's scope brings both counts back to 1 and deletes nothing.
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(a.mCount.Count(), 1);
        EXPECT_EQ(a.mCount.Holders(), 1);
    }
    EXPECT_EQ(deaths, 2); // both destructors ran
}

TEST(CountedRefTest, WeakEntryKeepsTheBlockButNotTheObject)
{
    int deaths = 0;
    // The raw pointer is kept so FromWeak can be handed the object again after every strong handle
    // is gone.
    Probe* raw = new Probe(&deaths);
    TSharedCount weak;
    {
        TCountedRef<Probe> strong(raw);
        // Copying the block adds a holder but no strong count, giving count 1 and holders 2.
        weak = strong.Block();
        EXPECT_EQ(weak.Count(), 1);
        EXPECT_EQ(weak.Holders(), 2);
        // FromWeak on a live block (count 1) makes a strong handle, raising the count to 2 and the
        // holders to 3.
        TCountedRef<Probe> again = TCountedRef<Probe>::FromWeak(raw, weak);
        EXPECT_EQ(again.Get(), raw);
        EXPECT_EQ(weak.Count(), 2);
        EXPECT_EQ(weak.Holders(), 3);
    }
    EXPECT_EQ(deaths, 1);
    // A dead object: the block survives with count 0 and gives no handle.
    ASSERT_NE(weak.mCount, nullptr);
    EXPECT_EQ(weak.Count(), 0);
    EXPECT_EQ(weak.Holders(), 1);
    EXPECT_TRUE(TCountedRef<Probe>::FromWeak(raw, weak).IsEmpty());
    // Releasing the last holder leaves the entry with a null block pointer.
    weak.Release();
    EXPECT_EQ(weak.mCount, nullptr);
}

TEST(CountedRefTest, AssignResetAndSelfAssignment)
{
    int deaths = 0;
    TCountedRef<Probe> a(new Probe(&deaths));
    TCountedRef<Probe> b(new Probe(&deaths));
    TCountedRef<Probe> a2(a);
    // After this, the count stays at 2: assigning a handle to the object it already holds changes
    // nothing.
    a2 = a; // same object: nothing changes
    EXPECT_EQ(a.mCount.Count(), 2);
    // Rebinding a2 moves one strong count from a's block to b's, so a goes from 2 to 1 and b from
    // 1 to 2.
    a2 = b;
    EXPECT_EQ(a.mCount.Count(), 1);
    EXPECT_EQ(b.mCount.Count(), 2);
    EXPECT_EQ(deaths, 0);
    a = b; // a's object loses its last handle
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(b.mCount.Count(), 3);
    // Resetting a and a2 leaves b as the only handle, so b's block is back to count 1 and holder
    // 1.
    a.Reset();
    a2.Reset();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(b.mCount.Count(), 1);
    EXPECT_EQ(b.mCount.Holders(), 1);
    // The last handle goes, so the second object is deleted and deaths reaches 2.
    b.Reset();
    EXPECT_EQ(deaths, 2);
}

TEST(SharedCountTest, ResetAndAssign)
{
    // MakeNew gives a fresh block with one holder; its address is kept so later sharing can be
    // checked.
    TSharedCount a = TSharedCount::MakeNew();
    int32_t* own = a.mCount;
    // Resetting to the block already held keeps the holder count at 1, with no release and re-add.
    a.Reset(own); // its own count: nothing
    EXPECT_EQ(a.Holders(), 1);
    TSharedCount b;
    b.Assign(a);
    EXPECT_EQ(b.mCount, own);
    EXPECT_EQ(a.Holders(), 2);
    b.Assign(a); // same block: nothing
    EXPECT_EQ(a.Holders(), 2);
    // Reset(nullptr) drops b's hold, so a's block falls back to one holder.
    b.Reset(nullptr);
    EXPECT_EQ(b.mCount, nullptr);
    EXPECT_EQ(a.Holders(), 1);
}

} // namespace
