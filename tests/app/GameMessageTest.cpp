/*
 * Tests the game message queue, where a post either goes straight to the installed handler or
 * stays pending. The outcome depends on the message's delay, whether a handler exists, which names
 * are already pending, the blocked-name list and the allow-duplicates flag. Handler records each
 * delivery so whole sequences can be compared, and the fixture resets every global the tests
 * touch.
 */
#include "app/GameMessage.h"
#include "app/AppEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Handler : TGameMessageHandler
{
    // One entry per delivery, written as name/first parameter, in call order.
    std::vector<std::string> names;
    void OnGameMessage(std::string name, TGameMessage message) override
    {
        names.push_back(name + "/" + message.mParams[0]);
    }
};

class GameMessageTest : public ::testing::Test
{
protected:
    // gGameMessageHandler points at a Handler on a test's stack, so leaving it set would let the
    // next test call a dead object.
    void TearDown() override
    {
        ClearPendingGameMessages();
        BlockedGameMessageNames().clear();
        gGameMessageHandler = nullptr;
        TAppEnvironment::Destroy();
    }
};

TEST_F(GameMessageTest, RecordDefaults)
{
    // The constructor takes name, delay and first parameter; mInt defaults to -1 and the later
    // parameters are empty.
    TGameMessage m("dialog", 100, "hello");
    EXPECT_EQ(m.mName, "dialog");
    EXPECT_EQ(m.mInt, -1);
    EXPECT_EQ(m.mParams[0], "hello");
    EXPECT_EQ(m.mParams[1], "");
    EXPECT_EQ(m.mDelay, 100u);
    EXPECT_NE(TAppEnvironment::Instance(), nullptr) << "the environment is made first";
}

TEST_F(GameMessageTest, TheOneRecordConstructorMakesTheSameMessage)
{
    // Destroying first shows that building the message, not the fixture, makes the environment.
    TAppEnvironment::Destroy();
    const TGameMessage m(TGameMessageArgs{"runminigame", 300, "puzzle"});
    EXPECT_NE(TAppEnvironment::Instance(), nullptr) << "the environment is made first";
    const TGameMessage same("runminigame", 300, "puzzle");
    EXPECT_EQ(m.mName, same.mName);
    EXPECT_EQ(m.mDelay, same.mDelay);
    EXPECT_EQ(m.mParams[0], same.mParams[0]);
    EXPECT_EQ(m.mParams[2], "");
    EXPECT_EQ(m.mInt, -1);
}

TEST_F(GameMessageTest, ImmediateMessageWithoutHandlerLeavesNoTrace)
{
    // With no handler, a zero-delay post never becomes pending, so posting it again is not held
    // back by its own name.
    for (int i = 0; i < 2; ++i)
    {
        PostGameMessage(TGameMessage("goback", 0, ""), false);
        EXPECT_FALSE(IsGameMessagePending("goback"));
    }
    Handler h;
    gGameMessageHandler = &h;
    PostGameMessage(TGameMessage("goback", 0, "p"), false);
    EXPECT_EQ(h.names, (std::vector<std::string>{"goback/p"}));
}

TEST_F(GameMessageTest, DelayedMessageBlocksItsNameForTheRun)
{
    Handler h;
    gGameMessageHandler = &h;
    // With a handler, a delay of 300 keeps the message pending; a same-name post is then dropped
    // unless duplicates are allowed, and an allowed zero-delay one is delivered at once.
    PostGameMessage(TGameMessage("closepocket", 300, ""), false);
    EXPECT_TRUE(IsGameMessagePending("closepocket"));
    PostGameMessage(TGameMessage("closepocket", 0, ""), false);
    EXPECT_TRUE(h.names.empty()) << "dropped while one of its name is pending";
    PostGameMessage(TGameMessage("closepocket", 0, "dup"), true);
    EXPECT_EQ(h.names, (std::vector<std::string>{"closepocket/dup"}));
    // The name is pending already: only the count shows the append.
    const size_t before = PendingGameMessageCount();
    PostGameMessage(TGameMessage("closepocket", 100, ""), true);
    EXPECT_EQ(PendingGameMessageCount(), before + 1);
    // Without the duplicates flag this one is dropped, so the count stays at before + 1.
    PostGameMessage(TGameMessage("closepocket", 100, ""), false);
    EXPECT_EQ(PendingGameMessageCount(), before + 1);
    EXPECT_FALSE(IsGameMessagePending("Closepocket")) << "names compare byte by byte";
}

TEST_F(GameMessageTest, BlockedNamesAreDroppedUnlessDuplicatesAreAllowed)
{
    Handler h;
    gGameMessageHandler = &h;
    BlockedGameMessageNames().push_back("locklocation");
    PostGameMessage(TGameMessage("locklocation", 100, ""), false);
    EXPECT_FALSE(IsGameMessagePending("locklocation"));
    PostGameMessage(TGameMessage("locklocation", 100, ""), true);
    EXPECT_TRUE(IsGameMessagePending("locklocation"));
}

// Kept without a handler, a delayed message would only grow the list for the
// whole run and keep its name from being posted again.
TEST_F(GameMessageTest, DelayedMessageWithoutHandlerIsDroppedAndBlocksNothing)
{
    // Without a handler, delayed messages are dropped whether or not duplicates are allowed.
    PostGameMessage(TGameMessage("goback", 100, ""), false);
    PostGameMessage(TGameMessage("goback", 100, ""), true);
    EXPECT_EQ(PendingGameMessageCount(), 0u);
    EXPECT_FALSE(IsGameMessagePending("goback"));
    Handler h;
    gGameMessageHandler = &h;
    // Once a handler exists, the same name posts normally, which shows the dropped posts blocked
    // nothing.
    PostGameMessage(TGameMessage("goback", 100, "late"), false);
    ASSERT_EQ(PendingGameMessages().size(), 1u);
    EXPECT_EQ(PendingGameMessages()[0].mParams[0], "late");
    EXPECT_TRUE(h.names.empty()) << "a delayed message waits for its time";
}

} // namespace
