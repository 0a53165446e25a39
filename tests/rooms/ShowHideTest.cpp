// Show and hide: which stage of the action lists each visit applies, the
// flags and states they post, the first-show lists, the host calls and the
// room's music.
#include "RoomTestSupport.h"

#include "app/BaseUserInfo.h"
#include "app/GameMessage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Records each delivered game message as its name followed by its first parameter in parentheses,
// so a flag posted without text shows up as "now()".
class MessageCatcher : public TGameMessageHandler
{
public:
    void OnGameMessage(std::string name, TGameMessage message) override
    {
        mMessages.push_back(name + "(" + message.mParams[0] + ")");
    }
    std::vector<std::string> mMessages;
};

// Keeps the calls that start with prefix, in their order. rfind at position 0 tests only the
// start, and an empty prefix keeps every call.
std::vector<std::string> Only(const std::vector<std::string>& calls, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& call : calls)
        if (call.rfind(prefix, 0) == 0)
            out.push_back(call);
    return out;
}

using ShowHide = RoomTest;

// Three stages are separated by semicolons, and visit n applies stage n-1, so the fourth visit
// finds nothing. freeze pins the show lists to stage 0 and freezehide pins the hide lists: with
// freeze="1", shows 1 to 4 all unlock s0, while the hides still lock h0, h1, h2 and then nothing.
TEST_F(ShowHide, EachVisitAppliesItsStage)
{
    struct Case
    {
        const char* flags;
        // What shows 1 to 4 unlock, and what the hide after each locks.
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    const std::vector<Case> cases = {
        {"", {"s0", "s1", "s2", ""}, {"h0", "h1", "h2", ""}},
        {R"(freeze="1")", {"s0", "s0", "s0", "s0"}, {"h0", "h1", "h2", ""}},
        {R"(freezehide="1")", {"s0", "s1", "s2", ""}, {"h0", "h0", "h0", "h0"}},
        {R"(freeze="1" freezehide="1")", {"s0", "s0", "s0", "s0"}, {"h0", "h0", "h0", "h0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        TRoom& room = LoadRoom(std::string(R"(<room><Common name="hall" unlockshow="s0;s1;s2" lockshide="h0;h1;h2" )") +
                               c.flags + "/></room>");
        SpaceHostRecorder host;
        room.SetHost(&host);
        for (size_t visit = 0; visit < 4; ++visit)
        {
            host.mCalls.clear();
            room.Show();
            const auto unlocked = Only(host.mCalls, "unlock ");
            // An empty entry means that visit must make no unlock call at all, not an unlock call
            // with an empty list.
            EXPECT_EQ(unlocked, c.shown[visit].empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{"unlock //" + c.shown[visit]})
                << "show " << visit + 1;
            // The show count rises on every show, frozen or not.
            EXPECT_EQ(room.mShowCount, int(visit + 1));
            host.mCalls.clear();
            room.Hide();
            const auto locked = Only(host.mCalls, "lock ");
            EXPECT_EQ(locked, c.hidden[visit].empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{"lock //" + c.hidden[visit]})
                << "hide " << visit + 1;
        }
    }
}

// lockshide, hidehide and flagshide would each act on a hide, yet before any show only the host's
// hidden call happens and no message is queued.
TEST_F(ShowHide, AHideBeforeAnyShowAppliesNothing)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall" lockshide="h0" hidehide="h0" flagshide="f"/></room>)");
    SpaceHostRecorder host;
    room.SetHost(&host);
    room.Hide();
    EXPECT_EQ(host.mCalls, std::vector<std::string>{"hidden hall"});
    EXPECT_EQ(PendingGameMessageCount(), 0u);
}

TEST_F(ShowHide, ListsGoInOrderAndTheHostHearsShowAndHide)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall" unlockshow="u" lockshow="l" visibleshow="v"
        hideshow="h" activateshow="a" deactivateshow="d" tasksshow="t1,t2" tasksshowremove="r1"/></room>)");
    SpaceHostRecorder host;
    room.SetHost(&host);
    room.Show();
    // The host hears firstshown before the lists. The lists then run in the order unlock, lock,
    // show, hide, activate and deactivate, followed by shown, then tasks added, then tasks
    // removed. Comma-separated tasks arrive as a single addtasks call.
    EXPECT_EQ(host.mCalls, (std::vector<std::string>{"firstshown hall", "unlock //u", "lock //l", "show //v",
                                                     "hide //h", "activate //a", "deactivate //d", "shown hall",
                                                     "addtasks t1,t2", "removetasks r1"}));
}

// "taskshide" is read into the tasks handed over on show; a "tasksshow"
// replaces it.
TEST_F(ShowHide, TasksOnHideKeyFillsTheTasksOnShow)
{
    TRoom& alone = LoadRoom(R"(<room><Common name="hall" taskshide="h1;h2"/></room>)");
    TRoom& both = LoadRoom(R"(<room><Common name="hall" taskshide="h1" tasksshow="s1"/></room>)", "both.xml");
    SpaceHostRecorder host;
    alone.SetHost(&host);
    alone.Show();
    alone.Hide();
    alone.Show();
    // The semicolon splits stages as in the other lists, so the first show hands over h1 and the
    // second show hands over h2.
    EXPECT_EQ(Only(host.mCalls, "addtasks"), (std::vector<std::string>{"addtasks h1", "addtasks h2"}));
    host.mCalls.clear();
    both.SetHost(&host);
    both.Show();
    // Once tasksshow is present, h1 from taskshide is not handed over at all.
    EXPECT_EQ(Only(host.mCalls, "addtasks"), std::vector<std::string>{"addtasks s1"});
}

TEST_F(ShowHide, FlagsArePostedWithTheirDelayAndText)
{
    MessageCatcher catcher;
    gGameMessageHandler = &catcher;
    TRoom& room = LoadRoom(R"(<room><Common name="hall" flagsshow="late.500.hello;now"/></room>)");
    room.Show();
    // Stage 0 posts "late" with its 500 delay, so it waits in the queue instead of reaching the
    // catcher.
    EXPECT_TRUE(IsGameMessagePending("late"));
    EXPECT_TRUE(catcher.mMessages.empty());
    room.Show();
    // The second show applies stage 1, "now". Having no delay, it is delivered at once with empty
    // text.
    EXPECT_EQ(catcher.mMessages, std::vector<std::string>{"now()"});
    EXPECT_FALSE(IsGameMessagePending("now"));
    gGameMessageHandler = nullptr;
}

TEST_F(ShowHide, AStatePairIsAddedOnce)
{
    // freeze makes both shows apply the same statesshow stage, yet door=open must appear in the
    // user info only once.
    TRoom& room = LoadRoom(R"(<room><Common name="hall" statesshow="door.open" freeze="1"/></room>)");
    room.Show();
    room.Show();
    const auto& pairs = CurrentUserInfo()->mPairs;
    EXPECT_EQ(std::count_if(pairs.begin(), pairs.end(),
                            [](const TUserInfoPair& p) { return p.mKey == "door" && p.mValue == "open"; }),
              1);
}

TEST_F(ShowHide, FirstShowListsGoOnlyToAHostAndOnlyOnce)
{
    const char* file = R"(<room><Common name="hall" aobjshow="a1,a2" robjshow="r1" cobjshow="c1"/></room>)";
    TRoom& hosted = LoadRoom(file);
    SpaceHostRecorder host;
    hosted.SetHost(&host);
    hosted.Show();
    // The empty prefix keeps every call. The first show sends robj, cobj and aobj, in that order,
    // between firstshown and shown.
    EXPECT_EQ(Only(host.mCalls, ""), (std::vector<std::string>{"firstshown hall", "robj r1", "cobj c1",
                                                                "aobj a1,a2", "shown hall"}));
    host.mCalls.clear();
    hosted.Show();
    EXPECT_EQ(host.mCalls, std::vector<std::string>{"shown hall"});
    // Without a host the lists go nowhere, and nothing breaks.
    TRoom& alone = LoadRoom(file, "alone.xml");
    // With no host set, the first-show lists have nowhere to go, yet the show still counts and the
    // room is marked entered.
    alone.Show();
    EXPECT_EQ(alone.mShowCount, 1);
    EXPECT_FALSE(alone.mNotEntered);
}

TEST_F(ShowHide, MusicOfARoom)
{
    struct Case
    {
        const char* common;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    // Only m1 of "m1,m2" plays, and it plays on both shows. With StartMusicNow="0" and a start
    // after show count 2, the first show only stops the previous music and the second show plays
    // m1. StopPrevMusic="0" drops that stop.
    const std::vector<Case> cases = {
        {R"(music="m1,m2")", {"music m1"}, {"music m1"}},
        {R"(music="m1" StartMusicNow="0" AnywayStartMusicAfterShowCount="2")", {"stopmusic"}, {"music m1"}},
        {R"(music="m1" StartMusicNow="0" AnywayStartMusicAfterShowCount="2" StopPrevMusic="0")", {}, {"music m1"}},
        {R"(StopPrevMusic="1")", {"stopmusic"}, {"stopmusic"}},
        {R"(StopPrevMusic="0")", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.common);
        TRoom& room = LoadRoom(std::string(R"(<room><Common name="hall" )") + c.common + "/></room>");
        mSounds.mCalls.clear();
        room.Show();
        auto music = Only(mSounds.mCalls, "music ");
        auto stops = Only(mSounds.mCalls, "stopmusic");
        // Appending the stops after the plays checks each kind in its own order but not how the
        // two kinds interleave.
        music.insert(music.end(), stops.begin(), stops.end());
        EXPECT_EQ(music, c.first);
        mSounds.mCalls.clear();
        room.Show();
        music = Only(mSounds.mCalls, "music ");
        stops = Only(mSounds.mCalls, "stopmusic");
        music.insert(music.end(), stops.begin(), stops.end());
        EXPECT_EQ(music, c.second);
    }
}

TEST_F(ShowHide, ShowAndHideSoundsAndRunSounds)
{
    TRoom& room = LoadRoom(R"(<room><Common name="hall" showsound="open" hidesound="close" runsounds="wind,rain"/>
        <sound id="wind"/></room>)");
    // The sound list is handed over at load, under the room's name, before any show.
    EXPECT_EQ(Only(mSounds.mCalls, "list "), std::vector<std::string>{"list hall"});
    for (int visit = 0; visit < 4; ++visit)
    {
        mSounds.mCalls.clear();
        room.Show();
        // The run sounds play on every visit, unlike the staged lists, and rain plays even though
        // only wind has a sound element. With no music set, each show ends in a stop of the
        // previous music.
        EXPECT_EQ(mSounds.mCalls, (std::vector<std::string>{"sound open", "sound wind", "sound rain", "stopmusic"}));
        mSounds.mCalls.clear();
        room.Hide();
        EXPECT_EQ(mSounds.mCalls, (std::vector<std::string>{"sound close", "stop wind", "stop rain"}));
    }
}

} // namespace
