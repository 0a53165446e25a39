#include "common/SharedPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Counted
{
    static inline int sLive = 0;
    Counted() { ++sLive; }
    virtual ~Counted() { --sLive; }
};

// A pointee whose destructor releases another shared object, as a play list
// releases its sounds.
struct Holder
{
    SharedPtr<Counted> mInner;
};

using P = SharedPtr<Counted>;

TEST(SharedPtr, TwoCopiesDeleteWithTheLast)
{
    Counted* raw = new Counted();
    {
        P a(raw);
        EXPECT_EQ(P::CountOf(raw), 1u) << "a fresh object starts at count 1";
        {
            P b = a;
            EXPECT_EQ(P::CountOf(raw), 2u);
        }
        EXPECT_EQ(P::CountOf(raw), 1u);
        EXPECT_EQ(Counted::sLive, 1);
    }
    EXPECT_EQ(Counted::sLive, 0);
    EXPECT_EQ(P::mAllPtrs().count(raw), 0u) << "the entry goes with the object";
}

TEST(SharedPtr, HandlesMadeSeparatelyFromOneRawPointerShareOneCount)
{
    // The count lives with the address, not with the first handle, so a
    // second handle made from the same raw pointer joins it.
    Counted* raw = new Counted();
    {
        P a(raw);
        {
            P b(raw);
            P c;
            c = raw;
            EXPECT_EQ(P::CountOf(raw), 3u);
        }
        EXPECT_EQ(P::CountOf(raw), 1u);
        EXPECT_EQ(Counted::sLive, 1) << "alive while a handle remains";
    }
    EXPECT_EQ(Counted::sLive, 0);
    EXPECT_EQ(P::mAllPtrs().count(raw), 0u);
}

TEST(SharedPtr, NullTouchesNoRegistry)
{
    const size_t before = P::mAllPtrs().size();
    {
        P a(static_cast<Counted*>(nullptr));
        P b = a;
        P c;
        c = b;
        EXPECT_FALSE(c);
        EXPECT_TRUE(c == nullptr);
    }
    EXPECT_EQ(P::mAllPtrs().size(), before);
}

TEST(SharedPtr, SelfAssignmentKeepsTheCount)
{
    P a(new Counted());
    Counted* raw = a.Get();
    P& same = a;
    a = same;
    EXPECT_EQ(P::CountOf(raw), 1u);
    a = raw; // the same address as a raw pointer
    EXPECT_EQ(P::CountOf(raw), 1u);
    EXPECT_EQ(Counted::sLive, 1);
    a = nullptr;
    EXPECT_EQ(Counted::sLive, 0);
}

TEST(SharedPtr, AssignmentReleasesTheOldObject)
{
    P a(new Counted());
    P b(new Counted());
    EXPECT_EQ(Counted::sLive, 2);
    a = b;
    EXPECT_EQ(Counted::sLive, 1);
    EXPECT_EQ(P::CountOf(b.Get()), 2u);
}

TEST(SharedPtr, AddressReusedAfterTheLastReleaseStartsAtOne)
{
    Counted* first = new Counted();
    {
        P a(first);
        P b(a);
    }
    // Whatever address the allocator hands out next, its count starts at 1.
    Counted* second = new Counted();
    P c(second);
    EXPECT_EQ(P::CountOf(second), 1u);
}

TEST(SharedPtr, DestructorReleasingOthersSeesAConsistentRegistry)
{
    {
        SharedPtr<Holder> outer(new Holder());
        outer->mInner = new Counted();
        P extra = outer->mInner;
        EXPECT_EQ(P::CountOf(extra.Get()), 2u);
    }
    EXPECT_EQ(Counted::sLive, 0);
    EXPECT_TRUE(SharedPtr<Holder>::mAllPtrs().empty());
}

// A chain in one registry: each node's destructor releases the next node of
// the same type and looks for its own entry.
struct Node
{
    static inline std::vector<size_t> sEntriesSeen;
    ~Node() { sEntriesSeen.push_back(SharedPtr<Node>::mAllPtrs().count(this)); }
    SharedPtr<Node> mNext;
};

TEST(SharedPtr, TheEntryIsErasedBeforeTheObjectIsDeleted)
{
    Node::sEntriesSeen.clear();
    {
        SharedPtr<Node> head(new Node());
        head->mNext = new Node();
        head->mNext->mNext = new Node();
        EXPECT_EQ(SharedPtr<Node>::mAllPtrs().size(), 3u);
    }
    EXPECT_EQ(Node::sEntriesSeen, (std::vector<size_t>{0, 0, 0}));
    EXPECT_TRUE(SharedPtr<Node>::mAllPtrs().empty());
}

TEST(SharedPtrDeathTest, ReleasingAnUnknownAddressStops)
{
    auto object = std::make_unique<Counted>();
    EXPECT_DEATH(P::Release(object.get()), "it != mAllPtrs.end\\(\\)");
    EXPECT_DEATH(
        {
            P::mAllPtrs()[object.get()] = 0;
            P::Release(object.get());
        },
        "it->second > 0");
}

} // namespace
