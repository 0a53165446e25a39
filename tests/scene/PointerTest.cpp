// Pointer input on scene objects: the order in which a press, a click, a tool
// use, a move and a release reach the hook, the reaction lists, the executer,
// the space and the listener; refused presses; stage limits; tool queries.
#include "scene/Executer.h"
#include "scene/HintStore.h"
#include "scene/Object.h"
#include "scene/ObjectListener.h"
#include "scene/ObjectSpace.h"
#include "scene/Tool.h"
#include "scene/ToolList.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Joins the recorded calls with " | " between them and nothing before the first, so an empty
// record gives an empty string; every expected string in these tests is written in this shape.
std::string Join(const Calls& calls)
{
    std::string out;
    for (const std::string& call : calls)
        out += (out.empty() ? "" : " | ") + call;
    return out;
}

// Concatenates only the object part of each reference, with no separator, so the uac list "lid" is
// recorded as "unlock lid".
std::string Names(const std::vector<TObjectRef>& entries)
{
    std::string out;
    for (const TObjectRef& ref : entries)
        out += ref.mObject;
    return out;
}

// Each callback appends one line to the calls vector it shares with the executer, the space and
// the hook object, so one vector shows the order in which all of them were reached.
class Listener : public TObjectListener
{
public:
    explicit Listener(Calls& calls) : mCalls(calls) {}
    // The applied flag is written as 0 or 1, so a tool that took effect shows as "applied door 1".
    void OnObjectToolApplied(TObject* o, TTool*, bool applied) override
    {
        mCalls.push_back("applied " + o->mName + " " + std::to_string(applied));
    }
    void OnObjectClicked(TObject* o) override { mCalls.push_back("clicked " + o->mName); }
    void OnSetFlag(const TFlagRecord& flag, TObject*) override
    {
        mCalls.push_back("flag " + flag.mName + "=" + std::to_string(flag.mValue));
    }
    void OnFlagsChanged() override { mCalls.push_back("flags changed"); }
    void OnUnlockObjects(const std::vector<TObjectRef>& e) override { mCalls.push_back("unlock " + Names(e)); }
    void OnObjectMouseEnter(TObject* o, const TObjectEvent&) override { mCalls.push_back("enter " + o->mName); }
    void OnObjectMouseLeave(TObject* o, const TObjectEvent&) override { mCalls.push_back("leave " + o->mName); }
    void OnObjectMouseOver(TObject* o, const TObjectEvent&) override { mCalls.push_back("over " + o->mName); }
    void OnObjectMouseDown(TObject* o, const TObjectEvent&) override { mCalls.push_back("down " + o->mName); }
    void OnObjectMouseUp(TObject* o, const TObjectEvent&) override { mCalls.push_back("up " + o->mName); }
    Calls& mCalls;
};

// A click goes through FilterClick first, which records "filter" and returns mPass, so setting
// mPass to false refuses a press after the filter line; CanApplyTool refuses the part whose name
// equals mRefusedPart.
class RecordingExecuter : public TExecuter
{
public:
    explicit RecordingExecuter(Calls& calls) : mCalls(calls) {}
    bool CanApplyTool(TObject*, const std::string& part) override { return part != mRefusedPart; }
    bool FilterClick(TObject*, const TObjectEvent&) override
    {
        mCalls.push_back("filter");
        return mPass;
    }
    void AfterClick(TObject*, const TObjectEvent&) override { mCalls.push_back("exe click"); }
    void AfterTool(TObject*, const TObjectEvent&) override { mCalls.push_back("exe tool"); }
    void OnMouseMove(TObject* o, const TObjectEvent&) override { mCalls.push_back("exe move " + o->mName); }
    void OnMouseUp(TObject*, const TObjectEvent&) override { mCalls.push_back("exe up"); }
    Calls& mCalls;
    bool mPass = true;
    std::string mRefusedPart;
};

// A space with no parent and no draw offset, named "hall"; its sounds are recorded as "sound
// <name>", which is how the click, need-tool, enter and leave sounds appear in the call lists.
class Space : public TObjectSpace
{
public:
    explicit Space(Calls& calls) : mCalls(calls) {}
    const std::string& GetSpaceName() const override { return mName; }
    TObjectSpace* GetParentSpace() const override { return nullptr; }
    float GetDrawOffsetX() const override { return 0; }
    float GetDrawOffsetY() const override { return 0; }
    int GetKind() const override { return 1; }
    void PlaySpaceSound(const std::string& name) override { mCalls.push_back("sound " + name); }
    Calls& mCalls;
    std::string mName = "hall";
};

// Reports its click hook and activation.
class HookObject : public TObject
{
public:
    explicit HookObject(Calls& calls) : mCalls(calls) {}
    // The tests expect the stage passed here to be one above the click stage left afterwards: the
    // first click leaves mClickStage at 0 and records "hook 1".
    void OnClicked(int stage, int, int) override { mCalls.push_back("hook " + std::to_string(stage)); }
    void Activate(int stage, int x, int y) override
    {
        // The base Activate runs after recording, so the object's own activation still happens;
        // the tool test shows "activate 1" right after "tool apply 0".
        mCalls.push_back("activate " + std::to_string(stage));
        TObject::Activate(stage, x, y);
    }
    Calls& mCalls;
};

// Tool with a fixed id, completeness and kind; each apply is recorded together with the stage it
// was given.
class Tool : public TTool
{
public:
    Tool(Calls& calls, const std::string& id, bool complete, int kind = 0)
        : mCalls(calls), mComplete(complete), mKind(kind)
    {
        // mId belongs to the base class, so it is assigned in the body rather than in the
        // initialiser list.
        mId = id;
    }
    int32_t GetKind() const override { return mKind; }
    bool IsCompleted() const override { return mComplete; }
    void Apply(int, int, int stage) override { mCalls.push_back("tool apply " + std::to_string(stage)); }
    Calls& mCalls;
    bool mComplete = true;
    int mKind = 0;
};

// Objects read from a description, a 10 x 10 rectangle at (0, 0) unless the
// description says otherwise; the executer records when asked to.
class Pointer : public ::testing::Test
{
protected:
    // Builds the element from default attributes plus the caller's, and keeps documents and
    // objects in vectors of unique_ptr so the returned reference stays valid when later calls grow
    // the vectors. The owner space is set before the description is read and the listener after;
    // the executer is attached only on request, so tests passing false see no "filter" or "exe"
    // lines.
    HookObject& Make(const std::string& attributes, bool recordExecuter = true)
    {
        const std::string xml = R"(<o cob="1" w="10" h="10" soundtool="" )" + attributes + "/>";
        auto& doc = mDocs.emplace_back(std::make_unique<TXmlDocument>());
        EXPECT_EQ(doc->Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
        auto& object = mObjects.emplace_back(std::make_unique<HookObject>(mCalls));
        object->mOwnerSpace = &mSpace;
        object->LoadDescription(doc->RootElement(), "");
        object->SetListener(&mListener);
        if (recordExecuter)
            object->mExecuter = &mExecuter;
        return *object;
    }
    // Returns the joined calls and clears them, so each expectation sees only what happened since
    // the previous Take.
    std::string Take()
    {
        std::string out = Join(mCalls);
        mCalls.clear();
        return out;
    }
    // A null tool means a plain press; a tool pointer makes it a tool use.
    static TObjectEvent At(int x, int y, TTool* tool = nullptr) { return TObjectEvent{x, y, 1, tool}; }

    // Declared before the three doubles that keep a reference to it, so it is constructed first,
    // since members are built in declaration order.
    Calls mCalls;
    Listener mListener{mCalls};
    RecordingExecuter mExecuter{mCalls};
    Space mSpace{mCalls};
    std::vector<std::unique_ptr<TXmlDocument>> mDocs;
    std::vector<std::unique_ptr<HookObject>> mObjects;
};

} // namespace

// A press on a fresh object runs the filter, the hook, the stage-0 unlock list, the executer, the
// listener's click, the sound and the flags before the listener hears the down; the click stage
// moves from -1 to 0.
TEST_F(Pointer, PressMakesAClickInItsOrder)
{
    HookObject& o = Make(R"(id="box" uac="lid" sound="creak" flags="open.1")");
    EXPECT_TRUE(o.OnMouseDown(At(5, 5)));
    EXPECT_EQ(Take(), "filter | hook 1 | unlock lid | exe click | clicked box | sound creak | flag open=1 | "
                      "flags changed | down box");
    EXPECT_EQ(o.mClickStage, 0);
}

TEST_F(Pointer, RefusedPressesReachNoListener)
{
    // A locked object and a point outside the 10 x 10 rectangle are refused before the filter, so
    // nothing at all is recorded.
    HookObject& locked = Make(R"(id="a" locked="1")");
    EXPECT_FALSE(locked.OnMouseDown(At(5, 5)));
    EXPECT_EQ(Take(), "");

    HookObject& missed = Make(R"(id="b")");
    EXPECT_FALSE(missed.OnMouseDown(At(15, 5)));
    EXPECT_EQ(Take(), "");

    // A pending click delay is checked after the filter, so "filter" is still recorded for the
    // refused press.
    HookObject& delayed = Make(R"(id="c")");
    delayed.mClickDelayLeft = 0.5f;
    EXPECT_FALSE(delayed.OnMouseDown(At(5, 5)));
    EXPECT_EQ(Take(), "filter");
    // 0.6 seconds of update covers the 0.5 left, so the next press is taken and clicked.
    delayed.Update(0.6f);
    EXPECT_TRUE(delayed.OnMouseDown(At(5, 5)));
    EXPECT_EQ(Take(), "filter | hook 1 | exe click | clicked c | down c");

    HookObject& filtered = Make(R"(id="d")");
    // A refusing filter stops the press right after "filter", and the click stage keeps its start
    // value of -1.
    mExecuter.mPass = false;
    EXPECT_FALSE(filtered.OnMouseDown(At(5, 5)));
    EXPECT_EQ(Take(), "filter");
    EXPECT_EQ(filtered.mClickStage, -1);
}

TEST_F(Pointer, ToolUseInItsOrder)
{
    // The key is complete and listed, so it is applied, the object activated and the uat list
    // handed over before the executer and the listener hear of it; toolpower="5" ends up as the
    // key's current power.
    HookObject& o = Make(R"(id="door" tool="key" uat="hall" toolpower="5" tflags="opened.2")");
    Tool key(mCalls, "key", true);
    key.mPowerTime = 2.0f;
    EXPECT_TRUE(o.OnMouseDown(At(5, 5, &key)));
    EXPECT_EQ(Take(), "filter | tool apply 0 | activate 1 | unlock hall | exe tool | applied door 1 | "
                      "flag opened=2 | flags changed | down door");
    EXPECT_EQ(o.mToolStage, 0);
    EXPECT_TRUE(o.mToolApplied);
    EXPECT_FLOAT_EQ(key.mPower.mCurrent, 5.0f);
    // One tool stage: the next use is not counted, the press is still taken.
    EXPECT_TRUE(o.OnMouseDown(At(5, 5, &key)));
    EXPECT_EQ(Take(), "filter | down door");
}

TEST_F(Pointer, ToolsTheObjectTakesOrNot)
{
    // Each case gives the object's attributes, the tool's id, completeness and kind, then the
    // expected calls, wrong-tool flag and tool stage after one press.
    struct Case
    {
        const char* attributes;
        const char* toolId;
        bool complete;
        int kind;
        const char* calls;
        bool wrongTool;
        int toolStage;
    };
    const Case cases[] = {
        // Taken but not complete: nothing applied, not wrong.
        {R"(id="o" tool="key")", "key", false, 0, "filter | down o", false, -1},
        // Not taken: wrong tool, the press still answers true.
        {R"(id="o" tool="key")", "axe", true, 0, "filter | down o", true, -1},
        {R"(id="o")", "axe", true, 3, "filter | down o", true, -1},
        // A tool that opens the pocket: clicked, no stage counted.
        {R"(id="o" tooltoopenpocket="key" pocket="drawer")", "key", true, 0, "filter | clicked o | down o", false,
         -1},
        {R"(id="o" tooltoopenminigame="key")", "key", true, 0, "filter | clicked o | down o", false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.attributes) + " " + c.toolId);
        // A fresh object per case, so flags and stages of the previous case do not carry over.
        HookObject& o = Make(c.attributes);
        Tool tool(mCalls, c.toolId, c.complete, c.kind);
        EXPECT_TRUE(o.OnMouseDown(At(5, 5, &tool)));
        EXPECT_EQ(Take(), c.calls);
        EXPECT_EQ(o.mWrongTool, c.wrongTool);
        EXPECT_EQ(o.mToolStage, c.toolStage);
    }
    // The wrong-tool text: none for the ghost catcher, else the term (which clears the flag).
    HookObject& o = Make(R"(id="o")");
    // As in the third case, a kind-3 tool on an object without a tool list sets the wrong-tool
    // flag.
    Tool catcher(mCalls, "net", true, 3);
    o.OnMouseDown(At(5, 5, &catcher));
    EXPECT_EQ(o.GetWrongToolReaction(&catcher), "");
    EXPECT_TRUE(o.mWrongTool);
    Tool axe(mCalls, "axe", true);
    EXPECT_EQ(o.GetWrongToolReaction(&axe), "WrongTool1");
    EXPECT_FALSE(o.mWrongTool);
    Take();
}

TEST_F(Pointer, PressWithoutAToolOnAnObjectThatWantsOne)
{
    // Without a tool, an object that wants one is not clicked: only the need_tool sound plays and
    // the click stage stays -1; allowclickwithtool lets the click run and plays the sound after
    // the listener's click.
    HookObject& plain = Make(R"(id="a" tool="key")");
    EXPECT_TRUE(plain.OnMouseDown(At(5, 5)));
    EXPECT_EQ(Take(), "filter | sound need_tool | down a");
    EXPECT_EQ(plain.mClickStage, -1);

    HookObject& allowed = Make(R"(id="b" tool="key" allowclickwithtool="1")");
    EXPECT_TRUE(allowed.OnMouseDown(At(5, 5)));
    EXPECT_EQ(Take(), "filter | hook 1 | exe click | clicked b | sound need_tool | down b");

    // Once the tool stages are done the sound stops.
    HookObject& done = Make(R"(id="c" tool="key")");
    // A tool stage of 0, as one tool use leaves it, silences the need_tool sound.
    done.mToolStage = 0;
    EXPECT_TRUE(done.OnMouseDown(At(5, 5)));
    EXPECT_EQ(Take(), "filter | down c");

    // onclick="0" takes the press but runs no click and plays no sound.
    HookObject& unclickable = Make(R"(id="d" onclick="0")");
    EXPECT_TRUE(unclickable.OnMouseDown(At(5, 5)));
    EXPECT_EQ(Take(), "filter | down d");
}

TEST_F(Pointer, FrozenClicksRepeatTheirLastStage)
{
    // With freezeclicks="2" stages 0 and 1 run, then every later press repeats stage 1 (hook 2,
    // flag s=1), so the stage never nears maxclicks="5" and IsLastStage stays false over all 7
    // presses.
    HookObject& o = Make(R"(id="o" freezeclicks="2" maxclicks="5" flags="s.0;s.1")", false);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_TRUE(o.OnMouseDown(At(5, 5)));
        EXPECT_FALSE(o.IsLastStage());
    }
    EXPECT_EQ(Take(), "hook 1 | clicked o | flag s=0 | flags changed | down o | "
                      "hook 2 | clicked o | flag s=1 | flags changed | down o | "
                      "hook 2 | clicked o | flag s=1 | flags changed | down o | "
                      "hook 2 | clicked o | flag s=1 | flags changed | down o | "
                      "hook 2 | clicked o | flag s=1 | flags changed | down o | "
                      "hook 2 | clicked o | flag s=1 | flags changed | down o | "
                      "hook 2 | clicked o | flag s=1 | flags changed | down o");
    EXPECT_EQ(o.mClickStage, 1);

    // One click only: afterwards a direct press is taken without a click.
    HookObject& once = Make(R"(id="p" maxclicks="1")", false);
    // After the single allowed click IsLastStage is true, and the second press records only "down
    // p".
    EXPECT_TRUE(once.OnMouseDown(At(5, 5)));
    EXPECT_TRUE(once.IsLastStage());
    EXPECT_TRUE(once.OnMouseDown(At(5, 5)));
    EXPECT_EQ(Take(), "hook 1 | clicked p | down p | down p");
}

TEST_F(Pointer, HideOnClickAndTheClickSound)
{
    // hideonclick hides the object during its first click, and the hidden object then refuses the
    // next press.
    HookObject& o = Make(R"(id="o" hideonclick="1" sound="pop")", false);
    EXPECT_TRUE(o.OnMouseDown(At(5, 5)));
    EXPECT_FALSE(o.mVisible);
    EXPECT_EQ(Take(), "hook 1 | clicked o | sound pop | down o");
    EXPECT_FALSE(o.OnMouseDown(At(5, 5)));
}

TEST_F(Pointer, MovesReportEnterLeaveAndOverWithTheTakenFlag)
{
    // Two overlapping objects offered last to first, as a space does.
    HookObject& below = Make(R"(id="below" soundmouseenter="in" soundmouseleave="out")");
    HookObject& above = Make(R"(id="above" x="5")");
    // Both objects share one taken flag per move, above first: the first object hit takes the
    // hover and reports "over", the one below still reports its hit, enter and sound but no over.
    // Each result starts with the two hit digits.
    auto move = [&](int x, int y) {
        bool taken = false;
        const bool hitAbove = above.OnMouseMove(At(x, y), taken);
        const bool hitBelow = below.OnMouseMove(At(x, y), taken);
        return std::to_string(hitAbove) + std::to_string(hitBelow) + " " + Take();
    };
    // At (7, 5) both rectangles hold the point: below spans x 0 to 10, above spans 5 to 15.
    EXPECT_EQ(move(7, 5), "11 exe move above | enter above | over above | exe move below | enter below | sound in");
    // The one that took the hover keeps it; the other reports the enter again.
    EXPECT_EQ(move(8, 5), "11 exe move above | over above | exe move below | enter below | sound in");
    // At (2, 5) only below is hit; above reports its leave, and below, now the first hit, takes
    // the hover.
    EXPECT_EQ(move(2, 5), "01 leave above | exe move below | enter below | sound in | over below");
    // Only below reports a leave, with its leave sound, since above had already left; the repeat
    // move has nothing to report.
    EXPECT_EQ(move(2, 50), "00 leave below | sound out");
    EXPECT_EQ(move(2, 50), "00 ");
}

TEST_F(Pointer, ReleaseReachesTheListenerHitOrNot)
{
    HookObject& o = Make(R"(id="o")");
    // A release on the object reaches the executer and the listener and returns true; a miss
    // reaches only the listener and returns false. A drag returns false even on the object.
    EXPECT_TRUE(o.OnMouseUp(At(5, 5)));
    EXPECT_EQ(Take(), "exe up | up o");
    EXPECT_FALSE(o.OnMouseUp(At(50, 5)));
    EXPECT_EQ(Take(), "up o");
    EXPECT_FALSE(o.OnMouseDrag(At(5, 5)));
}

TEST_F(Pointer, ToolQueries)
{
    Tool key(mCalls, "key", true);
    Tool lamp(mCalls, "lamp", true);
    HookObject& o = Make(R"(id="o" tool="key" tooltoopenpocket="lamp")");
    // The object accepts key through its tool list and lamp through tooltoopenpocket; lamp opens
    // the pocket but no minigame, and a null tool is refused.
    EXPECT_TRUE(o.AcceptsAnyTool());
    EXPECT_TRUE(o.AcceptsTool(&key));
    EXPECT_TRUE(o.AcceptsTool(&lamp));
    EXPECT_TRUE(o.ToolOpensPocket(&lamp));
    EXPECT_FALSE(o.ToolOpensMinigame(&lamp));
    EXPECT_FALSE(o.AcceptsTool(nullptr));
    // The executer may refuse a part.
    mExecuter.mRefusedPart = "key";
    // Once the executer refuses the part "key", the object no longer accepts key although key is
    // in its tool list.
    EXPECT_FALSE(o.AcceptsTool(&key));
    mExecuter.mRefusedPart.clear();

    // Children: the first that takes the tool; by name the direct child answers.
    auto* parent = new TObject();
    auto* grandChild = new TObject();
    grandChild->mTools = {"lamp"};
    parent->AddChild(grandChild);
    o.AddChild(parent);
    // The grandchild answers for lamp although the object itself accepts lamp through its pocket,
    // so the children are asked before the object.
    EXPECT_EQ(o.FindToolTarget(&lamp), grandChild);
    // By name, the direct child under which the match lies is returned, the object itself when its
    // own list holds the name, and null when none does.
    EXPECT_EQ(o.FindByAcceptedTool("lamp"), parent);
    EXPECT_EQ(o.FindByAcceptedTool("key"), &o);
    EXPECT_EQ(o.FindByAcceptedTool("rope"), nullptr);
}

TEST_F(Pointer, ExtremeLimitsFromADescriptionCountNothing)
{
    // A limit of the smallest int32: one below it does not exist, so no click counts.
    HookObject& o = Make(R"(id="o" maxclicks="-2147483648")", false);
    EXPECT_TRUE(o.OnMouseDown(At(5, 5)));
    EXPECT_EQ(o.mClickStage, -1);
    EXPECT_EQ(Take(), "down o");
    // The freeze limit of the smallest int32 holds the stage at the bottom.
    HookObject& frozen = Make(R"(id="p" freezeclicks="-2147483648")", false);
    EXPECT_TRUE(frozen.OnMouseDown(At(5, 5)));
    // The hook receives one above the held stage, -2147483647, the same one-above rule as the
    // first click.
    EXPECT_EQ(frozen.mClickStage, INT32_MIN);
    EXPECT_EQ(Take(), "hook -2147483647 | clicked p | down p");
}

TEST_F(Pointer, WhichObjectsTheHintMayPointAt)
{
    struct Case
    {
        const char* attributes;
        bool hintable;
    };
    // v="0" and locked="1" cancel show_hint, and no_hint cancels a tools list.
    const Case cases[] = {
        {R"(id="o")", false},
        {R"(id="o" hint_mod="show_hint")", true},
        {R"(id="o" hint_mod="show_hint" v="0")", false},
        {R"(id="o" hint_mod="show_hint" locked="1")", false},
        {R"(id="o" tools="rope")", true},
        {R"(id="o" tools="rope" hint_mod="no_hint")", false},
        {R"(id="o" roomxo="attic")", true},
        {R"(id="o" dialog="letter")", true},
        {R"(id="o" dialog2="letter")", true},
        // No room registry and no pocket in this game: these targets ask for nothing.
        {R"(id="o" room="attic" pocket="drawer" minigame="chess")", false},
        // Accepted tools: only a complete tool of the global list counts.
        {R"(id="o" tool="hintlamp")", true},
        {R"(id="o" tool="hintrope")", false},
        {R"(id="o" tool="nosuch,hintlamp")", true},
    };
    // Two global tools: lamp with one part collected counts as complete, rope still needs two
    // parts, so only lamp makes an object hintable.
    auto lamp = std::make_unique<TTool>();
    lamp->mId = "hintlamp";
    lamp->mPartsCollected = 1;
    auto rope = std::make_unique<TTool>();
    rope->mId = "hintrope";
    rope->mPartsNeeded = 2;
    TToolList::Global().mTools.push_back(std::move(lamp));
    TToolList::Global().mTools.push_back(std::move(rope));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(Make(c.attributes).IsHintable(), c.hintable);
    }
    // The global list outlives the test; EXPECT failures do not return early, so this clear always
    // runs.
    TToolList::Global().Clear();
}
