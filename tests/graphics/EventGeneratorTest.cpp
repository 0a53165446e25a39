// TEventGenerator: defaults, counts (endless too), intervals drawn from the
// reseeded generator and folded at 0, Stop and one event per update.
#include "graphics/EventGenerator.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The listener counts events and records each firing generator's id in order.
struct Events : TEventGeneratorListener
{
    void OnEventGenerated(TEventGenerator& g) override
    {
        ++count;
        ids.push_back(g.mId);
    }
    int count = 0;
    std::vector<int> ids;
};

// The element belongs to the caller's document, so it stays valid only while that document lives.
const TXmlElement* Element(TXmlDocument& doc, const char* xml)
{
    doc.Parse(xml);
    return doc.RootElement();
}

// Runs the generator for the given time in steps of dt; answers the events.
int RunFor(TEventGenerator& g, float seconds, float dt)
{
    // RunFor assumes the listener is an Events and returns only the events fired during this call.
    Events* events = static_cast<Events*>(g.mListener);
    const int before = events->count;
    for (float t = 0.0f; t < seconds; t += dt)
        g.Update(dt);
    return events->count - before;
}

TEST(EventGeneratorTest, DefaultsFireOnceAfterFiveSeconds)
{
    TXmlDocument doc;
    TEventGenerator g;
    Events events;
    g.mListener = &events;
    // With only play and id given, the generator runs and fires once after 5 seconds: 4.9 s gives
    // nothing, and the next 0.2 s crosses 5.
    g.Load(Element(doc, R"(<g play="true" id="7"/>)"));
    EXPECT_TRUE(g.IsRunning());
    EXPECT_EQ(RunFor(g, 4.9f, 0.1f), 0);
    EXPECT_EQ(RunFor(g, 0.2f, 0.1f), 1);
    EXPECT_FALSE(g.IsRunning());
    EXPECT_EQ(events.ids, std::vector<int>{7});
    // After its single event the generator stays stopped.
    EXPECT_EQ(RunFor(g, 20.0f, 0.5f), 0);
}

TEST(EventGeneratorTest, CountsAndEndlessGenerators)
{
    TXmlDocument doc;
    for (int count : {3, -1})
    {
        TEventGenerator g;
        Events events;
        g.mListener = &events;
        // count 3 stops after three events; count -1 never stops, so 20 s at 1 s intervals gives
        // 20 events.
        g.Load(Element(doc, count == 3 ? R"(<g time="1" play="1" count="3"/>)" : R"(<g time="1" play="1" count="-1"/>)"));
        const int fired = RunFor(g, 20.0f, 0.25f);
        if (count == 3)
        {
            EXPECT_EQ(fired, 3);
            EXPECT_FALSE(g.IsRunning());
        }
        else
        {
            EXPECT_EQ(fired, 20);
            EXPECT_TRUE(g.IsRunning());
            EXPECT_EQ(g.mFired, 0); // an endless generator counts from 0 at each event
        }
    }
}

TEST(EventGeneratorTest, IntervalsComeFromTheReseededGeneratorAndFoldAtZero)
{
    TEventGenerator g;
    g.mTime = 1.0f;
    g.mTimeSpread = 3.0f; // larger than the mean: |1 +- 3| folds at 0
    g.mDelay = 0.5f;
    g.mDelaySpread = 0.25f;
    // Seeding with 99 and drawing twice predicts what Start draws after the same seed: r1 for the
    // duration, then r2 for the start delay.
    orv::SeedRand(99);
    const float r1 = float(orv::Rand() % 32767) / 32767.0f;
    const float r2 = float(orv::Rand() % 32767) / 32767.0f;
    orv::SeedRand(99);
    g.Start();
    // Duration is |time + r*2*spread - spread|: r1 = 0 gives |1 - 3| = 2 and r1 = 1 gives 4, hence
    // the 0 to 4 bounds below.
    EXPECT_FLOAT_EQ(g.mInterval.mDuration, std::fabs(1.0f + r1 * 6.0f - 3.0f));
    // The delay is not folded: 0.5 +- 0.25 gives 0.25 to 0.75.
    EXPECT_FLOAT_EQ(g.mInterval.mStartDelay, 0.5f + r2 * 0.5f - 0.25f);
    for (int i = 0; i < 200; ++i)
    {
        g.Start();
        ASSERT_GE(g.mInterval.mDuration, 0.0f);
        ASSERT_LE(g.mInterval.mDuration, 4.0f);
        ASSERT_GE(g.mInterval.mStartDelay, 0.25f);
        ASSERT_LE(g.mInterval.mStartDelay, 0.75f);
    }
}

TEST(EventGeneratorTest, StopCancelsAndStartCountsAfresh)
{
    TEventGenerator g;
    Events events;
    g.mListener = &events;
    g.mTime = 1.0f;
    g.mCount = 2;
    g.Start();
    // With time 1 and count 2, 1.5 s gives one event, and Stop cancels the other.
    EXPECT_EQ(RunFor(g, 1.5f, 0.25f), 1);
    g.Stop();
    EXPECT_FALSE(g.IsRunning());
    EXPECT_EQ(RunFor(g, 5.0f, 0.25f), 0);
    // Start counts afresh, so both events fire again.
    g.Start();
    EXPECT_EQ(RunFor(g, 5.0f, 0.25f), 2);
    // A dt covering several intervals still fires one event per update.
    g.mCount = -1;
    g.mTime = 0.1f;
    g.Start();
    // Three 1 s updates against a 0.1 s interval give 3 events, not about 30.
    EXPECT_EQ(RunFor(g, 3.0f, 1.0f), 3);
}

} // namespace
