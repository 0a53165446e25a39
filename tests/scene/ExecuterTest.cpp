// Click executers against a small room with item lists: the registry, the
// finds and misses, the tool givers and the hint rotation.
#include "app/BaseBuffer.h"
#include "media/AudioFixture.h"
#include "scene/Executer.h"
#include "scene/HintEffects.h"
#include "scene/HintStore.h"
#include "scene/Object.h"
#include "scene/ObjectListener.h"
#include "scene/ObjectSpace.h"
#include "scene/ReactionLists.h"
#include "scene/RoomServices.h"
#include "scene/Tool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Test double for an item list: each object is mapped to its findable flag, and an object that is
// present with the flag false counts as listed but not findable.
class ItemList : public TItemsListView
{
public:
    bool HasObject(const TObject* object) const override { return mItems.count(object) > 0; }
    // A missing object returns false and leaves findable untouched, so the caller's own starting
    // value survives a miss.
    bool FindItemByObject(const TObject* object, bool& findable) const override
    {
        const auto it = mItems.find(object);
        if (it == mItems.end())
            return false;
        findable = it->second;
        return true;
    }
    // The key is the object's address, so each object made by Make is its own entry even when two
    // share an id.
    std::map<const TObject*, bool> mItems;
};

// Records each room callback as "verb name" in call order, so a test can compare the whole
// sequence and also see that a case made no call.
class Host : public TRoomHost
{
public:
    void OnXoItemFound(TObject* o, TRoomServices*) override { mCalls.push_back("found " + o->mName); }
    void OnXoMiss(TObject* o, TRoomServices*) override { mCalls.push_back("miss " + o->mName); }
    void OnInteractionFound(TObject* o, TRoomServices*) override { mCalls.push_back("interaction " + o->mName); }
    std::vector<std::string> mCalls;
};

// Acts as both the object space and the room services. AsRoom returns this, so an object whose
// owner space is this room reaches these services. The destructor deletes whatever hint effects
// are still in mHints when the test ends.
class Room : public TObjectSpace, public TRoomServices
{
public:
    ~Room() override
    {
        for (DrawObject* hint : mHints)
            delete hint;
    }
    const std::string& GetSpaceName() const override { return mName; }
    TObjectSpace* GetParentSpace() const override { return nullptr; }
    float GetDrawOffsetX() const override { return 0; }
    float GetDrawOffsetY() const override { return 0; }
    int GetKind() const override { return 1; }
    void PlaySpaceSound(const std::string&) override {}
    TRoomServices* AsRoom() override { return this; }

    int GetItemListCount() const override { return int(mLists.size()); }
    // Indexes mLists with no range check.
    TItemsListView* GetItemList(int index) const override { return mLists[size_t(index)]; }
    // SetUp makes this 1, which is mList; mOther at index 0 stays empty.
    int GetCurrentListIndex() const override { return mCurrentIndex; }
    // Only stores the pointer, so tests read mCurrent to see which list an executer chose, or
    // nullptr when it chose none.
    void SetCurrentList(TItemsListView* list) override { mCurrent = list; }
    std::vector<DrawObject*>& GetHintEffects() override { return mHints; }
    TRoomHost* GetHost() const override { return mHost; }
    TObjectSpace* FindPocket(const std::string&) override { return nullptr; }
    bool HasHintTargets() const override { return false; }

    std::string mName = "hall";
    std::vector<TItemsListView*> mLists;
    int mCurrentIndex = 0;
    TItemsListView* mCurrent = nullptr;
    std::vector<DrawObject*> mHints;
    TRoomHost* mHost = nullptr;
};

// Collects the name of every record passed to OnGiveTools, across calls and in order, so one
// vector shows everything an object gave.
class Givings : public TObjectListener
{
public:
    void OnGiveTools(const std::vector<TToolRecord*>& records, TObject*, float) override
    {
        for (const TToolRecord* r : records)
            mGiven.push_back(r->mName);
    }
    std::vector<std::string> mGiven;
};

class Executers : public ::testing::Test
{
protected:
    // Puts mOther at 0 and mList at 1 and makes index 1 current, so a find goes through the second
    // list rather than the first.
    void SetUp() override
    {
        mRoom.mLists = {&mOther, &mList};
        mRoom.mCurrentIndex = 1;
        mRoom.mHost = &mHost;
    }
    // Wraps the attributes in an <o/> element and keeps both the parsed document and the object in
    // the fixture's vectors, so the returned reference stays valid for the whole test. The owner
    // space is set before LoadDescription and the listener after it.
    TObject& Make(const std::string& attributes)
    {
        const std::string xml = "<o " + attributes + "/>";
        auto& doc = mDocs.emplace_back(std::make_unique<TXmlDocument>());
        EXPECT_EQ(doc->Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
        auto& object = mObjects.emplace_back(std::make_unique<TObject>());
        object->mOwnerSpace = &mRoom;
        object->LoadDescription(doc->RootElement(), "");
        object->SetListener(&mGivings);
        return *object;
    }
    // Calls AfterClick on whichever executer the description selected, with a default event; the
    // object must have an executer, either from its exe attribute or inferred from its other
    // attributes.
    static void Click(TObject& o) { o.mExecuter->AfterClick(&o, TObjectEvent{}); }

    ItemList mList;
    ItemList mOther;
    Host mHost;
    Room mRoom;
    Givings mGivings;
    std::vector<std::unique_ptr<TXmlDocument>> mDocs;
    std::vector<std::unique_ptr<TObject>> mObjects;
};

// The same room with the sound manager on the loopback device, for the
// sound a find plays.
class ExecuterFoundSound : public AudioTest
{
protected:
    // Writes a sounds file that defines the ho_item_found sound and loads it, then uses a single
    // list at the default current index 0. No listener is set, because these cases give no tools.
    void SetUp() override
    {
        AudioTest::SetUp();
        WriteFile("assets/sounds.xml", "<sounds><sound id='ho_item_found' name='long'/></sounds>");
        TSoundManager::Instance()->LoadSounds("sounds.xml");
        mRoom.mLists = {&mList};
        mRoom.mHost = &mHost;
    }
    TObject& Make(const std::string& attributes)
    {
        const std::string xml = "<o " + attributes + "/>";
        auto& doc = mDocs.emplace_back(std::make_unique<TXmlDocument>());
        EXPECT_EQ(doc->Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
        auto& object = mObjects.emplace_back(std::make_unique<TObject>());
        object->mOwnerSpace = &mRoom;
        object->LoadDescription(doc->RootElement(), "");
        return *object;
    }

    ItemList mList;
    Host mHost;
    Room mRoom;
    std::vector<std::unique_ptr<TXmlDocument>> mDocs;
    std::vector<std::unique_ptr<TObject>> mObjects;
};

} // namespace

// Each case builds a fresh object and then checks both whether the found sound is playing and
// which host call, if any, came first.
TEST_F(ExecuterFoundSound, OnlyAnItemFoundInTheListPlaysTheFoundSound)
{
    struct Case
    {
        const char* attributes;
        bool listed; // in the current list, findable
        bool played;
        const char* host;
    };
    // Worked outcomes: key is listed and findable, so it plays and is found. Cup is unlisted, so
    // it is missed in silence. Pen is listed but locked, so nothing happens. Coin is found without
    // the sound. Wall is missed even though it is listed.
    const Case cases[] = {
        {R"(id="key" exe="xo")", true, true, "found key"},
        {R"(id="cup" exe="xo")", false, false, "miss cup"},
        {R"(id="pen" exe="xo" locked="1")", true, false, ""},
        // The double-score find counts without the sound.
        {R"(id="coin" exe="xodouble")", false, false, "found coin"},
        {R"(id="wall" exe="xomiss")", true, false, "miss wall"},
    };
    TSoundManager* sounds = TSoundManager::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // The sound is stopped and checked silent first, so a sound from an earlier case cannot
        // pass for this one.
        sounds->StopSound("ho_item_found");
        ASSERT_FALSE(sounds->IsSoundPlaying("ho_item_found"));
        mHost.mCalls.clear();
        TObject& object = Make(c.attributes);
        // mList keeps the entries from earlier cases, but every case clicks a new object, so those
        // entries never match.
        if (c.listed)
            mList.mItems[&object] = true;
        object.mExecuter->AfterClick(&object, TObjectEvent{});
        EXPECT_EQ(sounds->IsSoundPlaying("ho_item_found"), c.played);
        // An empty string stands for "no host call"; only the first call is compared.
        EXPECT_EQ(mHost.mCalls.empty() ? "" : mHost.mCalls[0], c.host);
    }
}

// The keyword order is checked as well as the set. Each keyword must map to one executer, repeated
// lookups must return the same pointer, and eight distinct pointers must result. Lookup is
// case-sensitive, the empty keyword finds nothing, and no game space named "hall" is registered
// even though Room uses that name.
TEST(ExecuterRegistry, HoldsTheEightKindsByExactKeyword)
{
    int count = 0;
    const char* const* keywords = TExecuterRegistry::Keywords(count);
    ASSERT_EQ(count, 8);
    const std::vector<std::string> expected = {"xo",       "xomiss", "xodouble", "tool",
                                               "toolaftertool", "tooltool", "hint",     "iteraction"};
    std::set<TExecuter*> distinct;
    for (int i = 0; i < count; ++i)
    {
        EXPECT_EQ(keywords[i], expected[size_t(i)]);
        TExecuter* executer = TExecuterRegistry::Find(keywords[i]);
        ASSERT_NE(executer, nullptr);
        distinct.insert(executer);
        EXPECT_EQ(TExecuterRegistry::Find(keywords[i]), executer);
    }
    EXPECT_EQ(distinct.size(), 8u);
    EXPECT_EQ(TExecuterRegistry::Find("XO"), nullptr);
    EXPECT_EQ(TExecuterRegistry::Find(""), nullptr);
    EXPECT_EQ(TGameSpaceRegistry::Find("hall"), nullptr);
    EXPECT_EQ(GetHopaUserInfo(), nullptr);
}

TEST_F(Executers, FindsAndMissesOfTheItemList)
{
    TObject& key = Make(R"(id="key" exe="xo")");
    TObject& cup = Make(R"(id="cup" exe="xo")");
    TObject& pen = Make(R"(id="pen" exe="xo" locked="1")");
    TObject& hat = Make(R"(id="hat" exe="xo" locked="1")");
    // key is findable, cup is listed but not findable, pen is findable but locked, and hat is
    // absent.
    mList.mItems = {{&key, true}, {&cup, false}, {&pen, true}};
    auto* otherHint = new EffectHint(0, 0, &cup);
    // Two hints point at key and one at cup, so removal has to go by target object, not by
    // position.
    mRoom.mHints = {new EffectHint(0, 0, &key), otherHint, new EffectHint(0, 0, &key)};

    Click(key);
    EXPECT_FALSE(key.mVisible);
    // A find drives the click stage to its maximum, which is what IsLastStage reports.
    EXPECT_EQ(key.mClickStage, key.mMaxClicks);
    EXPECT_TRUE(key.IsLastStage());
    // Both hints at the found key go, the one at the cup stays.
    EXPECT_EQ(mRoom.mHints, std::vector<DrawObject*>{otherHint});
    // The find selects the list at the current index, here mList at index 1.
    EXPECT_EQ(mRoom.mCurrent, &mList);
    Click(cup); // in the list but not findable
    Click(hat); // not in the list: a miss even when locked
    Click(pen); // locked and in the list: neither
    EXPECT_TRUE(cup.mVisible);
    EXPECT_TRUE(pen.mVisible);
    EXPECT_EQ(pen.mClickStage, -1);
    ASSERT_EQ(mHost.mCalls, (std::vector<std::string>{"found key", "miss cup", "miss hat"}));

    // No current list: nothing at all.
    mHost.mCalls.clear();
    // Index 2 is past both lists; the click then makes no host call and sets the current list to
    // null.
    mRoom.mCurrentIndex = 2;
    TObject& lost = Make(R"(id="lost" exe="xo")");
    Click(lost);
    EXPECT_TRUE(mHost.mCalls.empty());
    EXPECT_EQ(mRoom.mCurrent, nullptr);
}

TEST_F(Executers, MissDoubleScoreAndInteraction)
{
    TObject& miss = Make(R"(id="wall" exe="xomiss")");
    TObject& twice = Make(R"(id="coin" exe="xodouble")");
    TObject& talk = Make(R"(id="cat" exe="iteraction" tool="fish")");
    TObject& stranger = Make(R"(id="dog" exe="iteraction")");
    // cat has both a tool attribute and a list entry, while dog has neither, and only cat reports
    // an interaction.
    mList.mItems = {{&talk, false}};
    auto* otherHint = new EffectHint(0, 0, &miss);
    mRoom.mHints = {otherHint};
    Click(miss);
    Click(twice);
    Click(talk);
    Click(stranger);
    EXPECT_TRUE(miss.mVisible);
    EXPECT_FALSE(twice.mVisible);
    // A double-score find ends like a normal one: hidden, with the click stage at its maximum.
    EXPECT_EQ(twice.mClickStage, twice.mMaxClicks);
    EXPECT_FALSE(talk.mVisible);
    // The interaction advances the tool stage, not the click stage, to its maximum.
    EXPECT_EQ(talk.mToolStage, talk.mMaxToolClicks);
    EXPECT_TRUE(stranger.mVisible);
    // A hint that points at another object stays.
    EXPECT_EQ(mRoom.mHints, std::vector<DrawObject*>{otherHint});
    EXPECT_EQ(mHost.mCalls, (std::vector<std::string>{"miss wall", "found coin", "interaction cat"}));

    // Outside a room the finds do nothing.
    TObject& loose = Make(R"(id="loose" exe="xodouble")");
    // With no owner space there is no room to report to, and the object stays visible.
    loose.mOwnerSpace = nullptr;
    Click(loose);
    EXPECT_TRUE(loose.mVisible);
}

TEST_F(Executers, ToolGiversHandOutTheirRecords)
{
    // GivenToolRecords is shared beyond this fixture, so it is cleared at both ends of the test.
    GivenToolRecords().clear();
    // With no exe attribute, a tools list selects the "tool" executer.
    TObject& chest = Make(R"(id="chest" tools="rope;hook")");
    ASSERT_EQ(chest.mExecuter, TExecuterRegistry::Find("tool"));
    // The click stage picks the record: stage 0 gives rope and leaves the object visible, and
    // stage 1 gives hook.
    chest.mClickStage = 0;
    Click(chest);
    EXPECT_TRUE(chest.mVisible);
    chest.mClickStage = 1;
    Click(chest);
    // The last stage hides the object by its flag only.
    EXPECT_FALSE(chest.mVisible);
    EXPECT_EQ(mGivings.mGiven, (std::vector<std::string>{"rope", "hook"}));

    // After a tool: the stage is held below "freezetoolclicks", so index 0 every time.
    TObject& lock = Make(R"(id="lock" tools="gear;spring" tool="key" hideaftertaketool="0")");
    ASSERT_EQ(lock.mExecuter, TExecuterRegistry::Find("toolaftertool"));
    for (int stage : {0, 1, 5})
    {
        lock.mToolStage = stage;
        lock.mExecuter->AfterTool(&lock, TObjectEvent{});
        EXPECT_EQ(lock.mToolStage, 0);
    }
    EXPECT_TRUE(lock.mVisible);
    // Three tool uses each gave gear, record 0, after the two from the chest.
    EXPECT_EQ(mGivings.mGiven, (std::vector<std::string>{"rope", "hook", "gear", "gear", "gear"}));

    // For "tooltool", a click at stage 1 gives b and a tool use at stage 0 gives a.
    TObject& both = Make(R"(id="both" tools="a;b" exe="tooltool")");
    both.mClickStage = 1;
    both.mToolStage = 0;
    both.mExecuter->AfterClick(&both, TObjectEvent{});
    both.mExecuter->AfterTool(&both, TObjectEvent{});
    // 2 from the chest, 3 from the lock and 2 from both make 7 since the clear, which puts b at
    // index 5 and a at 6.
    EXPECT_EQ(GivenToolRecords().size(), 7u);
    EXPECT_EQ(GivenToolRecords()[5].mName, "b");
    EXPECT_EQ(GivenToolRecords()[6].mName, "a");
    GivenToolRecords().clear();
}

// A freeze count of the least int holds the stage below it without
// overflowing: like any count below one, no record is given.
TEST_F(Executers, AFreezeCountOfTheLeastIntGivesNothing)
{
    GivenToolRecords().clear();
    // The ftc attribute is read into mFreezeToolClicks.
    TObject& lock = Make(R"(id="lock" tools="gear;spring" tool="key" ftc="-2147483648" hideaftertaketool="0")");
    ASSERT_EQ(lock.mExecuter, TExecuterRegistry::Find("toolaftertool"));
    ASSERT_EQ(lock.mFreezeToolClicks, INT32_MIN);
    lock.mToolStage = 0;
    lock.mExecuter->AfterTool(&lock, TObjectEvent{});
    // The stage is set to the freeze count itself rather than to one below it, which would
    // overflow.
    EXPECT_EQ(lock.mToolStage, INT32_MIN);
    EXPECT_TRUE(GivenToolRecords().empty());
}

// A saved rotation index below zero starts the rotation over instead of
// reading before the hint list.
TEST_F(Executers, ANegativeSavedHintIndexStartsTheRotationOver)
{
    TObject& o = Make(R"(hint="A,B,C")");
    TBaseBuffer saved;
    // A single save is patched afresh for each index, so one trial's value cannot leak into the
    // next.
    o.SaveState(saved);
    // -32768 is the least int16.
    for (int16_t index : {int16_t(-1), int16_t(-5), int16_t(-32768)})
    {
        SCOPED_TRACE(index);
        TBaseBuffer buffer;
        buffer.mData = saved.mData;
        // The rotation index is the record's 18th and 19th bytes.
        buffer.mData[17] = uint8_t(uint16_t(index) & 0xFF);
        buffer.mData[18] = uint8_t(uint16_t(index) >> 8);
        o.LoadState(buffer);
        std::string text;
        o.GetHintText(text, TObjectEvent{});
        // The first call after loading gives the first text and the next gives the second, just as
        // on a new object.
        EXPECT_EQ(text, "A");
        o.GetHintText(text, TObjectEvent{});
        EXPECT_EQ(text, "B");
    }
}

TEST_F(Executers, HintRotationAndItsSources)
{
    // Concatenates n successive hints from the same object, so the output shows the order of the
    // rotation.
    auto hints = [&](TObject& o, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
        {
            std::string text;
            o.GetHintText(text, TObjectEvent{});
            out += text;
        }
        return out;
    };
    // The first text is shown once and the rest then cycle: with A,B,C, seven calls give A, B, C,
    // B, C, B, C.
    EXPECT_EQ(hints(Make(R"(hint="A,B,C")"), 7), "ABCBCBC");
    EXPECT_EQ(hints(Make(R"(hint="A,B")"), 4), "ABBB");
    EXPECT_EQ(hints(Make(R"(hint="A")"), 3), "AAA");
    // When the object is locked, hintlocked replaces hint, and two calls both give L.
    EXPECT_EQ(hints(Make(R"(hint="A" hintlocked="L,M" locked="1")"), 2), "LL");
    EXPECT_EQ(hints(Make(R"(hint="A" locked="1")"), 1), "");
    TObject& waiting = Make(R"(hint="A" hinttool="T")");
    // hinttool is shown until mToolApplied is set, and then the normal hint takes over.
    EXPECT_EQ(hints(waiting, 1), "T");
    waiting.mToolApplied = true;
    EXPECT_EQ(hints(waiting, 1), "A");

    // "phint": no texts of its own, so the parent answers.
    TObject& parent = Make(R"(hint="P")");
    TObject& child = Make(R"()");
    child.mParentObject = &parent;
    // A child with no hint of its own falls back to its parent's hint, and phint="0" turns that
    // fallback off.
    EXPECT_EQ(hints(child, 1), "P");
    TObject& orphan = Make(R"(phint="0")");
    orphan.mParentObject = &parent;
    EXPECT_EQ(hints(orphan, 1), "");
    // hintexe naming the xo executer yields no text, even with a hint given.
    TObject& other = Make(R"(hintexe="xo" hint="A")");
    EXPECT_EQ(hints(other, 1), "");
}

TEST_F(Executers, WrongToolHints)
{
    // The wrong-tool hints are child elements, which Make's single-element form cannot express, so
    // this object is built directly and has no owner space or listener.
    mDocs.emplace_back(std::make_unique<TXmlDocument>());
    ASSERT_EQ(mDocs.back()->Parse(R"(<o hint="A"><wrongtoolhint tool="axe" hints="Blunt"/>)"
                                  R"(<wrongtoolhint tool="saw" hints="S1,S2"/></o>)"),
              tinyxml2::XML_SUCCESS);
    TObject o;
    o.LoadDescription(mDocs.back()->RootElement(), "");
    TTool axe;
    axe.mId = "axe";
    TTool saw;
    saw.mId = "saw";
    TTool rope;
    rope.mId = "rope";
    auto hint = [&](TTool* tool) {
        std::string text;
        // The flag is set before every call because the call clears it.
        o.mWrongTool = true;
        // The fourth event field carries the tool held at the time.
        o.GetHintText(text, TObjectEvent{0, 0, 1, tool});
        return text;
    };
    EXPECT_EQ(hint(&axe), "Blunt");
    // Two hints: the last is never picked.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(hint(&saw), "S1");
    // A tool with no wrongtoolhint entry falls back to WrongTool1.
    EXPECT_EQ(hint(&rope), "WrongTool1");
    EXPECT_FALSE(o.mWrongTool);
    // Holding a tool without the wrong-tool flag: no hint.
    std::string text = "x";
    // The text starts as x so the test can show the call clears it.
    o.GetHintText(text, TObjectEvent{0, 0, 1, &rope});
    EXPECT_EQ(text, "");
}
