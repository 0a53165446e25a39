// A room's answers to its objects' events and its item lists, through a real
// room file. No host, scene-message handler or tool use exists in this game:
// the host, the handler and the tools here are test doubles.
#include "PocketDoubles.h"

#include "rooms/ItemsList.h"
#include "rooms/Pocket.h"
#include "scene/ToolList.h"

#include <gtest/gtest.h>

namespace {

using RoomEventsByTestDoubles = RoomTest;

// Each row is one click on the door and shows which target wins. Pocket beats room, room beats
// roomxo, roomxo beats minigame, minigame beats dialog, and dialog beats dialog2. Row one holds
// pocket, room and dialog, yet only the pocket opens, and the host hears "firstshown box" then
// "shown box".
TEST_F(RoomEventsByTestDoubles, ClickTargetsInOrder)
{
    // The keys text is spliced into the door element. pending is compared with messages.Pending(),
    // now with messages.mNow, and host with the host recorder's calls.
    struct Row
    {
        std::string keys;
        std::vector<std::string> pending;
        std::vector<std::string> now;
        std::vector<std::string> host;
        bool opensPocket;
    };
    // A minigame is sent at once in mNow while dialogs are queued, and dialog2 gets the
    // 'personages/' prefix. In the last row an unknown pocket name yields nothing at all, not even
    // the room target "far".
    const Row rows[] = {
        {R"(pocket="box" room="far" dialog="d")", {}, {}, {"firstshown box", "shown box"}, true},
        {R"(room="far" roomxo="xo" minigame="m")", {}, {}, {"gotoroom far 1"}, false},
        {R"(roomxo="xo" minigame="m")", {}, {}, {"gotoroomxo xo"}, false},
        {R"(minigame="m" dialog="d")", {}, {"runminigame 0 'm' 0"}, {}, false},
        {R"(dialog="d" dialog2="p")", {"dialog 300 'd' 0"}, {}, {}, false},
        {R"(dialog2="p")", {"dialog2 300 'personages/p' 0"}, {}, {}, false},
        {R"(pocket="nosuchpocket" room="far")", {}, {}, {}, false},
    };
    for (const Row& row : rows)
    {
        // The recorder, host and room are made fresh in each pass, so each row's expectations see
        // only its own click.
        SceneMessageRecorder messages;
        PocketHostRecorder host;
        TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
            <object id="door" x="0" y="0" w="10" h="10" checkonlybounds="1" )" + row.keys + R"(/></Objects>
            <pockets><pocket name="box" appeartime="0"/></pockets></room>)");
        // The host is set before the click because the pocket and room targets are reported
        // through it.
        room.SetHost(&host);
        room.OnObjectClicked(room.FindObject("door"));
        EXPECT_EQ(messages.Pending(), row.pending) << row.keys;
        EXPECT_EQ(messages.mNow, row.now) << row.keys;
        EXPECT_EQ(host.mCalls, row.host) << row.keys;
        // Only the first row leaves a current pocket behind.
        EXPECT_EQ(room.mCurrentPocket != nullptr, row.opensPocket) << row.keys;
    }
    // Checked once after the loop, so it shows that the clicks stored this pair, not which row
    // stored it.
    EXPECT_TRUE(CurrentUserInfo()->HasPair("IHelpShown", "WAS_ENTER_ROOM"));
}

// The click mode gates the click, an open pocket is not shown a second time, and mCanBeOpened
// keeps a closed pocket shut.
TEST_F(RoomEventsByTestDoubles, ClickModesAndAnOpenPocket)
{
    SceneMessageRecorder messages;
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="door" x="0" y="0" w="10" h="10" checkonlybounds="1" pocket="box"/>
        <object id="talk" x="20" y="0" w="10" h="10" checkonlybounds="1" dialog="d"/></Objects>
        <pockets><pocket name="box"/></pockets></room>)");
    TObject* door = room.FindObject("door");
    TObject* talk = room.FindObject("talk");
    // With "drag" the talk object's dialog is not queued; after switching to "simple", exactly one
    // message appears.
    talk->mClickMode = "drag";
    room.OnObjectClicked(talk);
    EXPECT_TRUE(messages.Pending().empty()) << "a click mode other than simple opens nothing";
    talk->mClickMode = "simple";
    room.OnObjectClicked(talk);
    EXPECT_EQ(messages.Pending().size(), 1u);

    room.OnObjectClicked(door);
    TPocket* box = room.FindPocketByName("box");
    ASSERT_EQ(room.mCurrentPocket, box);
    // The show count is taken now so the second click on the already open pocket can be compared
    // against it.
    const int shows = box->mShowCount;
    room.OnObjectClicked(door);
    EXPECT_EQ(box->mShowCount, shows) << "an open pocket is not opened again";
    box->mCanBeOpened = false;
    // The pocket is closed and a second of Update runs, so the last click meets a closed pocket
    // whose mCanBeOpened is false.
    room.ClosePocket(true);
    room.Update(1.0f);
    room.OnObjectClicked(door);
    EXPECT_FALSE(box->mOpen) << "a pocket that cannot be opened stays shut";
}

// A tool applied to the lock first reports "toolapplied", then asks the host, passing the key's
// mMaxUses of 3. When the host declines, pocketaftertool opens "box". When mConfirm is true, only
// "confirmed 1" follows and nothing opens. The lock's room="ignored" never turns up in the host's
// calls.
TEST_F(RoomEventsByTestDoubles, AfterToolTargetsAskTheHost)
{
    SceneMessageRecorder messages;
    PocketHostRecorder host;
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="lock" x="0" y="0" w="10" h="10" checkonlybounds="1" tool="key" holdtoolafteruse="1"
                pocketaftertool="box" room="ignored"/></Objects>
        <pockets><pocket name="box" appeartime="0"/></pockets></room>)");
    room.SetHost(&host);
    TTool key;
    key.mId = "key";
    key.mMaxUses = 3;
    TObject* lock = room.FindObject("lock");
    room.OnObjectToolApplied(lock, &key, true);
    EXPECT_EQ(host.mCalls,
              (std::vector<std::string>{"toolapplied lock key", "ask 3 1", "firstshown box", "shown box"}));
    ASSERT_NE(room.mCurrentPocket, nullptr);
    // A pocket opened by a tool starts at x 0 rather than at a click point.
    EXPECT_EQ(room.mCurrentPocket->mStartX, 0.0f) << "a tool opens from the origin";
    host.mCalls.clear();
    host.mConfirm = true;
    room.OnObjectToolApplied(lock, &key, true);
    EXPECT_EQ(host.mCalls, (std::vector<std::string>{"toolapplied lock key", "ask 3 1", "confirmed 1"}));
    // Only the sixth slot of mAfterToolTargets is filled, and it routes to dialog2 with the same
    // 'personages/' prefix a click gives.
    lock->mAfterToolTargets = {"", "", "", "", "", "who"};
    // With false as the last argument, the check covers only the queued message, not the host.
    room.OnObjectToolApplied(lock, &key, false);
    EXPECT_EQ(messages.Pending(), (std::vector<std::string>{"dialog2 300 'personages/who' 0"}));
}

// A mouse-down at (5, 5) falls inside the 10 by 10 lock while carrying "key", so the object's
// soundtool is played.
TEST_F(RoomEventsByTestDoubles, AnAppliedToolPlaysItsSound)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="lock" x="0" y="0" w="10" h="10" checkonlybounds="1" tool="key" soundtool="click_lock"/>
        </Objects></room>)");
    TTool key;
    key.mId = "key";
    // The key is given one part before it is carried.
    key.AddPart("");
    // Sounds from loading are cleared so only the applied tool's sound is compared.
    mSounds.mCalls.clear();
    EXPECT_TRUE(room.OnMouseDown(PointerAt(5, 5, &key)));
    EXPECT_EQ(mSounds.mCalls, (std::vector<std::string>{"sound click_lock"}));
}

// A flag becomes a message of name, value and text: opengate, 500, 'north'. Setting the same flag
// twice queues it only once, and the queued game message's sender is the object passed in.
TEST_F(RoomEventsByTestDoubles, FlagsBecomeMessages)
{
    SceneMessageRecorder messages;
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects><object id="a"/></Objects></room>)");
    TFlagRecord flag;
    flag.mName = "opengate";
    flag.mValue = 500;
    flag.mText = "north";
    room.OnSetFlag(flag, room.FindObject("a"));
    room.OnSetFlag(flag, room.FindObject("a"));
    EXPECT_EQ(messages.Pending(), (std::vector<std::string>{"opengate 500 'north' 0"}));
    EXPECT_EQ(PendingGameMessages()[0].mSender, room.FindObject("a"));
}

// A pocket with a chest giving "key", and the same as a plain room.
TEST_F(RoomEventsByTestDoubles, GivingToolsDecidesTheClosing)
{
    // what labels failures, inPocket picks a pocket or the plain room as holder, keys go on the
    // pocket or on Common, keyGiven marks the chest's one record as used, and pending is the
    // message expected per giving.
    struct Row
    {
        const char* what;
        bool inPocket;
        std::string keys;
        bool keyGiven;
        std::vector<std::string> pending;
    };
    // A pocket closes with "closepocket 150 '' 1" and a room goes back with "goback 800 '' 0".
    // caatt="1" wins even over a toolstoclosepocket list naming a tool no one gives, and with no
    // rule nothing is queued.
    const Row rows[] = {
        {"tools to close, given", true, R"(toolstoclosepocket="key")", true, {"closepocket 150 '' 1"}},
        {"tools to close, not yet given", true, R"(toolstoclosepocket="key")", false, {}},
        {"all taken", true, R"(caatt="1")", true, {"closepocket 150 '' 1"}},
        {"all taken beats the list", true, R"(caatt="1" toolstoclosepocket="nothing")", true,
         {"closepocket 150 '' 1"}},
        {"a room goes back", false, R"(caatt="1")", true, {"goback 800 '' 0"}},
        {"a room's tools are not yet taken", false, R"(caatt="1")", false, {}},
        {"no rule", true, "", true, {}},
    };
    for (const Row& row : rows)
    {
        SceneMessageRecorder messages;
        PocketHostRecorder host;
        const std::string chest = R"(<object id="chest" x="0" y="0" w="10" h="10" tools="key"/>)";
        // The chest sits inside the pocket, or among the room's Objects with the keys on Common.
        TRoom& loaded = row.inPocket
                            ? LoadRoom(R"(<room><Common name="hall"/><pockets><pocket name="box" )" + row.keys + ">" +
                                       chest + "</pocket></pockets></room>")
                            : LoadRoom(R"(<room><Common name="hall" )" + row.keys + "/><Objects>" + chest +
                                       "</Objects></room>");
        loaded.SetHost(&host);
        // A pocket is used through a TRoom reference, so the same calls drive both cases.
        TRoom& room = row.inPocket ? *loaded.FindPocketByName("box") : loaded;
        TObject* object = room.FindObject("chest");
        ASSERT_TRUE(object) << row.what;
        ASSERT_EQ(object->mToolRecords.size(), 1u) << row.what;
        // mUsed tells the rules whether "key" has already been handed out.
        object->mToolRecords[0]->mUsed = row.keyGiven;
        std::vector<TToolRecord*> given{object->mToolRecords[0].get()};
        room.OnGiveTools(given, object, 0.1f);
        // Giving twice shows the message is queued once per giving, with no deduplication, while
        // the host hears "givetools 1" both times.
        room.OnGiveTools(given, object, 0.1f);
        std::vector<std::string> expected = row.pending;
        // An expected message therefore appears twice, and an empty expectation stays empty.
        if (!expected.empty())
            expected.push_back(expected.front()) /* duplicates allowed */;
        EXPECT_EQ(messages.Pending(), expected) << row.what;
        EXPECT_EQ(host.mCalls, (std::vector<std::string>{"givetools 1", "givetools 1"})) << row.what;
    }
}

// With a pocket of its own open (and animated) a pocket waits longer.
TEST_F(RoomEventsByTestDoubles, APocketWithAnOpenAnimatedPocketClosesLater)
{
    SceneMessageRecorder messages;
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><pockets><pocket name="box" toolstoclosepocket="key">
        <object id="chest" x="0" y="0" w="10" h="10" tools="key"/><pocket name="inner"/></pocket></pockets></room>)");
    TPocket* box = room.FindPocketByName("box");
    box->ShowPocket(room.FindPocketByName("inner"), 0.0f, 0.0f);
    TObject* chest = box->FindObject("chest");
    chest->mToolRecords[0]->mUsed = true;
    box->OnGiveTools({chest->mToolRecords[0].get()}, chest, 0.1f);
    EXPECT_EQ(messages.Pending(), (std::vector<std::string>{"closepocket 350 '' 1"}));
}

// Only rope is stored under the "T" pairs. It is whole with default parts. map needs three parts
// and this one giving does not complete it. "nothing" is in no tool list, yet it does not stop the
// others.
TEST_F(RoomEventsByTestDoubles, ACompletedToolIsRecordedOncePerGiving)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects><object id="chest"/></Objects></room>)");
    auto whole = std::make_unique<TTool>();
    whole->mId = "rope";
    auto part = std::make_unique<TTool>();
    part->mId = "map";
    part->mPartsNeeded = 3;
    // The tools go into the global list, since that is where the giving looks them up.
    TToolList::Global().mTools.push_back(std::move(whole));
    TToolList::Global().mTools.push_back(std::move(part));
    TToolRecord rope;
    rope.mName = "rope";
    TToolRecord map;
    map.mName = "map";
    TToolRecord unknown;
    unknown.mName = "nothing";
    room.OnGiveTools({&rope, &map, &unknown}, room.FindObject("chest"), 0.1f);
    EXPECT_EQ(PairsOf("T"), (std::vector<std::string>{"rope"}));
}

// With inner open inside box, which has caatt, ClosePocket(false) reports true and asks to close
// box with "closepocket 150 '' 1".
TEST_F(RoomEventsByTestDoubles, ClosingAPocketInsideAFinishedPocketAsksToCloseIt)
{
    SceneMessageRecorder messages;
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><pockets><pocket name="box" caatt="1">
        <pocket name="inner" disappeartime="0"/></pocket></pockets></room>)");
    TPocket* box = room.FindPocketByName("box");
    room.ShowPocket(box, 0.0f, 0.0f);
    box->ShowPocket(room.FindPocketByName("inner"), 0.0f, 0.0f);
    EXPECT_TRUE(room.ClosePocket(false));
    EXPECT_EQ(messages.Pending(), (std::vector<std::string>{"closepocket 150 '' 1"}));
}

// With no tools at all, the all-taken update rule fires on the first Update and clears its flag,
// so the second Update adds nothing. A room queues "goback 100 '' 0" and a pocket "closepocket 500
// '' 0".
TEST_F(RoomEventsByTestDoubles, TheAllTakenRuleInTheUpdateFiresOnce)
{
    for (const bool pocket : {false, true})
    {
        SceneMessageRecorder messages;
        TRoom& loaded = LoadRoom(R"(<room><Common name="hall" closeafteralltoolstakenupdate="1"/><pockets>
            <pocket name="box" closeafteralltoolstakenupdate="1"/></pockets></room>)");
        TRoom& room = pocket ? *loaded.FindPocketByName("box") : loaded;
        room.Update(0.016f);
        room.Update(0.016f);
        EXPECT_EQ(messages.Pending(),
                  (std::vector<std::string>{pocket ? "closepocket 500 '' 0" : "goback 100 '' 0"}));
        EXPECT_FALSE(room.mCloseAfterAllToolsTakenUpdate);
    }
}

// The eight lists are handed over in a fixed order: unlock, lock, show, hide, activate,
// deactivate, add tasks, remove tasks. Each three-part reference is joined with '/', so empty room
// and pocket parts give "//u".
TEST_F(RoomEventsByTestDoubles, ACompletedItemListHandsOverItsListsInOrder)
{
    PocketHostRecorder host;
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/></room>)");
    room.SetHost(&host);
    ItemsList list;
    list.mUnlock = {{{"", "", "u"}}};
    list.mLock = {{{"", "", "l"}}};
    list.mVisible = {{{"", "", "v"}}};
    list.mHide = {{{"", "", "h"}}};
    list.mActivate = {{{"", "", "a"}}};
    list.mDeactivate = {{{"", "", "d"}}};
    list.mTasks = {{"t"}};
    list.mTasksRemove = {{"r"}};
    room.OnItemsListComplete(&list);
    EXPECT_EQ(host.mCalls, (std::vector<std::string>{"unlock //u", "lock //l", "show //v", "hide //h",
                                                     "activate //a", "deactivate //d", "addtasks t",
                                                     "removetasks r"}));
}

} // namespace
