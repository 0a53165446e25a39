// The collection registry: whole, case-sensitive names, the earlier
// collection winning, the found flag of any item, and lookups through the
// global registry answering null while none is installed.
#include "rooms/Collections.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace {

// Builds a collection that owns one item per given name, in the given order, so tests can reach
// items by position; the caller's registry takes ownership when the pointer is pushed.
std::unique_ptr<TCollection> MakeTestCollection(const std::string& name, std::initializer_list<const char*> items)
{
    auto collection = std::make_unique<TCollection>();
    collection->mName = name;
    for (const char* itemName : items)
    {
        auto item = std::make_unique<TCollectionItem>();
        item->mName = itemName;
        collection->mItems.push_back(std::move(item));
    }
    return collection;
}

class CollectionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both collections hold "shared"; "shells" is pushed first, so a lookup of "shared" must
        // answer Item(0, 1), the earlier collection's item.
        mRegistry.mCollections.push_back(MakeTestCollection("shells", {"conch", "shared", "starfish"}));
        mRegistry.mCollections.push_back(MakeTestCollection("coins", {"shared", "ducat"}));
    }
    // Clears the global after every test, because GlobalLookups points it at mRegistry, which dies
    // with the fixture.
    void TearDown() override { gCollectionRegistry = nullptr; }

    // Indexes by collection, then item: Item(0, 2) is "starfish" and Item(1, 1) is "ducat".
    TCollectionItem* Item(size_t collection, size_t item) const
    {
        return mRegistry.mCollections[collection]->mItems[item].get();
    }

    TCollectionRegistry mRegistry;
};

TEST_F(CollectionsTest, ItemsAndCollectionsMatchWholeNames)
{
    struct Case
    {
        TCollectionItem* expected;
        const char* name;
    };
    // Each case pairs a name with the item FindItem must answer; the null cases cover a prefix, a
    // different case, an extra suffix and the empty name.
    const Case items[] = {
        {Item(0, 1), "shared"},  // the earlier collection's
        {Item(1, 1), "ducat"},   {Item(0, 2), "starfish"}, {nullptr, "star"}, // a prefix is no match
        {nullptr, "Ducat"},      {nullptr, "ducats"},      {nullptr, ""},
    };
    for (const Case& c : items)
        EXPECT_EQ(c.expected, mRegistry.FindItem(c.name)) << c.name;

    EXPECT_EQ(mRegistry.mCollections[1].get(), mRegistry.FindCollection("coins"));
    EXPECT_EQ(nullptr, mRegistry.FindCollection("coin"));
    EXPECT_EQ(nullptr, mRegistry.FindCollection("Coins"));
    // A registry with no collections answers null for any name.
    EXPECT_EQ(nullptr, TCollectionRegistry().FindItem("shared"));
}

TEST_F(CollectionsTest, AnyFoundItemCounts)
{
    TCollection& shells = *mRegistry.mCollections[0];
    EXPECT_FALSE(shells.HasFoundItem());
    // Only the last of the three shells is marked, so HasFoundItem has to look past the two
    // unfound ones.
    Item(0, 2)->mFound = true;
    EXPECT_TRUE(shells.HasFoundItem()) << "only the last item found";
    EXPECT_FALSE(mRegistry.mCollections[1]->HasFoundItem());
    EXPECT_FALSE(TCollection().HasFoundItem()) << "no items";
}

TEST_F(CollectionsTest, GlobalLookupsAnswerNullWithoutARegistry)
{
    // Holds only if earlier tests' TearDown left no registry installed.
    ASSERT_EQ(nullptr, gCollectionRegistry);
    EXPECT_EQ(nullptr, FindCollectionItem("conch"));
    EXPECT_EQ(nullptr, FindCollection("shells"));
    gCollectionRegistry = &mRegistry;
    EXPECT_EQ(Item(0, 0), FindCollectionItem("conch"));
    EXPECT_EQ(mRegistry.mCollections[0].get(), FindCollection("shells"));
    // Uninstalling again must bring back null answers.
    gCollectionRegistry = nullptr;
    EXPECT_EQ(nullptr, FindCollectionItem("conch"));
}

} // namespace
