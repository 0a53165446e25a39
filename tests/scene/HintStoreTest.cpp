// The XO hint and the glint of a scene object once a store of hint options
// is installed: when each is made, over which rectangle or at which point,
// and that an object keeps one effect at a time.
#include "scene/HintStore.h"
#include "scene/Object.h"
#include "scene/ObjectSpace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// This store stub answers only the XO switch and the hint option. HasPair is always false and
// SetValue drops every value.
class OptionStore : public TObjectHintStore
{
public:
    bool IsXoEffectOn() const override { return mXo; }
    int GetHintOption() const override { return mOption; }
    bool HasPair(const std::string&, const std::string&) const override { return false; }
    void SetValue(const std::string&, const std::string&) override {}
    bool mXo = false;
    int mOption = 0;
};

// The space reports whichever kind it is given. The glint cases treat kind 1 as a room and kind 2
// as not one.
class KindSpace : public TObjectSpace
{
public:
    explicit KindSpace(int kind) : mKind(kind) {}
    const std::string& GetSpaceName() const override { return mName; }
    TObjectSpace* GetParentSpace() const override { return nullptr; }
    float GetDrawOffsetX() const override { return 0; }
    float GetDrawOffsetY() const override { return 0; }
    int GetKind() const override { return mKind; }
    void PlaySpaceSound(const std::string&) override {}
    std::string mName = "hall";
    int mKind = 1;
};

// An effect that never ends, so the object keeps it.
class LastingEffect : public DrawObject
{
public:
    bool Update(float) override { return false; }
};

// Each recording maker appends one line here. The fixture clears the lines per test, and the cases
// clear them per case.
std::vector<std::string> gMadeEffects;

DrawObject* RecordXo(int left, int top, int right, int bottom, TObject*)
{
    gMadeEffects.push_back("xo " + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) +
                           "," + std::to_string(bottom));
    // The recorders return an effect that never ends, so an object's first effect stays in place
    // and blocks a second.
    return new LastingEffect();
}

DrawObject* RecordGlint(float x, float y, TObject*)
{
    // int() truncates, so a centre of 26.15 logs as 26.
    gMadeEffects.push_back("glint " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    return new LastingEffect();
}

class HintStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The real makers are saved and then replaced by the recorders, so no real effect is
        // built. TearDown puts the real makers back for any later test.
        mXoMaker = gMakeXoHint;
        mGlintMaker = gMakeGlint;
        gMakeXoHint = &RecordXo;
        gMakeGlint = &RecordGlint;
        gMadeEffects.clear();
        // The store is a fixture member. TearDown uninstalls it before the fixture is destroyed,
        // so no pointer to it is left installed.
        SetObjectHintStore(&mStore);
    }
    void TearDown() override
    {
        SetObjectHintStore(nullptr);
        gMakeXoHint = mXoMaker;
        gMakeGlint = mGlintMaker;
    }
    // An object at (10.7, 20.2) sized 30.9 x 40 in the given space.
    void Place(TObject& o, TObjectSpace* space)
    {
        o.mOwnerSpace = space;
        o.mStartX = 10.7f;
        o.mStartY = 20.2f;
        o.mW = 30.9f;
        o.mH = 40.0f;
    }

    OptionStore mStore;
    TXoHintMaker mXoMaker = nullptr;
    TGlintMaker mGlintMaker = nullptr;
};

TEST_F(HintStoreTest, TheXoHintCoversTheTruncatedRectangleOnceWhileTheSwitchIsOn)
{
    KindSpace room(1);
    struct Case
    {
        const char* what;
        bool xo;
        bool canRun;
        bool locked;
        const char* made;
    };
    // Each coordinate is truncated before adding: right is 10 + 30 = 40 rather than 41.6 truncated
    // to 41, and bottom is 20 + 40 = 60.
    const Case cases[] = {
        {"switch on", true, true, false, "xo 10,20,40,60"},
        {"switch off", false, true, false, ""},
        {"object not asking", true, false, false, ""},
        {"locked", true, true, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gMadeEffects.clear();
        mStore.mXo = c.xo;
        TObject o;
        Place(o, &room);
        o.mCanRunXoEffect = c.canRun;
        o.mLocked = c.locked;
        o.Update(0.1f);
        o.Update(0.1f); // the first effect still runs: no second one
        std::string made;
        for (const std::string& line : gMadeEffects)
            made += (made.empty() ? "" : "; ") + line;
        EXPECT_EQ(made, c.made);
        // The effect pointer is set exactly when a maker ran.
        EXPECT_EQ(o.mHintEffect != nullptr, *c.made != '\0');
    }
}

TEST_F(HintStoreTest, TheGlintComesEveryOptionSecondsInARoomAtItsOffsetOrTheCentre)
{
    KindSpace room(1);
    KindSpace pocket(2);
    struct Case
    {
        const char* what;
        TObjectSpace* space;
        int option;
        int bx, by;
        const char* made; // after 0.5 s, 1.5 s and 2 s
    };
    // For the centre, x is 10.7 + 30.9 / 2 = 26.15 (26) and y is 20.2 + 20 = 40.2 (40). The
    // offsets give 10.7 + 5 (15) and 20.2 + 7 (27). A zero y offset falls back to the centre (40).
    const Case cases[] = {
        {"centre", &room, 2, 0, 0, "||glint 26,40"},
        {"offset", &room, 2, 5, 7, "||glint 15,27"},
        {"offset x only", &room, 2, 5, 0, "||glint 15,40"},
        // One glint at a time: the lasting one holds back the next.
        {"option 1", &room, 1, 0, 0, "|glint 26,40|"},
        {"option off", &room, 0, 0, 0, "||"},
        {"not in a room", &pocket, 2, 0, 0, "||"},
        {"no space", nullptr, 2, 0, 0, "||"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gMadeEffects.clear();
        mStore.mOption = c.option;
        TObject o;
        Place(o, c.space);
        // Every case switches the show_hint mode on, so the option, the space and its kind alone
        // decide whether a glint comes.
        o.SetHintMode("show_hint");
        o.mGlintX = c.bx;
        o.mGlintY = c.by;
        std::string made;
        // The steps bring the object to 0.5 s, 1.5 s and 2 s, and each segment of the result is
        // closed by one '|'.
        for (float dt : {0.5f, 1.0f, 0.5f})
        {
            o.Update(dt);
            for (const std::string& line : gMadeEffects)
                made += line;
            gMadeEffects.clear();
            made += "|";
        }
        // This drops the '|' after the last segment, so three segments show two separators.
        made.pop_back();
        EXPECT_EQ(made, c.made);
    }
}

} // namespace
