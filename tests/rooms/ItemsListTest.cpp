// Find lists read with a test item factory: the panel size, the reserve
// topping the panel up, each find reported once, the entries' objects, and
// the all-entries list holding only live items (texture calls and the
// destructor once touched deleted reserve items and the previous read's).
#include "rooms/ItemsList.h"

#include "RoomTestSupport.h"

#include "app/BaseUserInfo.h"
#include "app/GameMessage.h"
#include "scene/Object.h"
#include "scene/ReactionLists.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// What the test items did, shared by every item of one test.
struct ListItemRecord
{
    // Raised in each item's constructor and lowered in its destructor, so it shows how many items
    // are still alive after a read, a replacement or a destruction.
    int alive = 0;
    // Names in call order, for LoadTextures, for ReleaseTextures and, in types, for every
    // CreateItem request, refused ones included.
    std::vector<std::string> loaded;
    std::vector<std::string> released;
    std::vector<std::string> types;
};

class ListTestItem : public TListItem
{
public:
    explicit ListTestItem(ListItemRecord& record) : mRecord(record) { ++mRecord.alive; }
    ~ListTestItem() override { --mRecord.alive; }

    // The name gets the folder put in front, so folder='f/' and name='p0' give "f/p0"; when an
    // attribute is absent, reserve is false, findable true and need 0, and objects is a comma list
    // that is turned into objects later.
    void Load(const TXmlElement* element, const std::string& folder) override
    {
        mName = folder + XmlGetString(element, "name", "");
        mReserve = XmlGetBool(element, "reserve", false);
        mToolRecord.mName = XmlGetString(element, "tool", "");
        mNeededCount = XmlGetInt(element, "need", 0);
        mFindable = XmlGetBool(element, "findable", true);
        XmlGetStringList(element, "objects", ',', mObjectNames);
    }
    bool Update(float dt) override
    {
        (void)dt;
        // Found is whatever the test set in mFoundNow; the time step is not used.
        return mFoundNow;
    }
    void LoadTextures() override { mRecord.loaded.push_back(mName); }
    void ReleaseTextures() override { mRecord.released.push_back(mName); }
    // Empties mObjects before refilling it so a second resolve adds no duplicates; names the room
    // does not know, such as "missing", are skipped.
    void ResolveObjects(TItemObjectFinder& room) override
    {
        mObjects.clear();
        for (const std::string& name : mObjectNames)
            if (TObject* object = room.FindObject(name))
                mObjects.push_back(object);
    }

    ListItemRecord& mRecord;
    std::string mName;
    std::vector<std::string> mObjectNames;
    bool mFoundNow = false;
};

class ListTestItemFactory : public TListItemFactory
{
public:
    explicit ListTestItemFactory(ListItemRecord& record) : mRecord(record) {}
    std::unique_ptr<TListItem> CreateItem(const std::string& type) override
    {
        mRecord.types.push_back(type);
        // Refusing the "unknown" type tests that the list drops items it cannot create; every
        // other type makes an item sharing this record.
        if (type == "unknown")
            return nullptr;
        return std::make_unique<ListTestItem>(mRecord);
    }
    ListItemRecord& mRecord;
};

class ListFoundCounter : public TItemsListListener
{
public:
    // Keeps each reported tool name, so a test can see whether an item was reported twice.
    void OnItemFound(const TToolRecord& record) override { mFound.push_back(record.mName); }
    std::vector<std::string> mFound;
};

class ListTestRoomObjects : public TItemObjectFinder
{
public:
    TObject* FindObject(const std::string& name) override
    {
        auto it = mObjects.find(name);
        return it == mObjects.end() ? nullptr : it->second.get();
    }
    // Adds or replaces the named object with the given click limit; the map keeps ownership and
    // the returned pointer is for checks.
    TObject* Add(const std::string& name, int32_t maxClicks)
    {
        auto object = std::make_unique<TObject>();
        object->mMaxClicks = maxClicks;
        return (mObjects[name] = std::move(object)).get();
    }
    std::map<std::string, std::unique_ptr<TObject>> mObjects;
};

class ItemsListTest : public ::testing::Test
{
protected:
    // Installs the test factory and clears pending messages and given tool records, so counts
    // start from zero; TearDown also clears the message handler that some tests install.
    void SetUp() override
    {
        SetListItemFactory(&mFactory);
        ClearPendingGameMessages();
        GivenToolRecords().clear();
    }
    void TearDown() override
    {
        SetListItemFactory(nullptr);
        ClearPendingGameMessages();
        gGameMessageHandler = nullptr;
        GivenToolRecords().clear();
    }

    // Reads a list element from its text into the list.
    void Read(ItemsList& list, const std::string& xml)
    {
        // Kept in the fixture, not in a local, so the parsed document lives until the next Read; a
        // failed ASSERT returns only from this helper.
        mDocument = std::make_unique<TXmlDocument>();
        ASSERT_EQ(mDocument->Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
        list.ReadDescription(mDocument->RootElement());
    }

    // The cast holds only because the test factory makes every item; two overloads serve the
    // owning GetEntries list and the raw-pointer GetAllEntries list.
    static std::vector<std::string> Names(const std::vector<std::unique_ptr<TListItem>>& items)
    {
        std::vector<std::string> names;
        for (const auto& item : items)
            names.push_back(static_cast<ListTestItem*>(item.get())->mName);
        return names;
    }
    static std::vector<std::string> Names(const std::vector<TListItem*>& items)
    {
        std::vector<std::string> names;
        for (TListItem* item : items)
            names.push_back(static_cast<ListTestItem*>(item)->mName);
        return names;
    }

    ListItemRecord mRecord;
    ListTestItemFactory mFactory{mRecord};
    std::unique_ptr<TXmlDocument> mDocument;
};

// 8 plain items p0..p7 and 6 reserve items r0..r5, read interleaved.
std::string EightPlainSixReserve(const std::string& attributes)
{
    // Names starting with 'r' get reserve='1', so the reading order interleaves plain and reserve
    // items.
    std::string xml = "<list " + attributes + ">";
    for (const char* name : {"p0", "r0", "p1", "p2", "r1", "p3", "p4", "r2", "p5", "p6", "r3", "p7", "r4", "r5"})
        xml += std::string("<item name='") + name + (name[0] == 'r' ? "' reserve='1'/>" : "'/>");
    return xml + "</list>";
}

TEST_F(ItemsListTest, PanelGridDecidesTheCountUnlessBothAreZero)
{
    struct Case
    {
        int32_t count;
        const char* attributes;
    };
    // A grid with both rows and cols set decides the count over any count attribute (2 x 5 gives
    // 10, even with count 7); only when both are 0 does count apply; no attributes gives the
    // default 3 x 4, which is 12; 65536 x 65536 is 2^32, which does not fit an int32, so it must
    // come out as INT32_MAX, and with a negative factor as INT32_MIN.
    const Case cases[] = {
        {10, "rows='2' cols='5'"},
        {10, "rows='2' cols='5' count='7'"},
        {12, "rows='0' cols='0'"},
        {7, "rows='0' cols='0' count='7'"},
        {12, ""},
        {12, "count='20'"},
        {0, "rows='2' cols='0' count='9'"},
        // A grid past the end of int is held at its ends.
        {INT32_MAX, "rows='65536' cols='65536'"},
        {INT32_MIN, "rows='-65536' cols='65536'"},
    };
    for (const Case& c : cases)
    {
        ItemsList list;
        Read(list, std::string("<list ") + c.attributes + "/>");
        EXPECT_EQ(c.count, list.mCount) << c.attributes;
    }
}

TEST_F(ItemsListTest, ReserveTopsThePanelUpAndTheRestIsDeleted)
{
    ItemsList list;
    // A panel of 12 takes all 8 plain items and then the first 4 reserve ones, r0 to r3; r4 and r5
    // are deleted, leaving 12 alive.
    Read(list, EightPlainSixReserve("count='12' rows='0' cols='0' folder='f/'"));
    EXPECT_EQ(Names(list.GetEntries()), (std::vector<std::string>{"f/p0", "f/p1", "f/p2", "f/p3", "f/p4", "f/p5",
                                                                    "f/p6", "f/p7", "f/r0", "f/r1", "f/r2", "f/r3"}));
    EXPECT_EQ(12, mRecord.alive);
    // Every entry still alive, in reading order; the two spare reserve items are gone.
    EXPECT_EQ(Names(list.GetAllEntries()), (std::vector<std::string>{"f/p0", "f/r0", "f/p1", "f/p2", "f/r1", "f/p3",
                                                                       "f/p4", "f/r2", "f/p5", "f/p6", "f/r3", "f/p7"}));
}

TEST_F(ItemsListTest, AllEntriesAreTheLiveItemsAcrossReadsAndDestruction)
{
    {
        ItemsList list;
        Read(list, EightPlainSixReserve("count='12' rows='0' cols='0'"));
        // Loading and unloading reach every one of the 12 live items exactly once.
        list.LoadTextures();
        list.UnloadTextures();
        EXPECT_EQ(12u, mRecord.loaded.size());
        EXPECT_EQ(12u, mRecord.released.size());

        // A second read replaces every item of the first.
        Read(list, "<list rows='1' cols='2'><item name='a'/><item name='b'/><item name='c' reserve='1'/></list>");
        // The 1 x 2 panel takes a and b, so reserve c is not kept, and all 12 items of the first
        // read are deleted.
        EXPECT_EQ(2, mRecord.alive);
        EXPECT_EQ(Names(list.GetAllEntries()), (std::vector<std::string>{"a", "b"}));
        mRecord.loaded.clear();
        mRecord.released.clear();
        list.LoadTextures();
        // Textures are loaded only for the current items, never for ones deleted earlier.
        EXPECT_EQ(mRecord.loaded, (std::vector<std::string>{"a", "b"}));
    }
    // The destructor released the textures of the live items only, then deleted them.
    EXPECT_EQ(mRecord.released, (std::vector<std::string>{"a", "b"}));
    // Checked after the scope ends: only a and b were released, and nothing is left alive.
    EXPECT_EQ(0, mRecord.alive);

    ItemsList emptied;
    Read(emptied, "<list><item name='x'/></list>");
    // Clears both the panel entries and the all-entries list and deletes their items.
    emptied.DeleteEntries();
    EXPECT_TRUE(emptied.GetEntries().empty());
    EXPECT_TRUE(emptied.GetAllEntries().empty());
    EXPECT_EQ(0, mRecord.alive);
}

TEST_F(ItemsListTest, ItemsNeedAFactoryAndAKnownType)
{
    // With no factory, no item is made and none is asked for, and a list with no entries counts as
    // complete.
    SetListItemFactory(nullptr);
    ItemsList none;
    Read(none, "<list><item name='a'/></list>");
    EXPECT_TRUE(none.GetEntries().empty());
    EXPECT_TRUE(mRecord.types.empty());
    EXPECT_TRUE(none.IsComplete());

    SetListItemFactory(&mFactory);
    ItemsList unknown;
    // The list's type is passed to CreateItem once per item; both requests are refused, so the
    // list stays empty.
    Read(unknown, "<list type='unknown'><item name='a'/><item name='b'/></list>");
    EXPECT_TRUE(unknown.GetEntries().empty());
    EXPECT_EQ(mRecord.types, (std::vector<std::string>{"unknown", "unknown"}));
}

TEST_F(ItemsListTest, AnItemFoundTwiceIsReportedOnce)
{
    // Delayed messages wait only while a handler is installed.
    struct : TGameMessageHandler
    {
        void OnGameMessage(std::string, TGameMessage) override {}
    } handler;
    // Without a handler the delayed findtool message would not stay pending to be counted.
    gGameMessageHandler = &handler;
    ItemsList list;
    ListFoundCounter listener;
    list.mListener = &listener;
    // Item a gives tool key and needs one find; b needs none; c has no tool.
    Read(list, "<list><item name='a' tool='key' need='1'/><item name='b' need='0'/><item name='c'/></list>");
    auto& a = static_cast<ListTestItem&>(*list.GetEntries()[0]);
    auto& c = static_cast<ListTestItem&>(*list.GetEntries()[2]);
    EXPECT_FALSE(list.IsComplete());

    a.mFoundNow = true;
    // Found without a tool to give: never reported.
    c.mFoundNow = true;
    // Two updates with a found: the tool is given, reported and announced only once.
    list.Update(0.016f);
    list.Update(0.016f);
    EXPECT_FALSE(list.IsComplete());
    EXPECT_TRUE(a.mFound);
    EXPECT_FALSE(c.mFound);
    EXPECT_EQ(listener.mFound, (std::vector<std::string>{"key"}));
    ASSERT_EQ(1u, GivenToolRecords().size());
    EXPECT_EQ("key", GivenToolRecords()[0].mName);
    EXPECT_EQ(1u, PendingGameMessageCount());
    EXPECT_TRUE(IsGameMessagePending("findtool"));

    // Raising a's find count to its need of 1 completes the list, and completing it reports
    // nothing new.
    a.mFoundCount = 1;
    EXPECT_TRUE(list.IsComplete());
    EXPECT_EQ(1u, listener.mFound.size());
}

TEST_F(ItemsListTest, EntriesAnswerForTheirObjectsAndTakeOneClick)
{
    ListTestRoomObjects room;
    TObject* vase = room.Add("vase", 3);
    TObject* lamp = room.Add("lamp", 99999999);
    TObject* hidden = room.Add("hidden", 5);
    TObject* other = room.Add("other", 4);
    ItemsList list;
    // Entry a names vase and a missing object; entry b names lamp and hidden and is not findable.
    Read(list, "<list><item name='a' objects='vase,missing'/><item name='b' objects='lamp,hidden' findable='0'/></list>");
    EXPECT_FALSE(list.HasObject(vase));
    list.ResolveObjects(room);
    // Clicks are limited only after resolving, since before that no entry knows its objects.
    list.LimitObjectClicks();

    EXPECT_TRUE(list.HasObject(vase));
    EXPECT_TRUE(list.HasObject(hidden));
    EXPECT_FALSE(list.HasObject(other));
    EXPECT_FALSE(list.HasObject(nullptr));
    EXPECT_EQ(list.GetEntries()[1].get(), list.FindItemByObject(hidden));
    EXPECT_EQ(nullptr, list.FindItemByObject(other));

    // Through the view, the answer says whether any entry owns the object and writes findable only
    // on a hit, so a miss on other leaves it true.
    TItemsListView& view = list;
    bool findable = false;
    EXPECT_TRUE(view.FindItemByObject(vase, findable));
    EXPECT_TRUE(findable);
    EXPECT_TRUE(view.FindItemByObject(lamp, findable));
    EXPECT_FALSE(findable);
    findable = true;
    EXPECT_FALSE(view.FindItemByObject(other, findable));
    EXPECT_TRUE(findable);

    // Objects owned by entries drop to one click, except lamp's 99999999, which stays; other
    // belongs to no entry and keeps its 4.
    EXPECT_EQ(1, vase->mMaxClicks);
    EXPECT_EQ(1, hidden->mMaxClicks);
    EXPECT_EQ(99999999, lamp->mMaxClicks);
    EXPECT_EQ(4, other->mMaxClicks);
}

TEST_F(ItemsListTest, KeysAndTheirDefaults)
{
    ItemsList defaults;
    Read(defaults, "<list/>");
    EXPECT_TRUE(defaults.mCloseAfterComplete);
    EXPECT_TRUE(defaults.mRunEffect);
    EXPECT_EQ(3, defaults.mRows);
    EXPECT_EQ(4, defaults.mCols);
    EXPECT_EQ(-100, defaults.mOffsetX);
    EXPECT_EQ(-100, defaults.mOffsetY);
    EXPECT_TRUE(defaults.mUnlock.empty());
    EXPECT_TRUE(defaults.mConnectedItems.empty());

    ItemsList list;
    // ';' splits stages and ',' splits objects within a stage, so unlock gives [a, b] then [c];
    // flags read as name.value.text and states as name.value; the space in connecteditems is
    // dropped.
    Read(list, "<list tool='t' subtool='s' type='x' closeaftercomplete='0' runeffect='false' "
               "unlock='a,b;c' lock='d' activate='e' deactivate='f' visible='g' hide='h' "
               "tasks='t1,t2' tasksr='t3' directions='d1' flags='f1.2.go' states='s1.on' "
               "connecteditems='i1, i2' spacerows='4' spacecols='5' offx='6' offy='-7'/>");
    EXPECT_EQ("t", list.mTool);
    EXPECT_EQ("s", list.mSubTool);
    EXPECT_EQ("x", list.mType);
    EXPECT_FALSE(list.mCloseAfterComplete);
    EXPECT_FALSE(list.mRunEffect);
    ASSERT_EQ(2u, list.mUnlock.size());
    EXPECT_EQ("b", list.mUnlock[0][1].mObject);
    EXPECT_EQ("c", list.mUnlock[1][0].mObject);
    const std::vector<std::pair<const TObjectStages*, const char*>> single = {
        {&list.mLock, "d"}, {&list.mActivate, "e"}, {&list.mDeactivate, "f"}, {&list.mVisible, "g"}, {&list.mHide, "h"}};
    for (const auto& [stages, name] : single)
    {
        ASSERT_EQ(1u, stages->size()) << name;
        EXPECT_EQ(name, (*stages)[0][0].mObject);
    }
    EXPECT_EQ(list.mTasks, (TTaskStages{{"t1", "t2"}}));
    EXPECT_EQ(list.mTasksRemove, (TTaskStages{{"t3"}}));
    EXPECT_EQ(list.mDirections, (TTaskStages{{"d1"}}));
    ASSERT_EQ(1u, list.mFlags.size());
    EXPECT_EQ("f1", list.mFlags[0][0].mName);
    EXPECT_EQ(2, list.mFlags[0][0].mValue);
    EXPECT_EQ("go", list.mFlags[0][0].mText);
    ASSERT_EQ(1u, list.mStates.size());
    EXPECT_EQ("on", list.mStates[0][0].mValue);
    EXPECT_EQ(list.mConnectedItems, (std::vector<std::string>{"i1", "i2"}));
    EXPECT_EQ(4, list.mSpaceRows);
    EXPECT_EQ(5, list.mSpaceCols);
    EXPECT_EQ(6, list.mOffsetX);
    EXPECT_EQ(-7, list.mOffsetY);
    // Read again, the list holds only what the new element says.
    Read(list, "<list connecteditems='i3'/>");
    // Reading again replaces connecteditems and does not append to it, and an element without the
    // key leaves it empty.
    EXPECT_EQ(list.mConnectedItems, (std::vector<std::string>{"i3"}));
    Read(list, "<list/>");
    EXPECT_TRUE(list.mConnectedItems.empty());
}

// The room decides completion: once every entry is done it applies the
// list's completion lists, and only once.
TEST_F(ItemsListTest, ARoomAppliesAFoundListsCompletionOnce)
{
    struct : TGameMessageHandler
    {
        // Records message names, so the test can check that the list's flag is sent only once.
        void OnGameMessage(std::string, TGameMessage message) override { mNames.push_back(message.mName); }
        std::vector<std::string> mNames;
    } handler;
    gGameMessageHandler = &handler;
    CurrentUserInfo()->Reset();
    TRoom room;
    SpaceHostRecorder host;
    room.SetHost(&host);
    auto* list = new ItemsList();
    room.mItemLists.push_back(list);
    // With the room as listener, found items and completion go through the room.
    list->mListener = &room;
    Read(*list, "<list unlock='door' hide='dust' tasks='t1' flags='listdone' states='listed.yes'>"
                "<item name='a' tool='key' need='1'/></list>");
    auto& a = static_cast<ListTestItem&>(*list->GetEntries()[0]);
    room.Update(0.016f);
    EXPECT_TRUE(host.mCalls.empty()) << "nothing found yet";
    a.mFoundNow = true;
    room.Update(0.016f);
    EXPECT_TRUE(host.mCalls.empty()) << "found but not done";
    a.mFoundCount = 1;
    // Two updates after completion must still apply the unlock, hide and task lists only once, in
    // that order, along with one listdone message and the listed=yes pair.
    room.Update(0.016f);
    room.Update(0.016f);
    EXPECT_EQ(CallVerbs(host.mCalls), (std::vector<std::string>{"unlock", "hide", "addtasks"}));
    EXPECT_EQ(handler.mNames, (std::vector<std::string>{"listdone"}));
    EXPECT_TRUE(CurrentUserInfo()->HasPair("listed", "yes"));
    CurrentUserInfo()->Reset();
}

} // namespace
