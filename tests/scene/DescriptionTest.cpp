// The object description reader: defaults of an empty element, alternative
// names, derived values, the executer and image-name rules, and the frame
// strip with the widths that leave no frame rectangle.
#include "app/Log.h"
#include "scene/Executer.h"
#include "scene/Object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Maps an executer pointer back to its registry keyword by asking the registry for every keyword
// and comparing what Find returns with the pointer. A null pointer reads "none" and a pointer no
// keyword yields reads "unknown", so the tests can check executers by name.
std::string ExecuterName(const TExecuter* executer)
{
    if (!executer)
        return "none";
    int count = 0;
    // Keywords reports the length of the returned array through count, and the loop below is
    // bounded by it.
    const char* const* keywords = TExecuterRegistry::Keywords(count);
    for (int i = 0; i < count; ++i)
        if (TExecuterRegistry::Find(keywords[i]) == executer)
            return keywords[i];
    return "unknown";
}

// Each test gets one document and one object. Read parses the XML and loads it into mObject, so a
// test that reads twice sees the second description applied to the same object. An ASSERT inside
// this void helper returns only from the helper, so on a failed parse the test goes on with an
// unread object.
class Described : public ::testing::Test
{
protected:
    void Read(const std::string& xml, const std::string& folder = "")
    {
        ASSERT_EQ(mDoc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
        // The folder is where relative image names are looked up: with "rooms/hall/" a name
        // "box.png" becomes "rooms/hall/box.png".
        mObject.LoadDescription(mDoc.RootElement(), folder);
    }
    // The logger keeps its latest line in mLine. The frame-width test clears it before each read,
    // so this shows only what that read logged.
    std::string LastLogLine() const { return TLogger::Instance()->mLine; }

    TXmlDocument mDoc;
    TObject mObject;
};

// Writes the frame rectangles as "(left,top,right,bottom)" one after another, and gives an empty
// string when there are none, so a whole strip is checked with one comparison.
std::string Rects(const TObject& o)
{
    std::string out;
    for (const TFrameRect& f : o.mFrames)
        out += "(" + std::to_string(f.left) + "," + std::to_string(f.top) + "," + std::to_string(f.right) + "," +
               std::to_string(f.bottom) + ")";
    return out;
}

} // namespace

// Most click limits default to 99999999, but the tool freeze limit defaults to 1. The hint
// executer defaults to "hint" while the click executer stays unset.
TEST_F(Described, EmptyElementGivesTheDefaults)
{
    Read("<object/>");
    const TObject& o = mObject;
    EXPECT_TRUE(o.mVisible);
    EXPECT_FALSE(o.mLocked);
    EXPECT_FALSE(o.mActive);
    EXPECT_TRUE(o.mClickable);
    EXPECT_TRUE(o.mName.empty());
    EXPECT_TRUE(o.mImageName.empty());
    EXPECT_EQ(o.mMaxClicks, 99999999);
    EXPECT_EQ(o.mMaxToolClicks, 99999999);
    EXPECT_EQ(o.mFreezeClicks, 99999999);
    EXPECT_EQ(o.mFreezeToolClicks, 1);
    EXPECT_FLOAT_EQ(o.mAlpha, 1.0f);
    EXPECT_FLOAT_EQ(o.mScaleX, 1.0f);
    EXPECT_FLOAT_EQ(o.mScaleY, 1.0f);
    EXPECT_EQ(o.mAlphaThreshold, 63);
    EXPECT_EQ(o.mBlendMode, 1);
    EXPECT_EQ(o.mHintMode, 0);
    EXPECT_EQ(ExecuterName(o.mHintExecuter), "hint");
    EXPECT_EQ(ExecuterName(o.mExecuter), "none");
    EXPECT_EQ(o.mSounds[TObject::kSoundTool], "drop_tool");
    EXPECT_EQ(o.mSounds[TObject::kSoundNeedTool], "need_tool");
    EXPECT_FLOAT_EQ(o.mToolPower, -1.0f);
    EXPECT_TRUE(o.mFrames.empty());
    EXPECT_EQ(o.mAnimMode, 0);
    EXPECT_FALSE(o.mSolved);
}

// Table-driven: each case names a getter that turns the fields it checks into a string, so unlike
// fields share one comparison.
TEST_F(Described, KeysAlternativesAndDerivedValues)
{
    using Get = std::function<std::string(const TObject&)>;
    const Get cursor = [](const TObject& o) { return o.mCursorName; };
    const Get visible = [](const TObject& o) { return std::to_string(o.mVisible); };
    const Get toolLimit = [](const TObject& o) { return std::to_string(o.mMaxToolClicks); };
    const Get clickLimitAndExe = [](const TObject& o) {
        return std::to_string(o.mMaxClicks) + " " + ExecuterName(o.mExecuter);
    };
    const Get threshold = [](const TObject& o) { return std::to_string(o.mAlphaThreshold); };
    const Get scale = [](const TObject& o) {
        // to_string prints six decimals; cutting to three characters turns 2.000000 into "2.0".
        return std::to_string(o.mScaleX).substr(0, 3) + " " + std::to_string(o.mScaleY).substr(0, 3);
    };
    const Get design = [](const TObject& o) { return std::to_string(o.mDesignX) + "," + std::to_string(o.mDesignY); };
    const Get image = [](const TObject& o) { return o.mImageName; };
    const Get hintMode = [](const TObject& o) { return std::to_string(o.mHintMode); };
    const Get blend = [](const TObject& o) { return std::to_string(o.mBlendMode); };
    const Get hintExe = [](const TObject& o) { return ExecuterName(o.mHintExecuter); };
    const Get freeze = [](const TObject& o) {
        return std::to_string(o.mFreezeClicks) + " " + std::to_string(o.mFreezeToolClicks);
    };
    const Get clip = [](const TObject& o) {
        return std::to_string(o.mClipRect[0]) + "." + std::to_string(o.mClipRect[1]) + "." +
               std::to_string(o.mClipRect[2]) + "." + std::to_string(o.mClipRect[3]);
    };
    const Get wrongHints = [](const TObject& o) {
        std::string out;
        for (const TWrongToolHint& h : o.mWrongToolHints)
            out += h.mTool + ":" + std::to_string(h.mHints.size()) + ";";
        return out;
    };
    struct Case
    {
        const char* xml;
        const char* folder;
        Get get;
        const char* expected;
    };
    // From the cases: a non-empty "c" beats "cursor", "v" beats "visible", and "yes" reads as
    // false. testalpha is a percentage of 255 with the fraction dropped, so 25 gives 63 and 10
    // gives 25. Draw type 1 centres the box: 100-40/2=80 and 50-20/2=40. Draw type 4 with scale
    // 0.5 centres x on the scaled width, 100-20/2=90, and puts y at the scaled bottom, 50-10=40.
    // Hint and blend names match case-sensitively, and an unknown name keeps the default. cliprect
    // fills missing numbers with 0.
    const Case cases[] = {
        {R"(<o cursor="hand"/>)", "", cursor, "hand"},
        {R"(<o c="" cursor="hand"/>)", "", cursor, "hand"},
        {R"(<o c="glass" cursor="hand"/>)", "", cursor, "glass"},
        {R"(<o v="0" visible="1"/>)", "", visible, "0"},
        {R"(<o visible="0"/>)", "", visible, "0"},
        {R"(<o v="yes"/>)", "", visible, "0"},
        // A tool list alone allows one tool stage.
        {R"(<o tool="key"/>)", "", toolLimit, "1"},
        {R"(<o tool="key" maxclickstool="3"/>)", "", toolLimit, "3"},
        // A tools list makes as many click stages as it has tools, and without
        // "exe" picks the tool executer ("toolaftertool" when a tool list comes too).
        {R"(<o tools="a;b;c"/>)", "", clickLimitAndExe, "3 tool"},
        {R"(<o tools="a;b;c" tool="key"/>)", "", clickLimitAndExe, "3 toolaftertool"},
        {R"(<o tools="a;b;c" exe="xo"/>)", "", clickLimitAndExe, "3 xo"},
        {R"(<o tools="a;b" maxclicks="7"/>)", "", clickLimitAndExe, "7 tool"},
        {R"(<o exe="nosuch"/>)", "", clickLimitAndExe, "99999999 none"},
        {R"(<o hintexe="nosuch"/>)", "", hintExe, "none"},
        {R"(<o hintexe="xo"/>)", "", hintExe, "xo"},
        {R"(<o testalpha="25"/>)", "", threshold, "63"},
        {R"(<o testalpha="100"/>)", "", threshold, "255"},
        {R"(<o testalpha="0"/>)", "", threshold, "0"},
        {R"(<o testalpha="10"/>)", "", threshold, "25"},
        {R"(<o scale="2" scalex="1"/>)", "", scale, "2.0 2.0"},
        {R"(<o scale="2" scalex="0.5"/>)", "", scale, "0.5 2.0"},
        {R"(<o scaley="3"/>)", "", scale, "1.0 3.0"},
        // The design corner: the left and top edges where "x".."h" and the
        // draw type put them.
        {R"(<o x="100" y="50" w="40" h="20"/>)", "", design, "100,50"},
        {R"(<o x="100" y="50" w="40" h="20" drawtype="1"/>)", "", design, "80,40"},
        {R"(<o x="100" y="50" w="40" h="20" drawtype="4" scale="0.5"/>)", "", design, "90,40"},
        {R"(<o name="box.png"/>)", "rooms/hall/", image, "rooms/hall/box.png"},
        {R"(<o name="box.png" udf="0"/>)", "rooms/hall/", image, "textures/box.png"},
        {R"(<o name="box.png"/>)", "", image, "textures/box.png"},
        {R"(<o udf="1"/>)", "rooms/hall/", image, ""},
        {R"(<o hint_mod="show_hint"/>)", "", hintMode, "2"},
        {R"(<o hint_mod="no_hint"/>)", "", hintMode, "1"},
        {R"(<o hint_mod="Show_Hint"/>)", "", hintMode, "0"},
        {R"(<o blendmode="additive"/>)", "", blend, "2"},
        {R"(<o blendmode="multiplicative"/>)", "", blend, "3"},
        {R"(<o blendmode="Additive"/>)", "", blend, "1"},
        {R"(<o fc="2" ftc="3"/>)", "", freeze, "2 3"},
        {R"(<o freezeclicks="4" fc="2"/>)", "", freeze, "4 1"},
        {R"(<o cliprect="1.2.3.4"/>)", "", clip, "1.2.3.4"},
        {R"(<o cliprect="1.2.3"/>)", "", clip, "1.2.3.0"},
        {R"(<o><wrongtoolhint tool="axe" hints="a, b"/><wrongtoolhint hints=""/></o>)", "", wrongHints,
         "axe:2;:0;"},
    };
    // Each case builds its own document and object, so nothing read in one case can carry into the
    // next.
    for (const Case& c : cases)
    {
        // Labels any failure inside this iteration with the case's XML.
        SCOPED_TRACE(c.xml);
        TXmlDocument doc;
        ASSERT_EQ(doc.Parse(c.xml), tinyxml2::XML_SUCCESS);
        TObject object;
        object.LoadDescription(doc.RootElement(), c.folder);
        EXPECT_EQ(c.get(object), c.expected);
    }
}

// A second LoadDescription must put back every default and drop the children, not only overwrite
// the keys the new element names.
TEST_F(Described, ReadingAgainDropsChildrenAndRestoresTheDefaults)
{
    Read(R"(<o id="box" locked="1" angle="90" a="0.5" exe="xo" hideonclick="1" holdtoolafteruse="2"/>)");
    EXPECT_EQ(mObject.mName, "box");
    EXPECT_TRUE(mObject.mLocked);
    // The angle is given in degrees and stored in radians: 90 becomes about 1.5708.
    EXPECT_NEAR(mObject.mAngle, 1.5707963f, 1e-5f);
    EXPECT_FLOAT_EQ(mObject.mAlpha, 0.5f);
    EXPECT_TRUE(mObject.mHideOnClick);
    EXPECT_EQ(mObject.mHoldToolAfterUse, 2);
    // A child and a solved flag are set after the first read, so the second read can show that it
    // clears them.
    mObject.AddChild(new TObject());
    mObject.mSolved = true;
    TXmlDocument again;
    ASSERT_EQ(again.Parse("<o/>"), tinyxml2::XML_SUCCESS);
    mObject.LoadDescription(again.RootElement(), "");
    EXPECT_TRUE(mObject.mChildren.empty());
    EXPECT_FALSE(mObject.mLocked);
    EXPECT_FALSE(mObject.mHideOnClick);
    EXPECT_FALSE(mObject.mSolved);
    EXPECT_EQ(mObject.mMaxClicks, 99999999);
    EXPECT_EQ(ExecuterName(mObject.mExecuter), "none");
}

// texrects gives the first frame as left.top.right.bottom. Frames follow it left to right in rows
// as wide as texw. At 128/64 = 2 frames per row, five frames fill rows at tops 0 and 32 and put
// one frame at top 64.
TEST_F(Described, FrameStripInRowsOfTheTextureWidth)
{
    Read(R"(<o texrects="0.0.64.32" frames="5" texw="128" startframe="2" framedelay="0.25" animmode="loop"/>)");
    EXPECT_EQ(Rects(mObject), "(0,0,64,32)(64,0,128,32)(0,32,64,64)(64,32,128,64)(0,64,64,96)");
    EXPECT_EQ(mObject.mFrameIndex, 2);
    EXPECT_FLOAT_EQ(mObject.mFrameDelay, 0.25f);
    // "loop" reads as mode 1 and "noloop" as mode 2; without a strip the mode stays 0.
    EXPECT_EQ(mObject.mAnimMode, 1);

    TObject noLoop;
    TXmlDocument doc;
    ASSERT_EQ(doc.Parse(R"(<o texrects="0.0.64.32" frames="1" texw="64" animmode="noloop"/>)"), tinyxml2::XML_SUCCESS);
    noLoop.LoadDescription(doc.RootElement(), "");
    EXPECT_EQ(noLoop.mAnimMode, 2);

    // Fewer than four numbers: no strip, and its other keys are not read.
    TObject partial;
    // The same document is parsed again, which replaces its previous content before this read.
    ASSERT_EQ(doc.Parse(R"(<o texrects="0.0.64" frames="5" texw="128" animmode="loop"/>)"), tinyxml2::XML_SUCCESS);
    partial.LoadDescription(doc.RootElement(), "");
    EXPECT_TRUE(partial.mFrames.empty());
    EXPECT_EQ(partial.mAnimMode, 0);
}

// Each case pairs the expected rectangles with the mode and with whether the "no frame strip" line
// must appear.
TEST_F(Described, FrameWidthsWithoutARectangleLeaveNoStrip)
{
    struct Case
    {
        const char* xml;
        const char* rects;
        int mode;
        bool logged;
    };
    const Case cases[] = {
        // A frame width of 0 or a texture narrower than one frame: no frame per row.
        {R"(<o texrects="0.0.0.32" frames="3" texw="128" animmode="loop"/>)", "", 0, true},
        {R"(<o texrects="0.0.64.32" frames="3" texw="32" animmode="loop"/>)", "", 0, true},
        {R"(<o texrects="0.0.64.32" frames="3" animmode="loop"/>)", "", 0, true},
        {R"(<o texrects="0.0.-4.32" frames="3" texw="128" animmode="loop"/>)", "", 0, true},
        // A frame count no picture could hold.
        {R"(<o texrects="0.0.1.1" frames="2000000000" texw="1" animmode="loop"/>)", "", 0, true},
        // A negative count keeps the list the kind made (two entries here).
        {R"(<o texrects="0.0.16.8" frames="-2" texw="16" animmode="loop"/>)", "(0,0,16,8)(0,8,16,16)", 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        TXmlDocument doc;
        ASSERT_EQ(doc.Parse(c.xml), tinyxml2::XML_SUCCESS);
        TObject object;
        // Two entries are put in before the read. Every rejected strip must leave the list empty,
        // while the negative-count case expects two rectangles back, mode 1 and no log line.
        object.mFrames.resize(2);
        // Clears the logger's line so an old message cannot satisfy or fail the check below.
        std::strcpy(TLogger::Instance()->mLine, "");
        object.LoadDescription(doc.RootElement(), "");
        EXPECT_EQ(Rects(object), c.rects);
        EXPECT_EQ(object.mAnimMode, c.mode);
        // Prints the line on failure, so a wrong or missing message shows in the test output.
        EXPECT_EQ(LastLogLine().find("no frame strip") != std::string::npos, c.logged) << LastLogLine();
        // Updating a strip without rectangles must not step into one.
        object.Update(1.0f);
    }
}
