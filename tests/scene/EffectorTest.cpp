// Effectors: playback of key channels step by step, the listener, the saved
// state (golden bytes, round trip, refusals), repeaters, copies and the
// factory's keyword table.
#include "app/BaseBuffer.h"
#include "graphics/DrawObject.h"
#include "platform/Random.h"
#include "scene/CadrEffector.h"
#include "scene/Effector.h"
#include "scene/EffectorsFactory.h"
#include "scene/Object.h"
#include "scene/ParentSignalEffector.h"
#include "scene/RandomEffector.h"
#include "scene/Repeater.h"
#include "scene/ShakeEffector.h"
#include "scene/ShowPocketEffector.h"
#include "scene/TrajectoryEffector.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

struct Element
{
    explicit Element(const std::string& xml)
    {
        // The document is kept in the struct because root points into it. A parse failure is
        // recorded as a non-fatal failure.
        EXPECT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
        root = doc.RootElement();
    }
    TXmlDocument doc;
    TXmlElement* root = nullptr;
};

// Turns each listener call into a line such as "end first 3", naming the copy or the first
// effector. Count tallies exact matches.
class Recorder : public TEffectorListener
{
public:
    void OnEffectorStart(TEffector* e) override { mLines.push_back("start " + Who(e)); }
    void OnEffectorFinish(TEffector* e) override { mLines.push_back("finish " + Who(e)); }
    void OnEffectorChannelEnd(TEffector* e, int channel) override
    {
        mLines.push_back("end " + Who(e) + " " + std::to_string(channel));
    }
    // Any effector other than mCopy is named "first".
    std::string Who(TEffector* e) const { return e == mCopy ? "copy" : "first"; }
    int Count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : mLines)
            n += l == line ? 1 : 0;
        return n;
    }
    std::vector<std::string> mLines;
    TEffector* mCopy = nullptr;
};

// Reads an effector element into a plain effector with a listener set first,
// as a space does before the first start is reported.
std::unique_ptr<TEffector> Read(const std::string& xml, Recorder* recorder = nullptr, TEffector* into = nullptr)
{
    // Takes ownership of `into` when given, or makes a plain TEffector. The listener is set before
    // LoadDescription so that a start during reading is recorded.
    std::unique_ptr<TEffector> effector(into ? into : new TEffector());
    effector->mListener = recorder;
    Element e(xml);
    effector->LoadDescription(e.root);
    return effector;
}

class Effectors : public TestFolders
{
protected:
    std::string Log() const { return ReadFile(User("log.txt")); }
};

// ---- playback ----------------------------------------------------------

struct PlaybackCase
{
    const char* name;
    const char* element;
    int channel;
    float dt;
    std::vector<float> applied; // the channel's value after each update
    int endsTold;               // channel ends told after the last update
};

// Maps a channel index to the target field it writes. The default covers both scale-x and uniform
// scale, which both read mScaleX.
float ChannelValue(const DrawObject& target, int channel)
{
    switch (channel)
    {
    case TEffector::kChannelX:
        return target.mStartX;
    case TEffector::kChannelY:
        return target.mStartY;
    case TEffector::kChannelAngle:
        return target.mAngle;
    case TEffector::kChannelAlpha:
        return target.mAlpha;
    case TEffector::kChannelScaleY:
        return target.mScaleY;
    default:
        return target.mScaleX;
    }
}

TEST_F(Effectors, KeyChannelsPlayStepByStep)
{
    const std::vector<PlaybackCase> cases = {
        // Two passes of 3 s over keys at 0, 1, 3; back to the first value at
        // once between them; one end told.
        {"loop 2", R"(<e loop="2"><key id="o" time="0" value="0"/><key id="o" time="1" value="1"/>
                      <key id="o" time="3" value="0"/></e>)",
         3, 0.5f, {0.5f, 1, 0.75f, 0.5f, 0.25f, 0, 0.5f, 1, 0.75f, 0.5f, 0.25f, 0, 0, 0}, 1},
        // Equal values hold for their whole time.
        {"hold", R"(<e loop="1"><key id="y" time="0" value="10"/><key id="y" time="1" value="10"/>
                    <key id="y" time="2" value="20"/></e>)",
         1, 0.5f, {10, 10, 15, 20, 20}, 1},
        // Decreasing times: segments of |difference|, 2 s then 1 s.
        {"decreasing", R"(<e loop="1"><key id="o" time="3" value="0"/><key id="o" time="1" value="1"/>
                          <key id="o" time="0" value="0"/></e>)",
         3, 0.5f, {0.25f, 0.5f, 0.75f, 1, 0.5f, 0, 0}, 1},
        // "loop" 0 and other negatives than -1 make one pass.
        {"loop 0", R"(<e loop="0"><key id="s" time="0" value="1"/><key id="s" time="1" value="2"/></e>)", 4, 0.5f,
         {1.5f, 2, 2}, 1},
        {"loop -3", R"(<e loop="-3"><key id="sy" time="0" value="1"/><key id="sy" time="1" value="2"/></e>)", 6,
         0.5f, {1.5f, 2, 2}, 1},
        // Endless: no end is ever told.
        {"endless", R"(<e><key id="sx" time="0" value="0"/><key id="sx" time="1" value="2"/></e>)", 5, 0.5f,
         {1, 0, 1, 0, 1}, 0},
        // x advances before it applies, so its last value is reached.
        {"x reaches its end", R"(<e loop="1"><key id="x" time="0" value="0"/><key id="x" time="1" value="100"/></e>)",
         0, 0.25f, {25, 50, 75, 100, 100}, 1},
        // A single key is set once, then its channel ends.
        {"one key", R"(<e loop="1"><key id="o" time="0" value="0.7"/></e>)", 3, 0.5f, {0.7f, 0.7f}, 1},
        // Degrees in the file, radians on the target.
        {"angle", R"(<e loop="1"><key id="a" time="0" value="0"/><key id="a" time="1" value="90"/></e>)", 2, 1.0f,
         {1.5707963f, 1.5707963f}, 1},
    };
    // Loop 2 worked through: keys 0→1 over 1 s, then 1→0 over 2 s. Steps of 0.5 s give 0.5, 1,
    // 0.75, 0.5, 0.25, 0, and the second pass repeats this from 0.
    for (const PlaybackCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        auto effector = Read(c.element, &recorder);
        DrawObject target;
        // An alpha of 0.3 and a scale of 3 differ from every key value, so a channel written by
        // mistake would show.
        target.mAlpha = 0.3f;
        target.mScaleX = target.mScaleY = 3.0f;
        effector->SetTarget(&target);
        std::vector<float> applied;
        for (size_t i = 0; i < c.applied.size(); ++i)
        {
            effector->Update(c.dt);
            applied.push_back(ChannelValue(target, c.channel));
        }
        ASSERT_EQ(applied.size(), c.applied.size());
        for (size_t i = 0; i < applied.size(); ++i)
            EXPECT_NEAR(applied[i], c.applied[i], 1e-4f) << "after update " << i + 1;
        // Counts only the keyed channel's end lines; the endless case expects none.
        EXPECT_EQ(recorder.Count("end first " + std::to_string(c.channel)), c.endsTold);
        // The keyed channel only: every other one left alone.
        if (c.channel != TEffector::kChannelAlpha)
        {
            EXPECT_FLOAT_EQ(target.mAlpha, 0.3f);
        }
    }
}

TEST_F(Effectors, ACentredObjectKeepsItsOtherCoordinate)
{
    // A centred object reports its top-left corner; moving it along x must
    // not write that corner back as its y.
    auto effector = Read(R"(<e name="w" loop="1"><key id="x" time="0" value="200"/>
                                          <key id="x" time="1" value="300"/></e>)");
    TObject object;
    object.mDrawType = 1;
    object.mW = 40;
    object.mH = 60;
    object.mEffectorName = "w";
    object.SetPosition(100, 100);
    // The object's effector name matches the effector's, so attaching makes the object the target,
    // and the object's updates drive it.
    object.AttachEffector(effector.get());
    for (int i = 0; i < 8; ++i)
        object.Update(0.25f);
    // After eight steps of 0.25 s (2 s), x has reached its last key of 300.
    EXPECT_FLOAT_EQ(object.mStartX, 300.0f);
    EXPECT_FLOAT_EQ(object.mStartY, 100.0f);
}

TEST_F(Effectors, FinishHoldsAndStartRestartsTheKeyedChannels)
{
    Recorder recorder;
    auto effector = Read(R"(<e loop="1"><key id="x" time="0" value="0"/><key id="x" time="2" value="100"/></e>)",
                         &recorder);
    DrawObject target;
    target.SetPosition(5, 7);
    effector->SetTarget(&target);
    effector->Update(0.5f);
    // Half a second of the 0 to 100 run over 2 s is 25.
    EXPECT_FLOAT_EQ(target.mStartX, 25.0f);
    effector->Finish();
    EXPECT_FALSE(effector->mPlaying);
    effector->Update(0.5f);
    EXPECT_FLOAT_EQ(target.mStartX, 25.0f) << "finished: the target keeps its values";
    target.mStartY = 40; // a channel without keys is not touched by a start
    effector->Start();
    effector->Update(0.5f);
    // Start rewinds to time 0, so the next 0.5 s lands on 25 again.
    EXPECT_FLOAT_EQ(target.mStartX, 25.0f) << "restarted from the first key";
    EXPECT_FLOAT_EQ(target.mStartY, 40.0f);
    // The first start comes from reading: loop is set and play is not.
    EXPECT_EQ(recorder.mLines, (std::vector<std::string>{"start first", "finish first", "start first"}));
}

TEST_F(Effectors, PlayZeroWaitsWithOrWithoutARepeater)
{
    // Each case runs once bare and once with a repeater that would otherwise fire every frame.
    for (const char* repeater : {"", R"(<repeater stime="0" time="0"/>)"})
    {
        SCOPED_TRACE(repeater);
        Recorder recorder;
        auto effector = Read(std::string(R"(<e play="0"><key id="o" time="0" value="0"/>
                                              <key id="o" time="1" value="1"/>)") +
                                 repeater + "</e>",
                             &recorder);
        DrawObject target;
        target.mAlpha = 0.3f;
        effector->SetTarget(&target);
        for (int i = 0; i < 4; ++i)
            effector->Update(0.25f);
        // With play="0" nothing plays and nothing is reported, repeater or not, until Start is
        // called.
        EXPECT_FLOAT_EQ(target.mAlpha, 0.3f);
        EXPECT_TRUE(recorder.mLines.empty());
        effector->Start();
        effector->Update(0.25f);
        EXPECT_FLOAT_EQ(target.mAlpha, 0.25f);
    }
}

TEST_F(Effectors, ObjectsAdvanceTheirEffectorOnlyWhenItIsTheirs)
{
    auto effector = Read(R"(<e name="w" loop="1"><key id="x" time="0" value="0"/>
                                          <key id="x" time="1" value="100"/></e>)");
    TObject a, b;
    a.mEffectorName = b.mEffectorName = "w";
    a.AttachEffector(effector.get());
    b.AttachEffector(effector.get());
    // Attaching the same effector twice leaves it on the object attached last.
    ASSERT_EQ(effector->mTarget, &b);
    a.Update(0.25f);
    b.Update(0.25f);
    // Only the target's update advances it, so one 0.25 s step gives 25 rather than 50.
    EXPECT_FLOAT_EQ(b.mStartX, 25.0f) << "advanced once per frame, by its target";
}

TEST_F(Effectors, ParentSignalTellsTheParentNotTheTarget)
{
    class Signalled : public TObject
    {
    public:
        void OnEffectorChannelEnd(int channel) override { mEnds.push_back(channel); }
        std::vector<int> mEnds;
    };
    for (bool withParent : {true, false})
    {
        SCOPED_TRACE(withParent);
        Recorder recorder;
        // Read takes ownership of the parent-signal effector and loads it with a fade on alpha
        // (channel 3) that ends after 1 s.
        auto effector = Read(R"(<e loop="1"><key id="o" time="0" value="1"/><key id="o" time="1" value="0"/></e>)",
                             &recorder, new TParentSignalEffector());
        Signalled parent, child;
        if (withParent)
            child.mParentObject = &parent;
        effector->SetTarget(&child);
        effector->Update(1.0f);
        // The end goes to the child's parent when there is one, and to nobody otherwise. The
        // listener is told in both cases.
        EXPECT_EQ(parent.mEnds, withParent ? std::vector<int>{3} : std::vector<int>{});
        EXPECT_TRUE(child.mEnds.empty());
        EXPECT_EQ(recorder.Count("end first 3"), 1);
    }
    // A plain effector tells the target itself.
    auto plain = Read(R"(<e loop="1"><key id="o" time="0" value="1"/><key id="o" time="1" value="0"/></e>)");
    Signalled target;
    plain->SetTarget(&target);
    plain->Update(1.0f);
    EXPECT_EQ(target.mEnds, std::vector<int>{3});
}

// ---- saved state --------------------------------------------------------

std::vector<uint8_t> Saved(TEffector& effector)
{
    // Returns the raw bytes that SaveState writes.
    TBaseBuffer b;
    effector.SaveState(b);
    return b.mData;
}

// A channel as constructed: no keys, finished track of one pass, a
// finished tween at 0 that finishes at once on equal values.
const std::vector<uint8_t> kUntouchedChannel = {
    0x00, 0x00,                                     // active, has keys
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // no values, no times
    0x01,                                           // finished
    0x00, 0x00, 0x00, 0x00,                         // index
    0x01, 0x00, 0x00, 0x00,                         // passes left
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // current, from, to, duration, elapsed
    0x01, 0x00, 0x00, 0x01,                         // finished, running, paused, finish-if-equal
};

TEST_F(Effectors, StateBytesAreGolden)
{
    orv::SeedRand(1);
    // Values and times are saved as little-endian int32 thousandths: 1 is 0xE8 0x03 (1000), 0.5 is
    // 500, and 2 s is 2000.
    auto effector = Read(R"(<e name="w" loop="2"><key id="o" time="0" value="1"/><key id="o" time="2" value="0.5"/>
                              <repeater time="0" stime="4.25"/></e>)");
    DrawObject target;
    effector->SetTarget(&target);
    effector->Start();
    // After 0.5 s of the 2 s run from 1 to 0.5, the current value is 1 - 0.25 × 0.5 = 0.875, saved
    // as 0x036B (875).
    effector->Update(0.5f);
    std::vector<uint8_t> golden = {0x01}; // playing
    // Seven channels in index order; only alpha has keys.
    for (int channel = 0; channel < 7; ++channel)
    {
        if (channel != 3)
        {
            golden.insert(golden.end(), kUntouchedChannel.begin(), kUntouchedChannel.end());
            continue;
        }
        const std::vector<uint8_t> alpha = {
            0x01, 0x01,                                     // active, has keys
            0x02, 0x00, 0x00, 0x00, 0xE8, 0x03, 0x00, 0x00, // 2 values: 1000
            0xF4, 0x01, 0x00, 0x00,                         //           500
            0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 2 times: 0
            0xD0, 0x07, 0x00, 0x00,                         //          2000
            0x00,                                           // not finished
            0x00, 0x00, 0x00, 0x00,                         // segment 0
            0x02, 0x00, 0x00, 0x00,                         // two passes left
            0x6B, 0x03, 0x00, 0x00,                         // current 0.875
            0xE8, 0x03, 0x00, 0x00, 0xF4, 0x01, 0x00, 0x00, // from 1, to 0.5
            0xD0, 0x07, 0x00, 0x00, 0xF4, 0x01, 0x00, 0x00, // 2 s, 0.5 s elapsed
            0x00, 0x01, 0x00, 0x00,                         // running, holds not cut short
        };
        golden.insert(golden.end(), alpha.begin(), alpha.end());
    }
    // 4.25 s is saved as 4250 ms, which is 0x109A.
    golden.insert(golden.end(), {0x9A, 0x10, 0x00, 0x00, 0x01}); // the repeater: 4250 ms, waiting
    EXPECT_EQ(Saved(*effector), golden);
}

TEST_F(Effectors, ARepeaterIntervalPastTheSavedRangeSavesAsTheLongest)
{
    // A billion seconds in milliseconds does not fit an int32.
    auto effector = Read(R"(<e><key id="o" time="0" value="1"/><repeater stime="1000000000"/></e>)");
    DrawObject target;
    effector->SetTarget(&target);
    const std::vector<uint8_t> bytes = Saved(*effector);
    ASSERT_GE(bytes.size(), 5u);
    // 1e12 ms is more than 2147483647, so the interval is saved as INT32_MAX (0xFFFFFF7F
    // little-endian), followed by the waiting flag.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 5, bytes.end()), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F, 0x01}));
}

TEST_F(Effectors, StateRoundTripsAndPlaysOnAlike)
{
    const std::string xml = R"(<e loop="-1"><key id="x" time="0" value="0"/><key id="x" time="1" value="10"/>
        <key id="x" time="3" value="-10"/><key id="sy" time="0" value="1"/><key id="sy" time="1" value="2"/>
        <repeater stime="4.25" time="1"/></e>)";
    orv::SeedRand(7);
    auto first = Read(xml);
    DrawObject a;
    first->SetTarget(&a);
    first->Start();
    for (int i = 0; i < 7; ++i)
        first->Update(0.3f);
    TBaseBuffer saved;
    first->SaveState(saved);

    auto second = Read(xml);
    DrawObject b;
    second->SetTarget(&b);
    second->LoadState(saved);
    // ReadAllExactly confirms that loading used every saved byte and no more.
    EXPECT_TRUE(saved.ReadAllExactly());
    // Saving the loaded effector gives the same bytes, and the five steps after that must match
    // step for step.
    EXPECT_EQ(Saved(*second), saved.mData);
    for (int i = 0; i < 5; ++i)
    {
        first->Update(0.3f);
        second->Update(0.3f);
        EXPECT_FLOAT_EQ(a.mStartX, b.mStartX);
        EXPECT_FLOAT_EQ(a.mScaleY, b.mScaleY);
    }
}

TEST_F(Effectors, ARepeaterSavedMidIntervalWaitsItWholeAfterLoading)
{
    const std::string xml = R"(<e><key id="o" time="0" value="0"/><key id="o" time="1" value="1"/>
                                  <repeater stime="4.25" time="10"/></e>)";
    Recorder recorder;
    auto first = Read(xml, &recorder);
    DrawObject target;
    first->SetTarget(&target);
    for (int i = 0; i < 10; ++i)
        first->Update(0.25f);
    // Ten steps of 0.25 s are 2.5 s, short of the 4.25 s interval.
    EXPECT_TRUE(recorder.mLines.empty()) << "2.5 s into 4.25 s: not fired yet";
    const std::vector<uint8_t> bytes = Saved(*first);
    ASSERT_GE(bytes.size(), 5u);
    // Mid-interval, the saved interval is still the full 4250 ms, not the 1.75 s left.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 5, bytes.end()),
              (std::vector<uint8_t>{0x9A, 0x10, 0x00, 0x00, 0x01}));

    Recorder after;
    auto loaded = Read(xml, &after);
    loaded->SetTarget(&target);
    TBaseBuffer buffer;
    buffer.mData = bytes;
    loaded->LoadState(buffer);
    // So the loaded effector waits the whole 4.25 s: 16 steps (4 s) bring nothing, and the 17th
    // starts it.
    for (int i = 0; i < 16; ++i)
        loaded->Update(0.25f);
    EXPECT_TRUE(after.mLines.empty()) << "4 s after loading";
    loaded->Update(0.25f);
    EXPECT_EQ(after.mLines, std::vector<std::string>{"start first"}) << "4.25 s after loading";
}

TEST_F(Effectors, AStateThatDoesNotFitIsRefusedWhole)
{
    const std::string xml = R"(<e name="w"><key id="o" time="0" value="0"/><key id="o" time="1" value="1"/>
                                  <repeater stime="3"/></e>)";
    auto source = Read(xml);
    DrawObject target;
    source->SetTarget(&target);
    source->Update(0.5f);
    const std::vector<uint8_t> good = Saved(*source);
    // Offset of channel 0's value count: after the playing byte and its two flags.
    const size_t count0 = 3;
    struct Damage
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Damage> damages;
    {
        std::vector<uint8_t> b = good;
        // The comma operator lets one statement write all four bytes: 0x7FFFFFFF, the largest
        // count.
        b[count0 + 0] = 0xFF, b[count0 + 1] = 0xFF, b[count0 + 2] = 0xFF, b[count0 + 3] = 0x7F;
        damages.push_back({"a huge count", b});
    }
    {
        std::vector<uint8_t> b = good;
        // Setting the top byte to 0x80 makes the int32 count negative.
        b[count0 + 3] = 0x80;
        damages.push_back({"a negative count", b});
    }
    damages.push_back({"cut short", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size()) / 2)});
    damages.push_back({"without its repeater part", std::vector<uint8_t>(good.begin(), good.end() - 5)});
    for (const Damage& d : damages)
    {
        SCOPED_TRACE(d.name);
        auto effector = Read(xml);
        effector->SetTarget(&target);
        const std::vector<uint8_t> before = Saved(*effector);
        TBaseBuffer buffer;
        buffer.mData = d.bytes;
        effector->LoadState(buffer);
        // A refused state leaves the effector exactly as it was before loading.
        EXPECT_EQ(Saved(*effector), before);
    }
    // The refusal is logged with the effector's name.
    EXPECT_NE(Log().find("effector w: saved state does not fit"), std::string::npos) << Log();
}

// ---- repeaters ----------------------------------------------------------

TEST_F(Effectors, RepeatersFireFromTheirDrawnIntervals)
{
    struct Case
    {
        const char* repeater;
        std::vector<int> firstStarts; // update numbers (from 1) that start the effector, of the first 8
    };
    // Steps are 0.25 s. time 1 fires at update 1 and again 1 s later at 5. stime 0.5 first fires
    // at 0.5 s (update 2). vartime fires at 0.75 s, then every 0.5 s.
    const std::vector<Case> cases = {
        {R"(<repeater stime="0" time="0"/>)", {1, 2, 3, 4, 5, 6, 7, 8}}, // every frame
        {R"(<repeater stime="0" time="1"/>)", {1, 5}},                   // first update, then every second
        {R"(<repeater stime="0.5" time="1"/>)", {2, 6}},
        {R"(<repeater type="vartime" stime="0.75" time="0.5"/>)", {3, 5, 7}},
        {R"(<repeater type="timer" stime="0" time="0"/>)", {}}, // no repeater: nothing restarts it
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.repeater);
        Recorder recorder;
        auto effector = Read(std::string(R"(<e><key id="o" time="0" value="0"/>)") + c.repeater + "</e>", &recorder);
        DrawObject target;
        effector->SetTarget(&target);
        recorder.mLines.clear(); // the start at reading of the effector without a repeater
        std::vector<int> starts;
        for (int i = 1; i <= 8; ++i)
        {
            const size_t before = recorder.mLines.size();
            effector->Update(0.25f);
            for (size_t l = before; l < recorder.mLines.size(); ++l)
                if (recorder.mLines[l] == "start first")
                    starts.push_back(i);
        }
        EXPECT_EQ(starts, c.firstStarts);
    }
}

TEST_F(Effectors, IntervalsAreDrawnWithinTheirSpread)
{
    orv::SeedRand(3);
    // Intervals are time ± offset, so 5 ± 1 gives [4, 6).
    Element e(R"(<repeater stime="0" soffset="0" time="5" offset="1"/>)");
    TEffector effector;
    TVariousTimeRepeater repeater(e.root, &effector);
    EXPECT_FALSE(repeater.mTimer.mActive) << "stime 0: fires at the first update";
    for (int i = 0; i < 50; ++i)
    {
        // Clearing the timer makes each zero-length update fire again and draw a new interval.
        repeater.mTimer.mActive = false;
        repeater.Update(0.0f);
        ASSERT_TRUE(repeater.mTimer.mActive);
        EXPECT_GE(repeater.mTimer.mDuration, 4.0f);
        EXPECT_LT(repeater.mTimer.mDuration, 6.0f);
    }
}

TEST_F(Effectors, OnlyTheFirstRepeaterChildCounts)
{
    // A first child of type "none" means no repeater, and the second child is not read. With two
    // real children, the first (stime 2) is used.
    auto effector = Read(R"(<e><repeater type="none"/><repeater stime="2"/></e>)");
    EXPECT_EQ(effector->GetRepeater(), nullptr);
    auto second = Read(R"(<e><repeater stime="2"/><repeater stime="9"/></e>)");
    auto* repeater = dynamic_cast<TVariousTimeRepeater*>(second->GetRepeater());
    ASSERT_NE(repeater, nullptr);
    EXPECT_FLOAT_EQ(repeater->mStartTime, 2.0f);
}

// ---- copies -------------------------------------------------------------

TEST_F(Effectors, ACopyHasARepeaterOfItsOwnAndTheSameBytes)
{
    Recorder recorder;
    auto first = Read(R"(<e name="w"><key id="x" time="0" value="0"/><key id="x" time="1" value="10"/>
                            <repeater stime="1" time="1"/></e>)",
                      &recorder);
    DrawObject target;
    first->SetTarget(&target);
    first->Update(0.5f);
    // The copy is taken 0.5 s in, so it shares the first's position in the keys and the timer.
    std::unique_ptr<TEffector> copy(first->Clone());
    recorder.mCopy = copy.get();
    EXPECT_EQ(typeid(*copy), typeid(TEffector));
    EXPECT_EQ(copy->mName, "w");
    EXPECT_EQ(copy->mTarget, &target);
    ASSERT_NE(copy->GetRepeater(), nullptr);
    EXPECT_NE(copy->GetRepeater(), first->GetRepeater());
    // The copy made its own repeater, so the first's repeater has a single owner.
    EXPECT_EQ(SharedPtr<TRepeater>::CountOf(first->GetRepeater()), 1u);
    EXPECT_EQ(Saved(*copy), Saved(*first));

    // Each repeater ticks once per frame and starts its own effector.
    first->Update(0.5f);
    copy->Update(0.5f);
    EXPECT_EQ(recorder.Count("start first"), 1);
    EXPECT_EQ(recorder.Count("start copy"), 1);
    // The copy runs on after the first is gone.
    first.reset();
    // The copy's repeater fires again 1 s later without the first.
    copy->Update(1.0f);
    EXPECT_EQ(recorder.Count("start copy"), 2);
}

TEST_F(Effectors, KindsCopyAsTheirOwnKind)
{
    struct Case
    {
        TEffector* made;
        const std::type_info& copied;
    };
    // The cadr and parent-signal kinds copy as plain effectors. The other kinds copy as their own
    // kind.
    const std::vector<Case> cases = {
        {new TCadrEffector(), typeid(TEffector)},
        {new TParentSignalEffector(), typeid(TEffector)},
        {new TTrajectoryEffector(), typeid(TTrajectoryEffector)},
        {new TShowPocketEffector(), typeid(TShowPocketEffector)},
        {new TShakeEffector(), typeid(TShakeEffector)},
        {new TRandomEffector(), typeid(TRandomEffector)},
        {new TRandomEffectorOwnSV(), typeid(TRandomEffectorOwnSV)},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<TEffector> made(c.made);
        std::unique_ptr<TEffector> copy(made->Clone());
        EXPECT_EQ(typeid(*copy), c.copied) << typeid(*made).name();
    }
}

// ---- factory ------------------------------------------------------------

TEST_F(Effectors, TheFactoryMakesEachKeywordsKind)
{
    struct Case
    {
        const char* keyword;
        const std::type_info* kind; // null: nothing made
    };
    // Keywords must match exactly: case and trailing spaces count. "vartime" names a repeater, not
    // an effector, so it makes nothing.
    const std::vector<Case> cases = {
        {"", &typeid(TEffector)},
        {"cadr", &typeid(TCadrEffector)},
        {"parent_signal", &typeid(TParentSignalEffector)},
        {"random", &typeid(TRandomEffector)},
        {"randomsv", &typeid(TRandomEffectorOwnSV)},
        {"trajectory", &typeid(TTrajectoryEffector)},
        {"showpocket", &typeid(TShowPocketEffector)},
        {"shake", &typeid(TShakeEffector)},
        {"Shake", nullptr},
        {"shake ", nullptr},
        {"vartime", nullptr},
    };
    // Destroying first means the test starts with no singleton. Instance then makes one and
    // returns the same one on later calls.
    TEffectorsFactory::Destroy();
    ASSERT_EQ(TEffectorsFactory::Existing(), nullptr);
    TEffectorsFactory* factory = TEffectorsFactory::Instance();
    EXPECT_EQ(TEffectorsFactory::Instance(), factory);
    for (const Case& c : cases)
    {
        std::unique_ptr<TEffector> made(factory->Create(c.keyword));
        if (!c.kind)
        {
            EXPECT_EQ(made, nullptr) << c.keyword;
        }
        else
        {
            ASSERT_NE(made, nullptr) << c.keyword;
            EXPECT_EQ(typeid(*made), *c.kind) << c.keyword;
        }
    }
    TEffectorsFactory::Destroy();
    EXPECT_EQ(TEffectorsFactory::Existing(), nullptr);
}

TEST_F(Effectors, TheFactorySingletonIsMadeByCreateAndReleasedByDestroy)
{
    TEffectorsFactory::Destroy();
    ASSERT_EQ(TEffectorsFactory::Existing(), nullptr);
    TEffectorsFactory maker;
    // A locally made factory works too, and after it has been used the singleton exists. Instance
    // returns that same object.
    std::unique_ptr<TEffector> effector(maker.Create("shake"));
    ASSERT_NE(effector, nullptr);
    EXPECT_EQ(typeid(*effector), typeid(TShakeEffector));
    ASSERT_NE(TEffectorsFactory::Existing(), nullptr);
    EXPECT_EQ(TEffectorsFactory::Instance(), TEffectorsFactory::Existing());
    TEffectorsFactory::Destroy();
    EXPECT_EQ(TEffectorsFactory::Existing(), nullptr);
}

} // namespace
