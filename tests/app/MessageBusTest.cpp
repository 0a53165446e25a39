/*
 * Tests the message bus. Subscribe ties a listener to a named channel, Post queues a named message
 * with a delay in seconds, and Update(dt) counts the delays down and delivers due messages to the
 * channel's listeners. Listener appends name:message to gLog and can run mOnMessage to act on the
 * bus in the middle of a delivery. TearDown destroys the bus and checks SharedPtr's registries of
 * live pointers, so a leaked message or channel fails the test.
 */
#include "app/Frame.h"
#include "app/MyMessageManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Shared by all listeners so the order across listeners is visible; SetUp clears it.
std::vector<std::string> gLog;

struct Listener : TMyMessageListener
{
    explicit Listener(std::string name) : mName(std::move(name)) {}
    void OnMessage(SharedPtr<TMyMessage> message) override
    {
        gLog.push_back(mName + ":" + message->GetName());
        if (mOnMessage)
            mOnMessage(message);
    }
    std::string GetName() override { return mName; }
    std::string mName;
    std::function<void(SharedPtr<TMyMessage>)> mOnMessage;
};

class MessageBusTest : public ::testing::Test
{
protected:
    void SetUp() override { gLog.clear(); }
    void TearDown() override
    {
        TMyMessageManager::Destroy();
        // mAllPtrs holds the live pointers of each type, so an empty list after Destroy means
        // nothing leaked.
        EXPECT_TRUE(SharedPtr<TMyMessage>::mAllPtrs().empty()) << "every message is freed";
        EXPECT_TRUE(SharedPtr<TMyMessageChannel>::mAllPtrs().empty()) << "every channel is freed";
    }
    // Instance makes the bus on first use; Existing, used below, only reports whether it exists.
    TMyMessageManager& Bus() { return *TMyMessageManager::Instance(); }
};

TEST_F(MessageBusTest, OnePendingMessagePerNameDeliveredAfterItsDelay)
{
    Listener a("a");
    Bus().Subscribe(&a, "M");
    // Trace: the delay is 1.0; updates of 0.5 and 0.4 reach 0.9 with nothing delivered, and the
    // 0.2 update reaches 1.1 and delivers. The refused 0.1 post replaced nothing.
    EXPECT_TRUE(Bus().Post("M", 1.0f));
    EXPECT_FALSE(Bus().Post("M", 0.1f)) << "the name is pending";
    EXPECT_FALSE(Bus().Post("", 0.0f)) << "an empty name is refused";
    Bus().Update(0.5f);
    EXPECT_TRUE(gLog.empty());
    Bus().Update(0.4f);
    EXPECT_TRUE(gLog.empty()) << "the refused duplicate did not shorten the delay";
    Bus().Update(0.2f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:M"}));
    Bus().Update(5.0f);
    EXPECT_EQ(gLog.size(), 1u) << "delivered once";
    EXPECT_TRUE(Bus().Post("M", 0.0f)) << "the name is free again";
}

TEST_F(MessageBusTest, ZeroDelayIsDeliveredAtTheNextUpdate)
{
    Listener a("a");
    Bus().Subscribe(&a, "M");
    // Post never delivers by itself; even a zero delay waits for Update.
    Bus().Post("M", 0.0f);
    EXPECT_TRUE(gLog.empty());
    Bus().Update(0.0f);
    EXPECT_EQ(gLog.size(), 1u);
}

TEST_F(MessageBusTest, NegativeDelayNeverDeliversAndBlocksItsName)
{
    Listener a("a");
    Bus().Subscribe(&a, "M");
    // A negative delay is accepted but is never delivered, even through ten updates of 10 s, and
    // it keeps its name taken.
    EXPECT_TRUE(Bus().Post("M", -1.0f));
    for (int i = 0; i < 10; ++i)
        Bus().Update(10.0f);
    EXPECT_TRUE(gLog.empty());
    EXPECT_FALSE(Bus().Post("M", 0.0f));
}

TEST_F(MessageBusTest, ListenersInSubscriptionOrderAndOnceEach)
{
    Listener a("a"), b("b");
    // b subscribes twice yet receives once, and receives first because its first subscription came
    // first; the empty channel name is refused, so one channel exists.
    Bus().Subscribe(&b, "M");
    Bus().Subscribe(&a, "M");
    Bus().Subscribe(&b, "M");
    EXPECT_FALSE(Bus().Subscribe(&a, ""));
    ASSERT_EQ(Bus().mChannels.size(), 1u);
    Bus().Post("M", 0.0f);
    Bus().Update(0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"b:M", "a:M"}));
}

TEST_F(MessageBusTest, ZeroDelayReplyPostedDuringDeliveryIsSeenInTheSameUpdate)
{
    Listener a("a"), b("b");
    Bus().Subscribe(&a, "Ping");
    Bus().Subscribe(&b, "Pong");
    // Pong is delivered within the same Update. Later has the same dt taken off in that walk, so
    // it is left at 1.0 - 0.016. Ping counts as pending until its delivery ends.
    a.mOnMessage = [&](SharedPtr<TMyMessage>)
    {
        EXPECT_TRUE(Bus().Post("Pong", 0.0f));
        EXPECT_TRUE(Bus().Post("Later", 1.0f));
        EXPECT_FALSE(Bus().Post("Ping", 0.0f)) << "still pending while it is delivered";
    };
    Bus().Post("Ping", 0.0f);
    Bus().Update(0.016f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:Ping", "b:Pong"}));
    ASSERT_EQ(Bus().mPending.size(), 1u);
    EXPECT_EQ(Bus().mPending[0]->GetName(), "Later");
    EXPECT_FLOAT_EQ(Bus().mPending[0]->mDelay, 1.0f - 0.016f) << "examined in the same walk with the same dt";
}

TEST_F(MessageBusTest, ListenerDeletedByAnotherDuringDeliveryIsNotCalled)
{
    Listener a("a");
    auto* b = new Listener("b");
    Listener c("c");
    Bus().Subscribe(&a, "M");
    Bus().Subscribe(b, "M");
    Bus().Subscribe(&c, "M");
    // Deleting b takes it off the channel mid-delivery, so it is skipped while c is still called.
    a.mOnMessage = [&](SharedPtr<TMyMessage>)
    {
        delete b;
        b = nullptr;
    };
    Bus().Post("M", 0.0f);
    Bus().Update(0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:M", "c:M"}));
    EXPECT_EQ(Bus().FindChannel("M")->mListeners.size(), 2u);
}

TEST_F(MessageBusTest, SubscribeAndUnsubscribeDuringDeliveryChangeOnlyLaterDeliveries)
{
    Listener a("a"), b("b"), late("late");
    Bus().Subscribe(&a, "M");
    Bus().Subscribe(&b, "M");
    // The recipients are fixed when delivery starts, so a and b both receive M after
    // unsubscribing; late receives only the next post.
    a.mOnMessage = [&](SharedPtr<TMyMessage>)
    {
        Bus().Unsubscribe(&a);
        Bus().Unsubscribe(&b);
        Bus().Subscribe(&late, "M");
    };
    Bus().Post("M", 0.0f);
    Bus().Update(0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:M", "b:M"})) << "who receives was fixed when it began";
    gLog.clear();
    Bus().Post("M", 0.0f);
    Bus().Update(0.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"late:M"}));
}

TEST_F(MessageBusTest, UnsubscribingTheLastListenerRemovesTheChannel)
{
    Listener a("a");
    Bus().Subscribe(&a, "M");
    Bus().Subscribe(&a, "N");
    // a is the only listener on both M and N, so unsubscribing it removes both channels.
    a.mOnMessage = [&](SharedPtr<TMyMessage>) { Bus().Unsubscribe(&a); };
    Bus().Post("M", 0.0f);
    Bus().Update(0.0f);
    EXPECT_TRUE(Bus().mChannels.empty());
    EXPECT_FALSE(Bus().FindChannel("M"));
}

TEST_F(MessageBusTest, DeletedListenerLeavesEveryChannelAndItsMessagesAreDropped)
{
    auto* a = new Listener("a");
    Listener b("b");
    Bus().Subscribe(a, "M");
    Bus().Subscribe(a, "N");
    Bus().Subscribe(&b, "N");
    Bus().Post("M", 0.5f);
    // Deleting a removes it from M and N. M, which had only a, goes away, while N stays with b.
    // The pending M then has no channel and is removed once it falls due.
    delete a;
    EXPECT_EQ(Bus().mChannels.size(), 1u);
    Bus().Update(1.0f);
    EXPECT_TRUE(gLog.empty());
    EXPECT_TRUE(Bus().mPending.empty()) << "a due message without a channel is removed";
}

TEST_F(MessageBusTest, ListenerDestructorNeverMakesTheBus)
{
    {
        // The destructor runs with no bus in existence and must not make one.
        Listener a("a");
    }
    EXPECT_EQ(TMyMessageManager::Existing(), nullptr);
}

TEST_F(MessageBusTest, FrameUpdateAdvancesTheBusOnlyWhenItExists)
{
    // Trace with a 0.15 delay: the first 0.1 frame leaves 0.05 and the second brings it past zero.
    FrameUpdate(0.1f);
    EXPECT_EQ(TMyMessageManager::Existing(), nullptr) << "the frame never makes the bus";
    Listener a("a");
    Bus().Subscribe(&a, "M");
    Bus().Post("M", 0.15f);
    FrameUpdate(0.1f);
    EXPECT_TRUE(gLog.empty());
    FrameUpdate(0.1f);
    EXPECT_EQ(gLog.size(), 1u);
}

TEST_F(MessageBusTest, ClearReleasesEverything)
{
    Listener a("a");
    Bus().Subscribe(&a, "M");
    Bus().Post("M", 1.0f);
    Bus().Post("N", 1.0f);
    // Clear frees the pending messages right away, not only at Destroy, as the empty registry
    // shows.
    Bus().Clear();
    EXPECT_TRUE(Bus().mPending.empty());
    EXPECT_TRUE(Bus().mChannels.empty());
    EXPECT_TRUE(SharedPtr<TMyMessage>::mAllPtrs().empty());
}

} // namespace
