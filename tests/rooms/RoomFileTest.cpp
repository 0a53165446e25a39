// Reading room files: effector copies for shared names, skipped types,
// defaults, the bounds-only first object, anim files, pockets, global tools
// and the qualified references.
#include "RoomTestSupport.h"

#include "rooms/ItemsList.h"
#include "rooms/Pocket.h"
#include "scene/Effector.h"
#include "scene/Object.h"
#include "scene/ObjectFactory.h"
#include "scene/Tool.h"
#include "scene/ToolList.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>

namespace {

// An object of the anim-file kind without the interactive kinds' library.
class AnimFileStandIn : public TObject
{
public:
    TObjectKind GetKind() const override { return 39; }
};

// An item naming its room objects in "obj".
class RoomFileItem : public TListItem
{
public:
    // "obj" is split on commas into mNames, and nothing else of the element is read.
    void Load(const TXmlElement* element, const std::string&) override
    {
        XmlGetStringList(element, "obj", ',', mNames);
    }
    bool Update(float) override { return false; }
    void LoadTextures() override {}
    void ReleaseTextures() override {}
    // Names the room cannot find are dropped, so an item naming only "nothere" ends up with no
    // objects.
    void ResolveObjects(TItemObjectFinder& room) override
    {
        for (const std::string& name : mNames)
            if (TObject* object = room.FindObject(name))
                mObjects.push_back(object);
    }
    std::vector<std::string> mNames;
};

class RoomFileItemFactory : public TListItemFactory
{
public:
    // Every item type gets a RoomFileItem; the type string is not looked at.
    std::unique_ptr<TListItem> CreateItem(const std::string&) override { return std::make_unique<RoomFileItem>(); }
};

// Returns the objects' names in the order given, for comparing lists of objects as strings.
std::vector<std::string> Names(const std::vector<TObject*>& objects)
{
    std::vector<std::string> names;
    for (const TObject* object : objects)
        names.push_back(object->mName);
    return names;
}

// Returns the effector names in the space's own order.
std::vector<std::string> EffectorNames(const TGameSpace& space)
{
    std::vector<std::string> names;
    for (const TEffector* effector : space.mEffectors)
        names.push_back(effector->mName);
    return names;
}

// what is the trace label, file is the room text handed to LoadRoom, and check runs against the
// loaded room.
struct ReadCase
{
    const char* what;
    std::string file;
    std::function<void(TRoom&)> check;
};

class RoomFile : public RoomTest
{
protected:
    // The item factory and the "animfile" creator are installed after the base setup. The previous
    // creator is saved so TearDown can put it back, undoing the steps in reverse before the base
    // teardown.
    void SetUp() override
    {
        RoomTest::SetUp();
        SetListItemFactory(&mItems);
        mOldAnimCreator = TBaseObjectFactory::FindCreator("animfile");
        TBaseObjectFactory::RegisterCreator("animfile", &CreateSceneObject<AnimFileStandIn>);
    }
    void TearDown() override
    {
        TBaseObjectFactory::RegisterCreator("animfile", mOldAnimCreator);
        SetListItemFactory(nullptr);
        RoomTest::TearDown();
    }
    // Holds the creator that was registered before SetUp, which may be null.
    TObjectCreator mOldAnimCreator = nullptr;
    RoomFileItemFactory mItems;
};

// Three objects, b nested in a, all name e1. The first two in file order get copies with higher
// suffixes, e1_3 and e1_2, and the last keeps e1. The effectors are listed in that same order.
const char* const kSharedEffector = R"(<room><Common name="hall"/><Objects>
  <object id="a" effector="e1"><object id="b" effector="e1"/></object>
  <object id="c" effector="e1"/>
  </Objects>
  <effector name="e1"><key id="x" time="0" value="1"/><key id="x" time="1" value="2"/></effector>
</room>)";

// The anim files are written before any case loads them. anim3 holds only "surplus", which the
// table's anim case has no anim object left to take.
TEST_F(RoomFile, ReadsAsTheTableSays)
{
    WriteFile("assets/anim1.xml", R"(<a><object id="inA1"/><object id="inA1b"/>
        <effector name="ae"><key id="y" time="0" value="1"/></effector></a>)");
    WriteFile("assets/anim2.xml", R"(<a><object id="inA2"/></a>)");
    WriteFile("assets/anim3.xml", R"(<a><object id="surplus"/></a>)");
    // In the item-list case, a listed object with maxclicks 5 drops to 1, a listed object without
    // maxclicks gets 99999999, and cup, which is in no list, keeps its 3. The first list becomes
    // current at index 0, with the room as its listener.
    const std::vector<ReadCase> cases = {
        {"three objects sharing an effector, one of them nested", kSharedEffector,
         [](TRoom& room) {
             EXPECT_EQ(EffectorNames(room), (std::vector<std::string>{"e1_3", "e1_2", "e1"}));
             TObject* a = room.FindObject("a");
             TObject* b = room.FindObject("b");
             TObject* c = room.FindObject("c");
             ASSERT_TRUE(a && b && c);
             EXPECT_EQ(a->mEffectorName, "e1_3");
             EXPECT_EQ(b->mEffectorName, "e1_2");
             EXPECT_EQ(c->mEffectorName, "e1");
             EXPECT_EQ(a->mEffector, room.mEffectors[0]);
             EXPECT_EQ(b->mEffector, room.mEffectors[1]);
             EXPECT_EQ(c->mEffector, room.mEffectors[2]);
             EXPECT_EQ(b->mParentObject, a);
         }},
        {"types no factory knows are skipped; objects keep their type word",
         R"(<room><Objects><object id="one"/><object type="nosuchword" id="gone"/><object type="cadrobj" id="two"/>
            </Objects></room>)",
         [](TRoom& room) {
             EXPECT_EQ(Names(room.mObjects), (std::vector<std::string>{"one", "two"}));
             EXPECT_EQ(room.mObjects[0]->mType, "");
             EXPECT_EQ(room.mObjects[1]->mType, "cadrobj");
         }},
        {"objects of item lists take one click unless unlimited",
         R"(<room><Common name="hall"/><Objects><object id="coin" maxclicks="5"/><object id="gem"/>
            <object id="cup" maxclicks="3"/></Objects><lists><list type="t" rows="0" cols="0" count="4">
            <item obj="coin,gem"/></list><list type="t"><item obj="nothere"/></list></lists></room>)",
         [](TRoom& room) {
             ASSERT_EQ(room.mItemLists.size(), 2u);
             EXPECT_EQ(room.mCurrentListIndex, 0);
             EXPECT_EQ(room.mCurrentList, room.mItemLists[0]);
             EXPECT_EQ(room.mItemLists[0]->mListener, &room);
             EXPECT_EQ(room.FindObject("coin")->mMaxClicks, 1);
             EXPECT_EQ(room.FindObject("gem")->mMaxClicks, 99999999);
             EXPECT_EQ(room.FindObject("cup")->mMaxClicks, 3);
             EXPECT_TRUE(room.mItemLists[0]->HasObject(room.FindObject("gem")));
             EXPECT_EQ(room.GetItemListCount(), 2);
             EXPECT_EQ(room.LookUpCurrentList(), room.mItemLists[0]);
         }},
        {"defaults of an empty Common", R"(<room><Common/></room>)",
         [](TRoom& room) {
             EXPECT_EQ(room.mName, "");
             EXPECT_EQ(room.mHelpFontName, "default16");
             EXPECT_FALSE(room.mStartMusicNow); // no music
             EXPECT_TRUE(room.mStopPrevMusic);
             EXPECT_EQ(room.mMusicAfterShowCount, 0);
             EXPECT_TRUE(room.mCanBeOpened);
             EXPECT_TRUE(room.mCanShowBackHint);
             EXPECT_EQ(room.mClipRect, (std::array<int32_t, 4>{0, 0, 0, 0}));
             EXPECT_EQ(room.mCurrentListIndex, 0);
             EXPECT_EQ(room.mGlobalTools, nullptr);
             EXPECT_TRUE(room.mLoaded);
             EXPECT_EQ(room.mDescriptionFile, "room.xml");
         }},
        {"keys read", R"(<room><Common name="hall" folder="rooms/hall/" helpfontname="big" cliprect="10.20.30.40"
            music="m1,m2" StopPrevMusic="0" AnywayStartMusicAfterShowCount="2" canbeopened="0" hint_on_show="tip"
            runsounds="wind,birds" x="5" w="100" back_hint_x="7" caatt="1" resetbtnavalible="1"/></room>)",
         [](TRoom& room) {
             EXPECT_EQ(room.mName, "hall");
             EXPECT_EQ(room.mFolder, "rooms/hall/");
             EXPECT_EQ(room.mHelpFontName, "big");
             EXPECT_EQ(room.mClipRect, (std::array<int32_t, 4>{10, 20, 30, 40}));
             EXPECT_EQ(room.mMusic, (std::vector<std::string>{"m1", "m2"}));
             EXPECT_TRUE(room.mStartMusicNow);
             EXPECT_FALSE(room.mStopPrevMusic);
             EXPECT_EQ(room.mMusicAfterShowCount, 2);
             EXPECT_FALSE(room.mCanBeOpened);
             EXPECT_EQ(room.mHintOnShow, "tip");
             EXPECT_EQ(room.mRunSounds, (std::vector<std::string>{"wind", "birds"}));
             EXPECT_EQ(room.mRectX, 5);
             EXPECT_EQ(room.mRectW, 100);
             EXPECT_EQ(room.mBackHintX, 7);
             EXPECT_TRUE(room.mCloseAfterAllToolsTaken);
             EXPECT_TRUE(room.mResetButtonAllowed);
         }},
        {"the first object is hit by its bounds only",
         R"(<room><Objects><object id="back"/><object id="front"/></Objects></room>)",
         [](TRoom& room) {
             ASSERT_EQ(room.mObjects.size(), 2u);
             EXPECT_TRUE(room.mObjects[0]->mCheckOnlyBounds);
             EXPECT_FALSE(room.mObjects[1]->mCheckOnlyBounds);
         }},
        {"anim files go to the anim-file objects in order; surplus roots become plain objects",
         R"(<room><Common animfiles="anim1.xml,missing.xml,anim2.xml,anim3.xml"/><Objects>
            <object type="animfile" id="f1"/><object id="plain"/><object type="animfile" id="f2"/>
            <object type="animfile" id="f3"/></Objects></room>)",
         [](TRoom& room) {
             EXPECT_EQ(Names(room.mObjects), (std::vector<std::string>{"f1", "plain", "f2", "f3", "surplus"}));
             EXPECT_EQ(Names(room.mObjects[0]->mChildren), (std::vector<std::string>{"inA1", "inA1b"}));
             // The missing file is a null root: the second anim object gets nothing.
             EXPECT_TRUE(room.mObjects[2]->mChildren.empty());
             EXPECT_EQ(Names(room.mObjects[3]->mChildren), (std::vector<std::string>{"inA2"}));
             // Effectors of the anim files are read after the room's own.
             EXPECT_EQ(EffectorNames(room), (std::vector<std::string>{"ae"}));
         }},
        {"an anim file with no anim-file object reads as plain objects with its effectors",
         R"(<room><Common animfiles="anim1.xml"/><Objects><object id="back"/></Objects></room>)",
         [](TRoom& room) {
             EXPECT_EQ(Names(room.mObjects), (std::vector<std::string>{"back", "inA1", "inA1b"}));
             EXPECT_EQ(EffectorNames(room), (std::vector<std::string>{"ae"}));
         }},
        {"an empty globaltools gives no list",
         R"(<room><Objects><object id="a"/></Objects><globaltools><tools/></globaltools></room>)",
         [](TRoom& room) { EXPECT_EQ(room.mGlobalTools, nullptr); }},
        {"global tools each count one part",
         R"(<room><Common name="hall"/><globaltools><tools><tool id="lamp"/><tool id="rope" parts="3"/>
            </tools></globaltools></room>)",
         [](TRoom& room) {
             ASSERT_NE(room.mGlobalTools, nullptr);
             ASSERT_EQ(room.mGlobalTools->mTools.size(), 2u);
             for (const auto& tool : room.mGlobalTools->mTools)
                 EXPECT_EQ(tool->mPartsCollected, 1) << tool->mId;
             EXPECT_TRUE(room.mGlobalTools->FindTool("lamp")->IsCompleted()) << "one part of one";
             EXPECT_FALSE(room.mGlobalTools->FindTool("rope")->IsCompleted()) << "one part of three";
             EXPECT_FALSE(room.mGlobalTools->mTools[0]->mRoomTool) << "not the room's own tools";
             EXPECT_EQ(TToolList::Global().FindTool("lamp"), nullptr) << "nor in the global list";
         }},
        {"pockets: rectangle from the first object, the owner's folder, nested pockets, pocket keys",
         R"(<room><Common name="hall" folder="f/"/><Objects><object id="door" pocket="box"/></Objects><pockets>
            <pocket name="box" folder="ignored/" appeartime="0.5" startx="3">
              <object id="lid" x="40" y="50" w="60" h="70"/><object id="key"/>
              <pocket name="inner"><object id="gem" x="1" y="2" w="3" h="4"/></pocket>
            </pocket></pockets></room>)",
         [](TRoom& room) {
             ASSERT_EQ(room.mPockets.size(), 1u);
             TPocket* box = room.mPockets[0];
             EXPECT_EQ(box->GetKind(), 8);
             EXPECT_EQ(box->mFolder, "f/");
             EXPECT_EQ(box->mBoxObj, "lid");
             EXPECT_EQ((std::array<int32_t, 4>{box->mRectX, box->mRectY, box->mRectW, box->mRectH}),
                       (std::array<int32_t, 4>{40, 50, 60, 70}));
             EXPECT_EQ(box->mSavedRect, (std::array<int32_t, 4>{40, 50, 60, 70}));
             EXPECT_EQ(box->mShowSound, "showpocket");
             EXPECT_EQ(box->mHideSound, "hidepocket");
             EXPECT_FLOAT_EQ(box->mAppearTime, 0.5f);
             EXPECT_FLOAT_EQ(box->mStartX, 3.0f);
             EXPECT_EQ(box->mStartY, FLT_MAX);
             EXPECT_FALSE(box->mCanShowBackHint);
             EXPECT_EQ(box->mOwnerRoom, &room);
             EXPECT_EQ(box->GetDottedName(), "hall.box");
             ASSERT_EQ(box->mPockets.size(), 1u);
             EXPECT_EQ(box->mPockets[0]->GetDottedName(), "hall.box.inner");
             EXPECT_EQ(room.FindPocket("box"), box);
             EXPECT_EQ(room.FindPocket("inner"), box->mPockets[0]);
             EXPECT_EQ(room.FindObject("gem"), box->mPockets[0]->mObjects[0]);
             EXPECT_EQ(box->mObjects[0]->mListener, box);
         }},
        {"unqualified references get the holding pocket and the room, but not the five left alone",
         R"(<room><Common name="hall"/><Objects>
            <object id="door" unlockafterclick="key;wall" hideafterclick="other.x" dac="key" esac="key" esae="key">
              <object id="knob" lockafterevent="key"/></object></Objects>
            <pockets><pocket name="box"><object id="key"/></pocket></pockets></room>)",
         [](TRoom& room) {
             TObject* door = room.FindObject("door");
             TObject* knob = room.FindObject("knob");
             ASSERT_TRUE(door && knob);
             const auto& unlock = door->mReactions[TObject::kReactUnlock][TObject::kAfterClick];
             ASSERT_EQ(unlock.size(), 2u);
             EXPECT_EQ(JoinRefs(unlock[0]), "hall/box/key");
             EXPECT_EQ(JoinRefs(unlock[1]), "hall//wall");
             EXPECT_EQ(JoinRefs(door->mReactions[TObject::kReactHide][TObject::kAfterClick][0]), "other//x");
             EXPECT_EQ(JoinRefs(door->mReactions[TObject::kReactDeactivate][TObject::kAfterClick][0]), "//key");
             EXPECT_EQ(JoinRefs(door->mReactions[TObject::kReactEffectors][TObject::kAfterClick][0]), "//key");
             EXPECT_EQ(JoinRefs(door->mReactions[TObject::kReactEffectors][TObject::kAfterEvent][0]), "hall/box/key");
             EXPECT_EQ(JoinRefs(knob->mReactions[TObject::kReactLock][TObject::kAfterEvent][0]), "hall/box/key");
         }},
    };
    // SCOPED_TRACE tags any failure inside check with the case's label.
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.check(LoadRoom(c.file));
    }
}

// A file that cannot be read leaves no objects and mLoaded false, and the log names the file.
TEST_F(RoomFile, AMissingFileLeavesTheRoomEmpty)
{
    TRoom room;
    room.Load("nothere.xml");
    EXPECT_TRUE(room.mObjects.empty());
    EXPECT_FALSE(room.mLoaded);
    EXPECT_NE(Log().find("nothere.xml"), std::string::npos);
}

// Without a name in Common, the room gets a name made only of digits, while the folder is still
// read. A failed load returns false but still records the file name in mDescriptionFile.
TEST_F(RoomFile, ANameLessDescriptionFileGetsARandomName)
{
    WriteFile("assets/d.xml", R"(<room><Common folder="f/"/></room>)");
    TRoom room;
    EXPECT_TRUE(room.LoadDescriptionFile("d.xml"));
    EXPECT_FALSE(room.mName.empty());
    EXPECT_EQ(room.mName.find_first_not_of("0123456789"), std::string::npos) << room.mName;
    EXPECT_EQ(room.mFolder, "f/");
    EXPECT_FALSE(room.LoadDescriptionFile("nothere.xml"));
    EXPECT_EQ(room.mDescriptionFile, "nothere.xml");
}

// An object whose loader reads a file of its own through the shared slot.
class SharedSlotUser : public TObject
{
public:
    // Loading and freeing other.xml in the middle of the room's read replaces the shared document
    // slot each time.
    void LoadDescription(const TXmlElement* element, const std::string& folder) override
    {
        TObject::LoadDescription(element, folder);
        XmlLoadShared("other.xml");
        XmlFreeShared();
    }
};

// The loaders of the objects use the shared document slot; the room reads
// its own file from a document of its own, so that reuse cannot pull the
// file out from under the reader.
TEST_F(RoomFile, ObjectLoadersMayUseTheSharedDocument)
{
    // The "cloud" creator is swapped in only for this load and restored at once. Objects a and c
    // both reuse the shared slot, yet b, c and the effector after them are still read.
    const TObjectCreator old = TBaseObjectFactory::FindCreator("cloud");
    TBaseObjectFactory::RegisterCreator("cloud", &CreateSceneObject<SharedSlotUser>);
    WriteFile("assets/other.xml", "<other/>");
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects><object type="cloud" id="a"/>
        <object id="b"/><object type="cloud" id="c"/></Objects>
        <effector name="e"><key id="x" time="0" value="1"/></effector></room>)");
    TBaseObjectFactory::RegisterCreator("cloud", old);
    EXPECT_EQ(Names(room.mObjects), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(EffectorNames(room), std::vector<std::string>{"e"});
    // The room leaves the shared slot as it found it.
    XmlLoadShared("other.xml");
    room.Load("room.xml");
    EXPECT_NE(gSharedDocument, nullptr);
    XmlFreeShared();
}


// The deepest one chain of objects from a room file goes is the limit its
// saved records are held to: reached through an anim file hung on an object
// of the room. One element more and the file does not read.
TEST_F(RoomFile, ObjectsNestAsDeepAsTheLimitOfTheSavedRecordsAndNoDeeper)
{
    // chain(d) gives d nested objects n0 to n(d-1), and chain(0) gives an empty string.
    auto chain = [](int depth) {
        std::string open;
        std::string close;
        for (int i = 0; i < depth; ++i)
        {
            open += "<object id=\"n" + std::to_string(i) + "\">";
            close += "</object>";
        }
        return open + close;
    };
    // Counts the depth by following the first top-level object and then each first child, giving 0
    // for an empty room.
    auto depthOf = [](const TRoom& room) {
        int depth = 0;
        for (TObject* object = room.mObjects.empty() ? nullptr : room.mObjects[0]; object;
             object = object->mChildren.empty() ? nullptr : object->mChildren[0])
            ++depth;
        return depth;
    };
    struct Row
    {
        const char* what;
        int inRoom;
        int inAnim;
        int depth;
    };
    // In the room file, room, Objects and kRoomMaxObjectDepth - 2 objects reach the limit and read
    // whole, while one object more reads nothing. An anim file's a element plus
    // kRoomMaxObjectDepth - 1 objects also reads. Hung under f, that chain is kRoomMaxObjectDepth
    // deep, while one more leaves only f, a depth of 1.
    const Row rows[] = {
        {"in the room's objects", kRoomMaxObjectDepth - 2, -1, kRoomMaxObjectDepth - 2},
        {"one deeper there", kRoomMaxObjectDepth - 1, -1, 0},
        {"in an anim file", 0, kRoomMaxObjectDepth - 1, kRoomMaxObjectDepth},
        {"one deeper there", 0, kRoomMaxObjectDepth, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.what) + ": " + std::to_string(row.depth));
        std::string objects = chain(row.inRoom);
        std::string common = R"(<Common name="deep"/>)";
        // For the anim rows, the room holds only the anim object f, and the chain lives in
        // deepanim.xml.
        if (row.inAnim >= 0)
        {
            WriteFile("assets/deepanim.xml", "<a>" + chain(row.inAnim) + "</a>");
            common = R"(<Common name="deep" animfiles="deepanim.xml"/>)";
            objects = R"(<object type="animfile" id="f"/>)";
        }
        // Each row loads under its own file name, deep0.xml to deep3.xml, taken from the row's
        // index in the array.
        TRoom& room = LoadRoom("<room>" + common + "<Objects>" + objects + "</Objects></room>",
                               "deep" + std::to_string(&row - rows) + ".xml");
        EXPECT_EQ(depthOf(room), row.depth);
    }
}

} // namespace
