// Reaction lists: the readers' item rules, the order in which an object hands
// its lists to its listener after a click, a tool and an event, flags and
// states, and the tool records it hands out.
#include "scene/HintStore.h"
#include "scene/Object.h"
#include "scene/ObjectListener.h"
#include "scene/ReactionLists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Writes each reference as space/pocket/object and separates entries with commas, so "//a" is an
// object alone and "hall//door" an object in a space with no pocket.
std::string JoinReactions(const std::vector<TObjectRef>& entries)
{
    std::string out;
    for (const TObjectRef& ref : entries)
        out += (out.empty() ? "" : ",") + ref.mSpace + "/" + ref.mPocket + "/" + ref.mObject;
    return out;
}

// The same comma shape for plain name lists.
std::string JoinReactions(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ",") + name;
    return out;
}

// Writes every call as one line: operation and what it was handed.
class RecordingListener : public TObjectListener
{
public:
    // Names are run together and the delay is cut to three characters: 0.1 prints as "0.100000"
    // and is recorded as "0.1".
    void OnGiveTools(const std::vector<TToolRecord*>& records, TObject*, float delay) override
    {
        std::string names;
        for (const TToolRecord* record : records)
            names += record->mName;
        mCalls.push_back("give " + names + " " + std::to_string(delay).substr(0, 3));
    }
    void OnObjectClicked(TObject*) override { mCalls.push_back("clicked"); }
    void OnSetFlag(const TFlagRecord& flag, TObject*) override
    {
        // The flag's text follows the colon, so a flag without text ends in ":".
        mCalls.push_back("flag " + flag.mName + "=" + std::to_string(flag.mValue) + ":" + flag.mText);
    }
    void OnFlagsChanged() override { mCalls.push_back("flags changed"); }
    void OnUnlockObjects(const std::vector<TObjectRef>& e) override { mCalls.push_back("unlock " + JoinReactions(e)); }
    void OnLockObjects(const std::vector<TObjectRef>& e) override { mCalls.push_back("lock " + JoinReactions(e)); }
    void OnActivateObjects(const std::vector<TObjectRef>& e) override { mCalls.push_back("activate " + JoinReactions(e)); }
    void OnDeactivateObjects(const std::vector<TObjectRef>& e) override
    {
        mCalls.push_back("deactivate " + JoinReactions(e));
    }
    void OnShowObjects(const std::vector<TObjectRef>& e) override { mCalls.push_back("show " + JoinReactions(e)); }
    void OnHideObjects(const std::vector<TObjectRef>& e) override { mCalls.push_back("hide " + JoinReactions(e)); }
    void OnRunEffector(const std::vector<TObjectRef>& e, TObject*) override { mCalls.push_back("eff " + JoinReactions(e)); }
    void OnRunEffectors(const std::vector<TObjectRef>& e, TObject*) override { mCalls.push_back("effs " + JoinReactions(e)); }
    void OnAddTasks(const std::vector<std::string>& n, TObject*) override { mCalls.push_back("tasks " + JoinReactions(n)); }
    void OnRemoveTasks(const std::vector<std::string>& n, TObject*) override { mCalls.push_back("tasksr " + JoinReactions(n)); }
    void OnAddObjects(const std::vector<std::string>& n, TObject*) override { mCalls.push_back("aobj " + JoinReactions(n)); }
    void OnRemoveObjects(const std::vector<std::string>& n, TObject*) override { mCalls.push_back("robj " + JoinReactions(n)); }
    void OnChangeObjects(const std::vector<std::string>& n, TObject*) override { mCalls.push_back("cobj " + JoinReactions(n)); }

    std::vector<std::string> mCalls;
};

// Only SetValue is recorded, as name=value, which is how states handed out after an event show up;
// the other queries answer fixed values.
class StateStore : public TObjectHintStore
{
public:
    bool IsXoEffectOn() const override { return false; }
    int GetHintOption() const override { return 0; }
    bool HasPair(const std::string&, const std::string&) const override { return false; }
    void SetValue(const std::string& name, const std::string& value) override
    {
        mSet.push_back(name + "=" + value);
    }
    std::vector<std::string> mSet;
};

// An object read from one element, with a recording listener.
class ReactionFixture : public ::testing::Test
{
protected:
    // Reads the reaction lists and the tool record lists from the same root, then attaches the
    // listener; on a parse failure ASSERT_EQ returns from Read, leaving the object unread.
    void Read(const char* xml)
    {
        ASSERT_EQ(mDoc.Parse(xml), tinyxml2::XML_SUCCESS);
        mObject.ReadReactionLists(mDoc.RootElement());
        mObject.ReadToolRecordLists(mDoc.RootElement());
        mObject.SetListener(&mListener);
    }
    TXmlDocument mDoc;
    TObject mObject;
    RecordingListener mListener;
};

} // namespace

TEST(ReactionListReaders, ObjectItemsAndStages)
{
    struct Case
    {
        const char* value;
        const char* alternative;
        std::vector<std::string> stages;
    };
    // Semicolons divide stages and blank segments are dropped, while "," alone makes a stage with
    // no entries; one dot splits space from object, two split space, pocket and object, and a
    // longer path gives an entry with all parts empty. The alternative is read only when the value
    // is empty.
    const Case cases[] = {
        {"a;;b", "", {"//a", "//b"}},
        {"a;,;b", "", {"//a", "", "//b"}},
        {";", "", {}},
        {" ; ;", "", {}},
        {"", "", {}},
        {"hall.door, hall.box.key", "", {"hall//door,hall/box/key"}},
        {"a.b.c.d", "", {"//"}},
        {"...", "", {"//"}},
        {"", "short", {"//short"}},
        {"long", "short", {"//long"}},
    };
    for (const Case& c : cases)
    {
        // Starting from four empty stages shows the reader replacing them: even an empty value
        // leaves no stage behind.
        TObjectStages stages(4);
        ReadStageObjectLists(c.value, c.alternative, stages);
        std::vector<std::string> got;
        for (const auto& stage : stages)
            got.push_back(JoinReactions(stage));
        EXPECT_EQ(got, c.stages) << c.value << " | " << c.alternative;
    }
}

TEST(ReactionListReaders, FlagStateAndTaskItems)
{
    struct FlagCase
    {
        const char* item;
        const char* name;
        int value;
        const char* text;
    };
    // open.3 gives a value, open.yes a text, open.2.note both, and an item of four parts leaves
    // the name empty.
    const FlagCase flags[] = {
        {"open", "open", 0, ""},      {"open.3", "open", 3, ""},          {"open.yes", "open", 0, "yes"},
        {"open.0", "open", 0, "0"},   {"open.2.note", "open", 2, "note"}, {"open.-4", "open", -4, ""},
        {"a.1.b.c", "", 0, ""},
    };
    for (const FlagCase& c : flags)
    {
        TFlagStages stages;
        ReadStageFlagLists(c.item, stages);
        ASSERT_EQ(stages.size(), 1u) << c.item;
        ASSERT_EQ(stages[0].size(), 1u) << c.item;
        EXPECT_EQ(stages[0][0].mName, c.name) << c.item;
        EXPECT_EQ(stages[0][0].mValue, c.value) << c.item;
        EXPECT_EQ(stages[0][0].mText, c.text) << c.item;
    }

    TStateStages states;
    // A state item of one or three parts still takes a place in the stage, with empty name and
    // value.
    ReadStageStateLists("door.open, lone, a.b.c", states);
    ASSERT_EQ(states.size(), 1u);
    ASSERT_EQ(states[0].size(), 3u);
    EXPECT_EQ(states[0][0].mName, "door");
    EXPECT_EQ(states[0][0].mValue, "open");
    for (int i : {1, 2})
    {
        EXPECT_TRUE(states[0][i].mName.empty());
        EXPECT_TRUE(states[0][i].mValue.empty());
    }

    // The three non-object readers keep what they had for an empty value.
    TTaskStages tasks{{"kept"}};
    ReadStageTaskLists("", tasks);
    ASSERT_EQ(tasks.size(), 1u);
    // Items are trimmed and keep their dots; the trailing "," makes an empty second stage, and the
    // kept stage is replaced.
    ReadStageTaskLists("find.key, open ; ,", tasks);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(JoinReactions(tasks[0]), "find.key,open");
    EXPECT_TRUE(tasks[1].empty());
}

TEST(ReactionListReaders, ToolRecordModes)
{
    std::vector<std::unique_ptr<TToolRecord>> tools;
    TObject owner;
    // No second field or "true" gives mode 0, "false" mode 1 and another word mode 2, with d
    // keeping its third field as second name; the lone "," gives no record, and each record starts
    // unused and owned by the given object.
    ReadToolRecords("a; b,true; c,false; d,maybe,second; e,,third; ,", &owner, tools);
    struct Expect
    {
        const char* name;
        int mode;
        const char* second;
    };
    const Expect expected[] = {{"a", 0, ""}, {"b", 0, ""}, {"c", 1, ""}, {"d", 2, "second"}, {"e", 2, ""}};
    ASSERT_EQ(tools.size(), std::size(expected));
    for (size_t i = 0; i < tools.size(); ++i)
    {
        EXPECT_EQ(tools[i]->mName, expected[i].name);
        EXPECT_EQ(tools[i]->mGiveMode, expected[i].mode) << expected[i].name;
        EXPECT_EQ(tools[i]->mSecondName, expected[i].second) << expected[i].name;
        EXPECT_FALSE(tools[i]->mUsed);
        EXPECT_EQ(tools[i]->mOwner, &owner);
    }

    std::vector<std::unique_ptr<TToolRecord>> ae;
    // Only two-field items are read, so "lone" and the three-field item are dropped, and the
    // mapping is reversed: "true" gives mode 1, "false" or another word mode 0; no owner is
    // passed, so it stays null.
    ReadToolRecordsAe("x,true; y,false; lone; z,w,extra; v,other", ae);
    ASSERT_EQ(ae.size(), 3u);
    EXPECT_EQ(ae[0]->mName, "x");
    EXPECT_EQ(ae[0]->mGiveMode, 1);
    EXPECT_EQ(ae[1]->mGiveMode, 0);
    EXPECT_EQ(ae[2]->mName, "v");
    EXPECT_EQ(ae[2]->mGiveMode, 0);
    EXPECT_EQ(ae[2]->mOwner, nullptr);
}

TEST(ReactionListReaders, AdvanceStopsBeforeTheLimit)
{
    // From -1 the index advances to 0 and then 1; with limit 2 a further call returns false and
    // leaves it at 1, the last valid stage.
    int32_t index = -1;
    EXPECT_TRUE(AdvanceStageIndex(index, 2));
    EXPECT_TRUE(AdvanceStageIndex(index, 2));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(AdvanceStageIndex(index, 2));
    EXPECT_EQ(index, 1);
}

TEST_F(ReactionFixture, LongKeyWinsOverShortKey)
{
    // The long name wins where both hold text; lockafterclick is empty, so the short lac is read.
    // Lock is handed before unlock.
    Read(R"(<o unlockafterclick="long" uac="short" lac="onlyshort" lockafterclick=""/>)");
    mObject.mClickStage = 0;
    mObject.RunAfterClickLists(0, 0);
    EXPECT_EQ(mListener.mCalls, (std::vector<std::string>{"lock //onlyshort", "unlock //long"}));
}

TEST_F(ReactionFixture, ClickHandsOverInItsOrder)
{
    // Only stage 1 of each list is handed; the tool-only and event-only lists and the flags are
    // not handed by a click.
    Read(R"(<o lac="l0;l1" uac="u0;u1" vac="v0;v1" hac="h0;h1" vaccf="vc0;vc1" haccf="hc0;hc1"
            aac="a0;a1" dac="d0;d1" tasks="t0;t1" tasksr="r0;r1" esac="es0;es1" eac="e0;e1"
            robjafterclick="ro" cobjafterclick="co" aobjafterclick="ao1,ao2"
            flags="f0;f1.7" lat="toolonly" uae="eventonly"/>)");
    mObject.mClickStage = 1;
    // robj and cobj have only a stage 0, so nothing of them is handed at stage 1, while both aobj
    // names are handed together.
    mObject.RunAfterClickLists(5, 5);
    const std::vector<std::string> expected = {
        "lock //l1",   "unlock //u1", "show //v1",     "hide //h1",    "show //vc1",
        "hide //hc1",  "activate //a1", "deactivate //d1", "tasks t1",  "tasksr r1",
        "effs //es1",  "eff //e1",    "aobj ao1,ao2",
    };
    EXPECT_EQ(mListener.mCalls, expected);
    // Flags belong to the whole click sequence, not to the hand-over.
    mListener.mCalls.clear();
    // Flags of stage 1 are applied on their own: f1 with value 7 and no text, then one flags
    // changed.
    mObject.ApplyStageFlags(1, mObject.mFlags[TObject::kAfterClick]);
    EXPECT_EQ(mListener.mCalls, (std::vector<std::string>{"flag f1=7:", "flags changed"}));
}

TEST_F(ReactionFixture, ToolHandsOverInTheClickOrder)
{
    Read(R"(<o lat="l" uat="u" vat="v" hat="h" vatcf="vc" hatcf="hc" aat="a" dat="d" ttasks="t"
            ttasksr="r" esat="es" eat="e" robjaftertool="ro" cobjaftertool="co" aobjaftertool="ao"
            lac="clickonly"/>)");
    // The click order again, now with robj and cobj since stage 0 is asked for, and without the
    // click-only lac.
    mObject.mToolStage = 0;
    mObject.RunAfterToolLists(0, 0);
    const std::vector<std::string> expected = {
        "lock //l", "unlock //u", "show //v",  "hide //h", "show //vc", "hide //hc", "activate //a", "deactivate //d",
        "tasks t",  "tasksr r",   "effs //es", "eff //e",  "robj ro",   "cobj co",   "aobj ao",
    };
    EXPECT_EQ(mListener.mCalls, expected);
}

TEST_F(ReactionFixture, EventHandsOverThenFlagsAndStates)
{
    StateStore store;
    // The store is global, so it is reset to null below before this local store goes away.
    SetObjectHintStore(&store);
    Read(R"(<o aae="a" dae="d" lae="l" uae="u" vae="v" hae="h" eae="e" esae="es" etasks="t" etasksr="r"
            robjafterevent="ro" cobjafterevent="co" aobjafterevent="ao" eflags="x.1,y.note"
            estates="door.open"/>)");
    // Stage -1 hands nothing and sets no state.
    mObject.RunAfterEventLists(-1);
    EXPECT_TRUE(mListener.mCalls.empty());
    EXPECT_TRUE(store.mSet.empty());

    mObject.RunAfterEventLists(0);
    // Unlike the click, activation comes first and eff precedes effs; the flags follow the lists,
    // split by ",", with y's non-numeric part taken as text, then a single flags changed.
    const std::vector<std::string> expected = {
        "activate //a", "deactivate //d", "lock //l", "unlock //u", "show //v", "hide //h",
        "eff //e",      "effs //es",      "tasks t",  "tasksr r",   "robj ro",  "cobj co",
        "aobj ao",      "flag x=1:",      "flag y=0:note", "flags changed",
    };
    EXPECT_EQ(mListener.mCalls, expected);
    EXPECT_EQ(store.mSet, (std::vector<std::string>{"door=open"}));
    SetObjectHintStore(nullptr);

    // Without a store of adventure states they are dropped silently.
    mObject.RunAfterEventLists(0);
}

TEST_F(ReactionFixture, StagesBeyondAListAndPlainListsHandedWhole)
{
    // lac has one stage and aobj one list: stage 0 hands both, stage 1 only the aobj list, stage 2
    // nothing.
    Read(R"(<o lac="only0" aobjafterclick="one,two"/>)");
    std::vector<std::vector<std::string>> perStage;
    for (int stage = 0; stage < 3; ++stage)
    {
        mListener.mCalls.clear();
        mObject.mClickStage = stage;
        mObject.RunAfterClickLists(0, 0);
        perStage.push_back(mListener.mCalls);
    }
    EXPECT_EQ(perStage[0], (std::vector<std::string>{"lock //only0", "aobj one,two"}));
    EXPECT_EQ(perStage[1], (std::vector<std::string>{"aobj one,two"}));
    EXPECT_TRUE(perStage[2].empty());

    mListener.mCalls.clear();
    // Stage -1 hands nothing, and without a listener a valid stage hands nothing either.
    mObject.mClickStage = -1;
    mObject.RunAfterClickLists(0, 0);
    mObject.SetListener(nullptr);
    mObject.mClickStage = 0;
    mObject.RunAfterClickLists(0, 0);
    EXPECT_TRUE(mListener.mCalls.empty());
}

TEST_F(ReactionFixture, ToolRecordsSetTheClickLimitAndAreHandedOut)
{
    // Three records and no limit set before make mMaxClicks the record count; HasToolRecord
    // reports only records already used.
    Read(R"(<o tools="a;b,false;c"/>)");
    EXPECT_EQ(mObject.mMaxClicks, 3);
    EXPECT_FALSE(mObject.HasToolRecord("a"));
    // The given records form a global list shared with other tests, so growth is measured from its
    // size here.
    const size_t before = GivenToolRecords().size();

    // Giving record 0 hands its tool with a 0.1 delay, then reports a click.
    EXPECT_TRUE(mObject.GiveToolRecord(0, mObject.mToolRecords));
    EXPECT_EQ(mListener.mCalls, (std::vector<std::string>{"give a 0.1", "clicked"}));
    mListener.mCalls.clear();
    // "false" only marks the record used: no tools to give, yet still clicked.
    EXPECT_TRUE(mObject.GiveToolRecord(1, mObject.mToolRecords));
    EXPECT_EQ(mListener.mCalls, (std::vector<std::string>{"clicked"}));
    EXPECT_TRUE(mObject.mToolRecords[1]->mUsed);
    ASSERT_EQ(GivenToolRecords().size(), before + 2);
    EXPECT_EQ(GivenToolRecords().back().mName, "b");

    mListener.mCalls.clear();
    // Indexes outside the list and the empty second list are refused without any call.
    EXPECT_FALSE(mObject.GiveToolRecord(-1, mObject.mToolRecords));
    EXPECT_FALSE(mObject.GiveToolRecord(3, mObject.mToolRecords));
    EXPECT_FALSE(mObject.GiveToolRecord(0, mObject.mToolRecordsAe));
    EXPECT_TRUE(mListener.mCalls.empty());

    EXPECT_TRUE(mObject.HasToolRecord("a"));
    // Names are compared case-sensitively.
    EXPECT_FALSE(mObject.HasToolRecord("A"));
    EXPECT_FALSE(mObject.AllToolRecordsUsed());
    EXPECT_TRUE(mObject.GiveToolRecord(2, mObject.mToolRecords));
    EXPECT_TRUE(mObject.AllToolRecordsUsed());
}

TEST(ReactionLists, ExplicitClickLimitStaysAndQueriesLookIntoChildren)
{
    TXmlDocument doc;
    ASSERT_EQ(doc.Parse(R"(<o tools="a;b"/>)"), tinyxml2::XML_SUCCESS);
    TObject parent;
    // A limit set before reading is not replaced by the record count.
    parent.mMaxClicks = 7;
    parent.ReadToolRecordLists(doc.RootElement());
    EXPECT_EQ(parent.mMaxClicks, 7);
    for (auto& record : parent.mToolRecords)
        record->mUsed = true;

    auto* child = new TObject;
    parent.AddChild(child);
    // A child's record of the second kind counts for the parent: unused, it keeps
    // AllToolRecordsUsed false and HasToolRecord does not report it; once used, both change.
    ReadToolRecordsAe("hidden,true", child->mToolRecordsAe);
    EXPECT_FALSE(parent.AllToolRecordsUsed());
    EXPECT_FALSE(parent.HasToolRecord("hidden"));
    child->mToolRecordsAe[0]->mUsed = true;
    EXPECT_TRUE(parent.HasToolRecord("hidden"));
    EXPECT_TRUE(parent.AllToolRecordsUsed());
}

TEST(ReactionLists, LastStageAndFinishFollowTheToolList)
{
    TObject clicked;
    // Without tools the click limit decides: FinishStages sets the click stage to the limit 2,
    // which IsLastStage reports as last.
    clicked.mMaxClicks = 2;
    EXPECT_FALSE(clicked.IsLastStage());
    clicked.FinishStages();
    EXPECT_EQ(clicked.mClickStage, 2);
    EXPECT_TRUE(clicked.IsLastStage());

    TObject tooled;
    // With a tool list the tool stage decides: a click stage of 5 is not last, and FinishStages
    // moves only the tool stage, to its limit 1.
    tooled.mTools = {"lamp"};
    tooled.mMaxToolClicks = 1;
    tooled.mClickStage = 5;
    EXPECT_FALSE(tooled.IsLastStage());
    tooled.FinishStages();
    EXPECT_EQ(tooled.mToolStage, 1);
    EXPECT_EQ(tooled.mClickStage, 5);
    EXPECT_TRUE(tooled.IsLastStage());
}
