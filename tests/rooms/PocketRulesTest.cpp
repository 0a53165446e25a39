// What a pocket shares with its room and how it lets go: the room's
// effectors, the room's tool pictures, the completion hand-over, and one open
// pocket at a time.
#include "PocketDoubles.h"

#include "rooms/Pocket.h"
#include "scene/Effector.h"
#include "scene/ShowPocketEffector.h"
#include "scene/ToolList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using PocketRules = RoomTest;

// Steps the room in 0.05 s updates while the summed time stays below seconds. For 0.5 s that is
// about ten updates, since float rounding can add one more, and a span of zero or less gives none.
void RunPocketRoomFor(TRoom& room, float seconds)
{
    for (float t = 0.0f; t < seconds; t += 0.05f)
        room.Update(0.05f);
}

TEST_F(PocketRules, PocketObjectsTakeTheRoomsEffectors)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects><object id="door" effector="swing"/></Objects>
        <pockets><pocket name="box"><object id="lid" effector="sway"/>
          <pocket name="inner"><object id="gem" effector="sway"/></pocket></pocket></pockets>
        <effector name="swing"><key id="x" time="0" value="1"/></effector>
        <effector name="sway"><key id="x" time="0" value="1"/></effector></room>)");
    // Only two effectors are declared, so a count of three means the second object naming "sway"
    // was handed a copy.
    ASSERT_EQ(room.GetEffectorCount(), 3) << "one copy for the second object naming \"sway\"";
    EXPECT_EQ(room.FindObject("door")->mEffector, room.GetEffector(0));
    // A pocket binds against its room's list, and so does a nested one; each
    // object naming one effector keeps a copy of its own.
    EXPECT_EQ(room.FindObject("lid")->mEffector, room.GetEffector(1));
    // The copy carries the declared name with "_2" appended. The outer pocket's lid is expected to
    // hold it at index 1, while the nested pocket's gem keeps the plain "sway" at index 2.
    EXPECT_EQ(room.FindObject("lid")->mEffectorName, "sway_2");
    EXPECT_EQ(room.FindObject("gem")->mEffector, room.GetEffector(2));
    EXPECT_EQ(room.FindObject("gem")->mEffectorName, "sway");
}

// A room object and pocket objects naming one effector: none takes another's
// over, and each still moves by its own.
TEST_F(PocketRules, EveryObjectNamingAnEffectorKeepsItsOwn)
{
    // One loading case: a label for the trace, the pocket markup spliced into the room, and the
    // ids of every object that names "slide".
    struct Row
    {
        const char* name;
        std::string pockets;
        std::vector<const char*> objects;
    };
    // Three layouts in which two or three objects, at different depths, all name the one "slide"
    // effector.
    const Row rows[] = {
        {"a room object and a pocket object",
         R"(<pocket name="box"><object id="lid" x="0" y="0" effector="slide"/></pocket>)",
         {"door", "lid"}},
        {"a room object and a nested pocket's object",
         R"(<pocket name="box"><pocket name="inner"><object id="gem" x="0" y="0" effector="slide"/></pocket></pocket>)",
         {"door", "gem"}},
        {"a room object, a pocket object and a pocket object's child",
         R"(<pocket name="box"><object id="lid" x="0" y="0" effector="slide">
              <object id="knob" x="0" y="0" effector="slide"/></object></pocket>)",
         {"door", "lid", "knob"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The row's pockets are spliced between the pockets tags. "slide" keys x from 0 at time 0
        // to 100 at time 1.
        TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
            <object id="door" x="0" y="0" effector="slide"/></Objects><pockets>)" + row.pockets +
                               R"(</pockets><effector name="slide"><key id="x" time="0" value="0"/>
            <key id="x" time="1" value="100"/></effector></room>)");
        // One effector per naming object: the declared one plus a copy for each further object.
        ASSERT_EQ(room.GetEffectorCount(), int(row.objects.size()));
        std::vector<TEffector*> taken;
        for (const char* name : row.objects)
        {
            SCOPED_TRACE(name);
            TObject* object = room.FindObject(name);
            ASSERT_TRUE(object && object->mEffector);
            // Each effector must target the very object that holds it, not the first object that
            // named it.
            EXPECT_EQ(object->mEffector->mTarget, object);
            // The taken list collects the effectors seen so far, so any one handed to two objects
            // is caught here.
            EXPECT_EQ(std::count(taken.begin(), taken.end(), object->mEffector), 0) << "shared with another";
            taken.push_back(object->mEffector);
        }
        // The room's own object still moves by its effector.
        TObject* door = room.FindObject("door");
        door->StartEffector();
        for (int i = 0; i < 10; ++i)
            door->Update(0.05f);
        // Ten 0.05 s steps cover half of the one-second key span from 0 to 100, so the bound of 20
        // only shows that the door's own effector drives it.
        EXPECT_GT(door->GetX(), 20.0f);
    }
}

TEST_F(PocketRules, ANamelessEffectorBindsToNone)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects><object id="a"/><object id="b"/>
        <object id="c" effector="e"/></Objects><pockets><pocket name="box"><object id="lid"/></pocket></pockets>
        <effector><key id="x" time="0" value="5"/></effector>
        <effector name="e"><key id="x" time="0" value="1"/></effector></room>)");
    // The nameless effector still counts, beside "e". Objects that name none get no copies.
    EXPECT_EQ(room.GetEffectorCount(), 2) << "no copies for the objects without a key";
    for (const char* name : {"a", "b", "lid"})
    {
        // An object without an effector attribute keeps a null effector and an empty name; the
        // nameless effector is not bound to it.
        EXPECT_EQ(room.FindObject(name)->mEffector, nullptr) << name;
        EXPECT_EQ(room.FindObject(name)->mEffectorName, "") << name;
    }
    // The nameless effector takes index 0 and "e" index 1, in declared order.
    EXPECT_EQ(room.FindObject("c")->mEffector, room.GetEffector(1));
}

// Pockets whose "effector" is not the zoom have no shrink to wait for.
TEST_F(PocketRules, APocketWithoutItsShowAnimationIsLetGoAtOnce)
{
    // An empty value, "shake" and "cadr" are each expected to leave the pocket a show effector,
    // yet no shrink that the close must wait for.
    for (const char* effector : {"", "shake", "cadr"})
    {
        TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
            <object id="floor" x="0" y="0" w="400" h="400" checkonlybounds="1"/></Objects><pockets>
            <pocket name="box" effector=")" + std::string(effector) + R"(">
            <object id="panel" x="100" y="100" w="50" h="50" checkonlybounds="1"/></pocket></pockets></room>)");
        room.Show();
        TPocket* box = room.FindPocketByName("box");
        ASSERT_NE(box->mShowEffector, nullptr) << effector;
        room.ShowPocket(box, 0.0f, 0.0f);
        RunPocketRoomFor(room, 0.5f);
        // Closing is expected to answer true and to clear the current pocket at once, with no
        // updates between.
        EXPECT_TRUE(room.ClosePocket(false)) << effector;
        EXPECT_EQ(room.mCurrentPocket, nullptr) << effector;
        // Created only now, so any messages left by the opening and closing are cleared first.
        SceneMessageRecorder messages;
        room.OnMouseDown(PointerAt(10, 10));
        EXPECT_TRUE(messages.Pending().empty()) << effector << ": the room takes presses again";
        // With a pocket open, the floor is left at -1 and a message is posted (see the press test
        // in PocketTest). Here the stage is 0 and nothing is pending, so the press reached the
        // room.
        EXPECT_EQ(room.FindObject("floor")->mClickStage, 0) << effector;
    }
}

TEST_F(PocketRules, ClosingAPocketKeepsTheRoomsToolPictures)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects><object id="door"/></Objects>
        <tools><tool id="lamp"/></tools>
        <pockets><pocket name="box"><object id="panel" x="0" y="0" w="50" h="50"/></pocket></pockets></room>)");
    TTool* lamp = TToolList::Global().FindTool("lamp");
    ASSERT_NE(lamp, nullptr);
    room.LoadTextures();
    // The room's LoadTextures is expected to load the images of the tools it declares.
    ASSERT_TRUE(lamp->mImagesLoaded);
    room.Show();
    TPocket* box = room.FindPocketByName("box");
    room.ShowPocket(box, 0.0f, 0.0f);
    RunPocketRoomFor(room, 0.5f);
    room.ClosePocket(false);
    RunPocketRoomFor(room, 0.5f);
    ASSERT_EQ(room.mCurrentPocket, nullptr);
    // Once the shrink ends, the pocket releases its own textures but leaves the tool images set.
    EXPECT_FALSE(box->mTexturesLoaded) << "the pocket let its own pictures go";
    EXPECT_TRUE(lamp->mImagesLoaded) << "the room still shows its tools";
    room.UnloadTextures();
    EXPECT_FALSE(lamp->mImagesLoaded) << "the room lets them go with its own";
}

// A pocket loaded with its owner must not take the room's tools with it
// when it closes on its own.
TEST_F(PocketRules, APocketLoadedWithItsOwnerLeavesTheRoomsToolsToTheRoom)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><tools><tool id="lamp"/></tools>
        <pockets><pocket name="box" loadtexturesonloadowner="1"><object id="panel" w="5" h="5"/></pocket>
        <pocket name="chest"><object id="lid" w="5" h="5"/></pocket></pockets></room>)");
    TPocket* box = room.FindPocketByName("box");
    TPocket* chest = room.FindPocketByName("chest");
    // "loadtexturesonloadowner" sets this flag, so the box loads with the room while the chest
    // waits until it is shown.
    EXPECT_TRUE(box->mLoadTexturesOnLoadOwner);
    room.LoadTextures();
    EXPECT_TRUE(box->mTexturesLoaded) << "loaded with its owner";
    EXPECT_FALSE(chest->mTexturesLoaded) << "loaded when shown";
    // Unloading the box on its own, with no close, must still leave the room's tool images loaded.
    box->UnloadTextures();
    EXPECT_TRUE(TToolList::Global().FindTool("lamp")->mImagesLoaded);
}

TEST_F(PocketRules, ASecondPocketWaitsUntilTheOpenOneCloses)
{
    // The lever opens "b" after taking the "key" tool. Both pockets have appeartime 0, so "a"
    // opens at once.
    TRoom& room = LoadRoom(R"(<room><Common name="hall"/><Objects>
        <object id="lever" x="200" y="200" w="20" h="20" checkonlybounds="1" tool="key" pocketaftertool="b"/>
        </Objects><pockets>
        <pocket name="a" appeartime="0"><object id="pa" x="0" y="0" w="50" h="50" checkonlybounds="1"/></pocket>
        <pocket name="b" appeartime="0"><object id="pb" x="0" y="0" w="50" h="50" checkonlybounds="1"/></pocket>
        </pockets></room>)");
    room.Show();
    TPocket* a = room.FindPocketByName("a");
    TPocket* b = room.FindPocketByName("b");
    room.ShowPocket(a, 0.0f, 0.0f);
    // A tool dropped on the room's lever, which the open pocket did not take.
    TTool key;
    key.mId = "key";
    key.AddPart("");
    // The release at (205, 205) falls inside the lever's 200 to 220 square. It asks for "b" while
    // "a" is open.
    room.OnMouseUp(PointerAt(205, 205, &key));
    room.ShowPocket(b, 0.0f, 0.0f);
    // Neither the tool drop nor a direct ShowPocket displaces the open pocket.
    EXPECT_EQ(room.mCurrentPocket, a);
    EXPECT_TRUE(a->mOpen);
    EXPECT_FALSE(b->mOpen);
    // Closing with true answers false here, yet "a" closes.
    EXPECT_FALSE(room.ClosePocket(true));
    EXPECT_FALSE(a->mOpen) << "the open pocket still closes";
    // Once "a" is closed, the same call that was refused now opens "b".
    room.ShowPocket(b, 0.0f, 0.0f);
    EXPECT_EQ(room.mCurrentPocket, b) << "and then the other opens";
    EXPECT_TRUE(b->mOpen);
}

// Completion: a room hands over only to a host; a pocket always, once.
class PocketCompletion : public RoomTest
{
protected:
    // The room unlocks "door" and posts "roomdone". "box" carries one list of each kind plus a
    // flag and a state, and the nested "inner" unlocks "gem".
    TRoom& CompletionRoom()
    {
        return LoadRoom(R"(<room><Common name="hall" unlock="door" flags="roomdone"/><Objects><object id="door"/>
            </Objects><pockets><pocket name="box" unlock="lid" lock="door" visible="gem" hide="dust"
              activate="gem" deactivate="dust" flags="boxdone.40" states="boxstate.1">
              <object id="lid"/><object id="gem"/><object id="dust"/>
              <pocket name="inner" unlock="gem"><object id="x"/></pocket></pocket></pockets></room>)");
    }
};

TEST_F(PocketCompletion, APocketHandsItsListsOverOnceHostOrNot)
{
    for (const bool withHost : {false, true})
    {
        // A fresh recorder each pass, so pending messages from the first pass are cleared before
        // the second.
        SceneMessageRecorder messages;
        PocketHostRecorder host;
        TRoom& room = CompletionRoom();
        if (withHost)
            room.SetHost(&host);
        TPocket* box = room.FindPocketByName("box");
        box->Complete();
        if (withHost)
        {
            // The host's calls, reduced to their verbs, follow the order the lists are handed
            // over, ending in "complete".
            EXPECT_EQ(CallVerbs(host.mCalls), (std::vector<std::string>{"unlock", "lock", "show", "hide", "activate",
                                                                        "deactivate", "complete"}));
        }
        // "boxdone.40" is split into a name and a delay: it waits as "boxdone 40 '' 0", whether or
        // not a host is set.
        EXPECT_EQ(messages.Pending(), (std::vector<std::string>{"boxdone 40 '' 0"})) << withHost;
        // "boxstate.1" becomes the profile pair boxstate=1.
        EXPECT_TRUE(CurrentUserInfo()->HasPair("boxstate", "1")) << withHost;
        // Completion records the owner's name and the pocket's name joined by a dot, here
        // "hall.box".
        EXPECT_EQ(PairsOf("PD"), (std::vector<std::string>{"hall.box"})) << withHost;
        // Clears the profile so the second pass counts its own pairs from empty.
        CurrentUserInfo()->Reset();
    }
}

TEST_F(PocketCompletion, ARoomCompletesOnlyWithAHost)
{
    SceneMessageRecorder messages;
    TRoom& room = CompletionRoom();
    // Without a host the room's completion does nothing: no message arrives.
    room.Complete();
    EXPECT_TRUE(messages.mNow.empty());
    PocketHostRecorder host;
    room.SetHost(&host);
    room.Complete();
    // With a host only the room's unlock list is handed over, then "complete".
    EXPECT_EQ(CallVerbs(host.mCalls), (std::vector<std::string>{"unlock", "complete"}));
    // The room's flag arrives at once, with delay 0, rather than waiting in the pending list.
    EXPECT_EQ(messages.mNow, (std::vector<std::string>{"roomdone 0 '' 0"}));
    EXPECT_TRUE(PairsOf("PD").empty()) << "only pockets record their completion";
}

TEST_F(PocketCompletion, TheDeepestOpenPocketCompletes)
{
    TRoom& room = CompletionRoom();
    TPocket* box = room.FindPocketByName("box");
    TPocket* inner = room.FindPocketByName("inner");
    // With no pocket open the given flag is answered back unchanged, and nothing is recorded.
    EXPECT_FALSE(room.CompleteCurrentPocket(false)) << "nothing open: the flag comes back";
    EXPECT_TRUE(room.CompleteCurrentPocket(true));
    EXPECT_TRUE(PairsOf("PD").empty());

    room.ShowPocket(box, 0.0f, 0.0f);
    // With "box" open, it completes and the call answers true regardless of the flag.
    EXPECT_TRUE(room.CompleteCurrentPocket(false)) << "the open pocket completed";
    EXPECT_EQ(PairsOf("PD"), (std::vector<std::string>{"hall.box"}));

    box->ShowPocket(inner, 0.0f, 0.0f);
    // With "inner" open inside "box", the deepest pocket completes and records "box.inner", naming
    // its holder rather than the room. The flag comes back as given.
    EXPECT_FALSE(room.CompleteCurrentPocket(false)) << "the inner one answered: the flag comes back";
    EXPECT_EQ(PairsOf("PD"), (std::vector<std::string>{"hall.box", "box.inner"}));
}

} // namespace
