// The hidden, switcher and double-score kinds: the four hidden animation
// types over time, its click sound, its saved run resuming toward its
// target; the switcher's points and frame steps; the double score's time.
#include "app/BaseBuffer.h"
#include "scene/DoubleScoreObject.h"
#include "scene/HiddenObject.h"
#include "scene/ObjectSpace.h"
#include "scene/SwitcherObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SoundSpace : public TObjectSpace
{
public:
    const std::string& GetSpaceName() const override { return mSpaceName; }
    TObjectSpace* GetParentSpace() const override { return nullptr; }
    float GetDrawOffsetX() const override { return 0; }
    float GetDrawOffsetY() const override { return 0; }
    int GetKind() const override { return 1; }
    void PlaySpaceSound(const std::string& name) override { mPlayed.push_back(name); }
    std::string mSpaceName = "room";
    std::vector<std::string> mPlayed;
};

// Counts the after-event reports by stage.
class CountingHidden : public THiddenObject
{
public:
    void RunAfterEventLists(int stage) override { mReports.push_back(stage); }
    std::vector<int> mReports;
};

template <class T> void ReadKind(T& o, const std::string& xml)
{
    TXmlDocument doc;
    ASSERT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
    o.LoadDescription(doc.RootElement(), "");
}

// Alpha after each of the steps of dt.
std::vector<float> TrackAlpha(THiddenObject& o, float dt, int steps)
{
    std::vector<float> out;
    for (int i = 0; i < steps; ++i)
    {
        o.Update(dt);
        out.push_back(o.mAlpha);
    }
    return out;
}

void ExpectTrack(const std::vector<float>& got, const std::vector<float>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " step " << i;
}

TEST(HiddenObject, DescriptionDefaultsAndReset)
{
    CountingHidden o;
    ReadKind(o, "<o/>");
    EXPECT_EQ(o.GetKind(), 1);
    EXPECT_EQ(o.mAnimType, THiddenObject::kFade);
    EXPECT_FLOAT_EQ(o.mDuration, 1.0f);
    EXPECT_FLOAT_EQ(o.mMaxAlpha, 1.0f);
    EXPECT_FLOAT_EQ(o.mMinAlpha, 1.0f);
    ReadKind(o, "<o time='3' animtype='flashrepeat'/>");
    EXPECT_FLOAT_EQ(o.mDuration, 3.0f);
    EXPECT_EQ(o.mAnimType, THiddenObject::kFlashRepeat);
    ReadKind(o, "<o time='3' speed='-2' animtype='flipflop' soundasteps='a, b'/>");
    EXPECT_FLOAT_EQ(o.mDuration, -2.0f);
    EXPECT_EQ(o.mAnimType, THiddenObject::kFlipFlop);
    EXPECT_EQ(o.mStepSounds, (std::vector<std::string>{"a", "b"}));
    ReadKind(o, "<o animtype='other' maxalpha='0.5' minalpha='0.25'/>");
    EXPECT_EQ(o.mAnimType, THiddenObject::kFade);
    o.ResetKindState();
    EXPECT_EQ(o.mAnimType, THiddenObject::kFlipFlop);
    EXPECT_FLOAT_EQ(o.mDuration, 0.0f);
    EXPECT_FLOAT_EQ(o.mMinAlpha, 0.0f);
    EXPECT_FLOAT_EQ(o.mMaxAlpha, 1.0f);
}

// The four types from activation, 0.25 s steps over a run of 1 s.
TEST(HiddenObject, AnimationTypesOverTime)
{
    struct Case
    {
        const char* name;
        const char* xml;
        std::vector<float> alphas;
        std::vector<int> reports;
        bool activeAfter;
    };
    const Case cases[] = {
        {"fade in", "<o a='0'/>", {0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f}, {0}, false},
        {"fade out", "<o a='1'/>", {0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f}, {0}, false},
        // Each of the four flash steps takes the whole duration.
        {"flash", "<o a='1' animtype='flash' time='0.25'/>", {0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f}, {0}, false},
        // The pause counts from the update that ended the run.
        {"flipflop",
         "<o a='1' animtype='flipflop' minalpha='0.2' maxalpha='1' time='0.5' pause='0.5'/>",
         {0.6f, 0.2f, 0.2f, 0.6f, 1.0f, 1.0f, 0.6f, 0.2f, 0.2f},
         {},
         true},
        {"flashrepeat", "<o a='1' animtype='flashrepeat' time='0.25'/>", {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f}, {}, true},
        {"still", "<o a='0.5' time='0'/>", {0.5f, 0.5f}, {}, true},
    };
    for (const Case& c : cases)
    {
        CountingHidden o;
        ReadKind(o, c.xml);
        o.Activate(0, 0, 0);
        EXPECT_TRUE(o.mStarted) << c.name;
        ExpectTrack(TrackAlpha(o, 0.25f, int(c.alphas.size())), c.alphas, c.name);
        EXPECT_EQ(o.mReports, c.reports) << c.name;
        EXPECT_EQ(o.mActive, c.activeAfter) << c.name;
    }

    // A fade runs once: a second activation and a click do nothing.
    CountingHidden once;
    ReadKind(once, "<o a='0'/>");
    once.Activate(0, 0, 0);
    TrackAlpha(once, 0.5f, 3);
    once.Activate(0, 0, 0);
    once.OnClicked(0, 0, 0);
    TrackAlpha(once, 0.5f, 3);
    EXPECT_FLOAT_EQ(once.mAlpha, 1.0f);
    EXPECT_EQ(once.mReports, std::vector<int>{0});
}

TEST(HiddenObject, ClickStartsTheRunAndPlaysItsSoundTwice)
{
    SoundSpace space;
    CountingHidden o;
    ReadKind(o, "<o a='0' sound='chime'/>");
    o.mOwnerSpace = &space;
    o.ClickAction(TObjectEvent{});
    EXPECT_TRUE(o.mStarted);
    EXPECT_EQ(space.mPlayed, (std::vector<std::string>{"chime", "chime"}));
    o.Update(0.5f);
    EXPECT_FLOAT_EQ(o.mAlpha, 0.5f);

    // Not clickable: the hook does nothing; a flipflop plays its step sounds.
    CountingHidden off;
    ReadKind(off, "<o a='0' onclick='0'/>");
    off.OnClicked(0, 0, 0);
    EXPECT_FALSE(off.mStarted);
    space.mPlayed.clear();
    CountingHidden steps;
    ReadKind(steps, "<o animtype='flipflop' minalpha='0' soundasteps='tick,tock'/>");
    steps.mOwnerSpace = &space;
    steps.Activate(0, 0, 0);
    EXPECT_EQ(space.mPlayed, (std::vector<std::string>{"tick", "tock"}));
}

TEST(HiddenObject, SavedFlipFlopResumesTowardItsTarget)
{
    CountingHidden o;
    ReadKind(o, "<o a='1' animtype='flipflop' minalpha='0.2' time='1'/>");
    o.Activate(0, 0, 0);
    o.Update(0.5f);
    ASSERT_NEAR(o.mAlpha, 0.6f, 1e-4f);
    TBaseBuffer b;
    o.SaveState(b);
    // The base record, then active, type, target, the flash and the fade.
    TObject plain;
    TBaseBuffer base;
    plain.SaveState(base);
    const size_t tail = b.mData.size() - base.mData.size();
    ASSERT_GE(tail, 6u);
    EXPECT_EQ(b.mData[base.mData.size()], 1);     // active
    EXPECT_EQ(b.mData[base.mData.size() + 1], 0); // flipflop
    const std::vector<uint8_t> target(b.mData.begin() + long(base.mData.size()) + 2,
                                      b.mData.begin() + long(base.mData.size()) + 6);
    EXPECT_EQ(target, (std::vector<uint8_t>{0xC8, 0x00, 0x00, 0x00})); // 0.2
    // The rest of the record read field by field: the flash as the
    // description left it (never started), the fade half way from 1 to 0.2,
    // and nothing after it.
    CountingHidden fresh;
    ReadKind(fresh, "<o a='1' animtype='flipflop' minalpha='0.2' time='1'/>");
    TBaseBuffer unstarted;
    fresh.mFlash.Save(unstarted);
    ASSERT_FALSE(fresh.mFlash.mRunning);
    const size_t flashAt = base.mData.size() + 6;
    ASSERT_GE(b.mData.size(), flashAt + unstarted.mData.size());
    EXPECT_EQ(std::vector<uint8_t>(b.mData.begin() + long(flashAt),
                                   b.mData.begin() + long(flashAt + unstarted.mData.size())),
              unstarted.mData);
    b.mReadPos = int32_t(flashAt + unstarted.mData.size()) * 8; // in bits
    EXPECT_NEAR(b.ReadFloat(), 0.6f, 1e-3f); // current
    EXPECT_NEAR(b.ReadFloat(), 1.0f, 1e-3f); // from
    EXPECT_NEAR(b.ReadFloat(), 0.2f, 1e-3f); // to
    EXPECT_NEAR(b.ReadFloat(), 1.0f, 1e-3f); // duration
    EXPECT_NEAR(b.ReadFloat(), 0.5f, 1e-3f); // elapsed
    EXPECT_FALSE(b.ReadBool());              // finished
    EXPECT_TRUE(b.ReadBool());               // running
    EXPECT_FALSE(b.ReadBool());              // paused
    EXPECT_TRUE(b.ReadBool());               // finishes on reaching its end value
    EXPECT_TRUE(b.ReadAllExactly());
    b.mReadPos = 0;

    CountingHidden back;
    // Its description would pick 1.0 as the next target from alpha 0.6 with a
    // higher minimum; the saved target 0.2 wins.
    ReadKind(back, "<o a='1' animtype='flipflop' minalpha='0.8' time='1'/>");
    back.LoadState(b);
    EXPECT_TRUE(b.ReadAllExactly());
    EXPECT_TRUE(back.mActive);
    EXPECT_NEAR(back.mAlpha, 0.6f, 1e-3f);
    EXPECT_NEAR(back.mTargetAlpha, 0.2f, 1e-3f);
    back.Update(1.0f);
    EXPECT_NEAR(back.mAlpha, 0.2f, 1e-3f);
}

TEST(HiddenObject, TheFlashIsSavedUnfinishedUntilAFlashRan)
{
    CountingHidden o;
    ReadKind(o, "<o a='1' animtype='flash' time='1'/>");
    TObject plain;
    TBaseBuffer base;
    plain.SaveState(base);
    // After the base record: active, type, target (6 bytes), then the flash:
    // step, cycles, repeat, three values, state, pause elapsed, duration and
    // pause time (40 bytes), then its finished byte.
    const size_t finished = base.mData.size() + 6 + 40;
    TBaseBuffer rest;
    o.SaveState(rest);
    ASSERT_GT(rest.mData.size(), finished);
    EXPECT_EQ(rest.mData[finished], 0) << "at rest, no flash has run";

    o.Activate(0, 0, 0);
    for (int i = 0; i < 10; ++i)
        o.Update(0.5f);
    ASSERT_FALSE(o.mActive) << "the flash ran to its end";
    TBaseBuffer ran;
    o.SaveState(ran);
    EXPECT_EQ(ran.mData[finished], 1);
}

TEST(SwitcherObject, StandsAtThePointOfItsFrame)
{
    TSwitcherObject o;
    ReadKind(o, "<o x='500' y='600' poss='10,20; 30,40' startcadr='1' names='a;b'/>");
    EXPECT_EQ(o.GetKind(), 2);
    EXPECT_FALSE(o.mClickable);
    EXPECT_EQ(o.mFrameNames.size(), 2u);
    for (int i = 0; i < 3; ++i)
    {
        o.mStartX = 1.0f;
        EXPECT_FALSE(o.Update(0.1f));
        EXPECT_FLOAT_EQ(o.mStartX, 30.0f);
        EXPECT_FLOAT_EQ(o.mStartY, 40.0f);
    }
    // Without a point for its frame it stays where it was placed.
    TSwitcherObject none;
    ReadKind(none, "<o x='5' y='6' poss='1,2' startcadr='3'/>");
    none.Update(0.1f);
    EXPECT_FLOAT_EQ(none.mStartX, 5.0f);
    EXPECT_FLOAT_EQ(none.mStartY, 6.0f);
}

TEST(SwitcherObject, SwitchingStepsTheNextFrame)
{
    struct Case
    {
        const char* xml;
        int frameCount;
        int activations;
        int next;
        bool switched;
    };
    const Case cases[] = {
        {"<o/>", 3, 2, 2, true},
        {"<o/>", 3, 4, 1, true},                          // looped: wraps
        {"<o animtype='once' startcadr='1'/>", 3, 3, 2, true}, // a non-looped one switches once
        {"<o/>", 0, 5, 0, true},                          // no frames: nothing to step
        {"<o animtype='once'/>", 0, 1, 0, true},
        {"<o speed='0.5'/>", 3, 1, 0, true},               // a crossfade first
    };
    for (const Case& c : cases)
    {
        TSwitcherObject o;
        ReadKind(o, c.xml);
        o.mFrameCount = c.frameCount;
        for (int i = 0; i < c.activations; ++i)
            o.Activate(0, 0, 0);
        EXPECT_EQ(o.mNextFrame, c.next) << c.xml << " x" << c.activations;
        EXPECT_EQ(o.mSwitched, c.switched) << c.xml;
    }
    // Not looped, already switched: held at the last frame.
    TSwitcherObject held;
    ReadKind(held, "<o animtype='stop' onclick='1'/>");
    held.mFrameCount = 2;
    held.mNextFrame = 1;
    held.NextFrame();
    EXPECT_EQ(held.mNextFrame, 1);

    TSwitcherObject fade;
    ReadKind(fade, "<o speed='0.5' delay='1' activate='1'/>");
    fade.OnShow();
    EXPECT_EQ(fade.mCrossfading, 1);
    EXPECT_TRUE(fade.mDelayTimer.mRunning);
    fade.Update(0.5f);
    EXPECT_EQ(fade.mCrossfading, 0);

    // A click switches only a clickable one and does not mark it switched.
    TSwitcherObject click;
    ReadKind(click, "<o onclick='1'/>");
    click.mFrameCount = 2;
    click.OnClicked(0, 0, 0);
    EXPECT_EQ(click.mNextFrame, 1);
    EXPECT_FALSE(click.mSwitched);
    click.ResetKindState();
    EXPECT_FALSE(click.mClickable);
    EXPECT_EQ(click.mFrameCount, 0);
}

TEST(DoubleScoreObject, TimeValue)
{
    TDoubleScoreObject o;
    EXPECT_FLOAT_EQ(o.mTime, 7.0f);
    EXPECT_EQ(o.GetKind(), 67);
    ReadKind(o, "<o/>");
    EXPECT_FLOAT_EQ(o.mTime, 9.0f);
    ReadKind(o, "<o time='2.5'/>");
    EXPECT_FLOAT_EQ(o.mTime, 2.5f);
}

} // namespace
