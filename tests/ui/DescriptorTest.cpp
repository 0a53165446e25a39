// ui description files: styles, object descriptors of every kind with their
// type codes, positions and the style replace and fill rules.
#include "ui/UIBoxInfo.h"
#include "ui/UIButtonInfo.h"
#include "ui/UIInfoHolder.h"
#include "ui/UITextInfo.h"
#include "ui/UIWindowInfo.h"

#include "app/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Loads "<ui>...</ui>" into a holder.
class Holder : public TUIInfoHolder
{
public:
    // Wraps the body in a "<ui>" root and loads it. A failed load is recorded with EXPECT rather
    // than ASSERT, so construction finishes and the test goes on to check whatever was read.
    explicit Holder(const std::string& body)
    {
        const std::string doc = "<ui>" + body + "</ui>";
        EXPECT_TRUE(LoadBytes(doc.data(), doc.size()));
    }
    // Finds a descriptor by name and casts it to T without a check, so T must be the kind its type
    // word makes. A missing name records a failure that names it and hands back a default-built T,
    // so no null is dereferenced.
    template <class T> const T& Info(const std::string& name) const
    {
        const TUIBaseBox* info = FindInfo(name);
        EXPECT_NE(info, nullptr) << name;
        // There is one default T per instantiation, shared by every call that misses. It is const,
        // so callers can only read its defaults.
        static const T empty;
        return info ? static_cast<const T&>(*info) : empty;
    }
};

// Loads one object per type word and checks the code each one gets. It then checks which unknown
// or foreign words leave no descriptor at all.
TEST(DescriptorTest, EveryTypeWordMakesItsKindWithItsTypeCode)
{
    struct Case
    {
        const char* type;
        int32_t code;
    } cases[] = {
        {"button", 0},      {"regenervideobutton2", 0}, {"listbox", 4},     {"toolholder", 5},   {"regenerbutton2", 6},
        {"text", 8},        {"imagetext", 9},           {"tutorialwindow", 10}, {"tutorial", 11}, {"window", 12},
        {"flywindow", 13},  {"slider", 14},             {"edit", 15},       {"image", 16},       {"hintbox", 17},
        {"backbox", 17},    {"taskbox", 17},            {"rect", 17},       {"", 17},            {"lockinterfbtn", 18},
    };
    // Each object is named "o-" plus its word. The empty word therefore gives the name "o-" with
    // type="", which the table expects to become code 17, like the box words.
    std::string body;
    for (const Case& c : cases)
        body += std::string("<object name=\"o-") + c.type + "\" type=\"" + c.type + "\"/>";
    // Adds three more objects: one with no type attribute, one with a known word in other letter
    // case, and one whose word only the select-user holder reads.
    body += "<object name=\"untyped\"/><object name=\"cased\" type=\"Button\"/><object name=\"sel\" type=\"textselectuser\"/>";
    Holder holder(body);
    for (const Case& c : cases)
    {
        const TUIBaseBox* info = holder.FindInfo(std::string("o-") + c.type);
        ASSERT_NE(info, nullptr) << c.type;
        EXPECT_EQ(info->mType, c.code) << c.type;
    }
    // A missing type attribute gives code 17, the same as type="" and the words hintbox, backbox,
    // taskbox and rect.
    EXPECT_EQ(holder.Info<TUIBaseBox>("untyped").mType, 17);
    // Unknown words (also by letter case) are skipped; the selectable row
    // exists only in the select-user holder.
    EXPECT_EQ(holder.FindInfo("cased"), nullptr);
    EXPECT_EQ(holder.FindInfo("sel"), nullptr);
    // The table's 20 rows each make one descriptor and "untyped" adds one, giving 21. "cased" and
    // "sel" add nothing.
    EXPECT_EQ(holder.mInfos.size(), std::size(cases) + 1);

    // The select-user holder reads the same format and also accepts textselectuser, both for a
    // style and for an object.
    TUIInfoHolderSelectUser select;
    const std::string doc = "<ui><style name=\"row\" type=\"textselectuser\" backcolor=\"FF102030\"/>"
                            "<object name=\"sel\" type=\"textselectuser\" style=\"row\"/></ui>";
    ASSERT_TRUE(select.LoadBytes(doc.data(), doc.size()));
    ASSERT_NE(select.FindInfo("sel"), nullptr);
    // Code 7 and the row colour show that the descriptor is a TUITextSelected filled from the
    // "row" style.
    const auto& row = static_cast<const TUITextSelected&>(*select.FindInfo("sel"));
    EXPECT_EQ(row.mType, 7);
    // Colours are read as AARRGGBB with each part scaled to 0..1, so FF102030 gives b = 0x30 /
    // 255, about 0.188.
    EXPECT_FLOAT_EQ(row.mRowBackColor.b, 0x30 / 255.0f);
}

TEST(DescriptorTest, PositionsRectanglesAndShares)
{
    struct Case
    {
        const char* attributes;
        int32_t x, y, w, h;
    } cases[] = {
        {"rect=\"10.20.300.40\" x=\"5\"", 10, 20, 300, 40},
        {"rect=\"10.20.300\" x=\"5\" y=\"6\" w=\"7\" h=\"8\"", 5, 6, 7, 8},
        {"x=\"0.5\" y=\"0.5\" w=\"0.25\" h=\"0.25\"", 683, 384, 342, 192},
        {"x=\"1.5\" y=\"-0.25\" w=\"200\"", 683, -192, 200, 0},
        {"x=\"-0.25\"", -342, 0, 0, 0},
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // A fresh holder per row keeps each row's single object "o" apart from the previous row's.
        Holder holder(std::string("<object name=\"o\" ") + c.attributes + "/>");
        const auto& box = holder.Info<TUIBaseBox>("o");
        EXPECT_EQ(box.mX, c.x) << c.attributes;
        EXPECT_EQ(box.mY, c.y) << c.attributes;
        EXPECT_EQ(box.mW, c.w) << c.attributes;
        EXPECT_EQ(box.mH, c.h) << c.attributes;
    }
}

// An object with no sound attributes gets the default enter and down sounds and no leave sound. An
// empty sound attribute clears its default instead of being skipped.
TEST(DescriptorTest, BaseDefaultsAndSounds)
{
    Holder holder("<object name=\"plain\"/>"
                  "<object name=\"quiet\" soundmouseenter=\"\" soundmousedown=\"click\" create=\"0\" id=\"9\""
                  " param=\"p\" float_param=\"1.5\" points=\"1,2;3,4\" allowmousereaction=\"false\"/>");
    const auto& plain = holder.Info<TUIBaseBox>("plain");
    EXPECT_EQ(plain.mEnterSound, "btnmouseenter");
    EXPECT_EQ(plain.mDownSound, "btnmousedown");
    EXPECT_EQ(plain.mLeaveSound, "");
    EXPECT_TRUE(plain.mCreate);
    // Both alignments are -1 when not given; the style rules below rely on this to tell "unset"
    // from 0.
    EXPECT_EQ(plain.mVAlign, -1);
    EXPECT_EQ(plain.mHAlign, -1);
    const auto& quiet = holder.Info<TUIBaseBox>("quiet");
    EXPECT_EQ(quiet.mEnterSound, "");
    EXPECT_EQ(quiet.mDownSound, "click");
    EXPECT_FALSE(quiet.mCreate);
    EXPECT_FALSE(quiet.mMouseReaction);
    EXPECT_EQ(quiet.mId, 9);
    EXPECT_EQ(quiet.mParam, "p");
    EXPECT_FLOAT_EQ(quiet.mFloatParam, 1.5f);
    // points="1,2;3,4" is split at ';' into points and at ',' into x and y, so the second point
    // has x = 3.
    ASSERT_EQ(quiet.mPoints.size(), 2u);
    EXPECT_EQ(quiet.mPoints[1].x, 3);
}

// An object may name a style that appears later in the file, so every style is read before any
// object. When two styles share a name, the first is kept. A style with an unknown type word is
// dropped.
TEST(DescriptorTest, StylesAreAllReadFirstAndTheFirstOfANameWins)
{
    Holder holder("<object name=\"early\" style=\"s\"/>"
                  "<style name=\"s\" w=\"120\" h=\"30\" color=\"FF0000FF\"/>"
                  "<style name=\"s\" w=\"999\"/>"
                  "<style name=\"odd\" type=\"strange\" w=\"5\"/>"
                  "<object name=\"twice\" id=\"1\"/><object name=\"twice\" id=\"2\"/>"
                  "<object name=\"nostyle\" style=\"missing\" w=\"3\"/>");
    const auto& early = holder.Info<TUIBaseBox>("early");
    // 120 and 30 come from the first "s"; the second "s" with w = 999 has no effect.
    EXPECT_EQ(early.mW, 120);
    EXPECT_EQ(early.mH, 30);
    EXPECT_FLOAT_EQ(early.mColor.b, 1.0f);
    EXPECT_EQ(holder.FindStyle("odd"), nullptr);
    // Both objects named "twice" are stored, which is why mInfos counts four, and FindInfo returns
    // the first one, with id 1.
    EXPECT_EQ(holder.Info<TUIBaseBox>("twice").mId, 1);
    EXPECT_EQ(holder.mInfos.size(), 4u);
    // "missing" names no style, so the object keeps its own w = 3.
    EXPECT_EQ(holder.Info<TUIBaseBox>("nostyle").mW, 3);
}

// One row per rule: the style, the object, and what must hold afterwards.
struct StyleCase
{
    const char* what;
    const char* style;
    const char* object;
    // Receives the object "o" as the base kind; rows for other kinds cast it to their own type
    // inside.
    std::function<void(const TUIBaseBox&)> check;
};

// Each row loads one style "s" and one object "o" that uses it. The rows show that styles do not
// copy uniformly. Some fields fill only what the object lacks, some always replace, some are left
// alone, and some kinds ignore styles of another kind or ignore styles entirely.
TEST(DescriptorTest, StyleReplaceAndFillRules)
{
    const StyleCase cases[] = {
        {"no w or h leaves zero size", "<style name=\"s\"/>", "<object name=\"o\" style=\"s\"/>",
         [](const TUIBaseBox& o) { EXPECT_EQ(o.mW, 0); EXPECT_EQ(o.mH, 0); }},
        {"own width is kept", "<style name=\"s\" w=\"50\" h=\"60\"/>", "<object name=\"o\" style=\"s\" w=\"10\"/>",
         [](const TUIBaseBox& o) { EXPECT_EQ(o.mW, 10); EXPECT_EQ(o.mH, 60); }},
        {"alignment replaces", "<style name=\"s\" valign=\"1\"/>", "<object name=\"o\" style=\"s\" valign=\"0\" halign=\"0\"/>",
         [](const TUIBaseBox& o) { EXPECT_EQ(o.mVAlign, 1); EXPECT_EQ(o.mHAlign, 0); }},
        {"zero colour leaves", "<style name=\"s\" color=\"0.0.0.0\"/>", "<object name=\"o\" style=\"s\" color=\"FF112233\"/>",
         [](const TUIBaseBox& o) { EXPECT_FLOAT_EQ(o.mColor.r, 0x11 / 255.0f); }},
        {"half-alpha colour replaces", "<style name=\"s\" color=\"0.0.0.128\"/>",
         "<object name=\"o\" style=\"s\" color=\"FF112233\"/>",
         [](const TUIBaseBox& o) { EXPECT_FLOAT_EQ(o.mColor.r, 0.0f); EXPECT_NEAR(o.mColor.a, 0.5f, 0.01f); }},
        {"non-empty sounds replace", "<style name=\"s\" soundmouseleave=\"out\"/>",
         "<object name=\"o\" style=\"s\" soundmouseenter=\"in\"/>",
         [](const TUIBaseBox& o) { EXPECT_EQ(o.mEnterSound, "in"); EXPECT_EQ(o.mLeaveSound, "out"); }},
        {"text: font replaces, flags fill, finger sets", "<style name=\"s\" type=\"text\" font=\"title\" flags=\"4\" dofinger=\"1\"/>",
         "<object name=\"o\" type=\"text\" style=\"s\" font=\"body\" flags=\"2\"/>",
         [](const TUIBaseBox& b) {
             // The style's font replaces the object's. Its flags of 4 do not, because the object
             // already has 2. dofinger on the style turns the hand cursor on.
             const auto& o = static_cast<const TUIText&>(b);
             EXPECT_EQ(o.mFont, "title");
             EXPECT_EQ(o.mFlags, 2);
             EXPECT_TRUE(o.mHandCursor);
         }},
        {"image text takes the text style's colours", "<style name=\"s\" type=\"text\" color=\"FF000000\" wrapped=\"1\"/>",
         "<object name=\"o\" type=\"imagetext\" style=\"s\" color=\"FFFF0000\" overcolor=\"FF00FF00\"/>",
         [](const TUIBaseBox& b) {
             // An image text takes the wrapped flag and the colours of a text-typed style. The
             // object's FF00FF00 hover colour is therefore replaced, so g drops to 0 while alpha
             // stays 1.
             const auto& o = static_cast<const TUIImageText&>(b);
             EXPECT_TRUE(o.mWrapped);
             // The style's hover colour defaults to its colour, which is not zero.
             EXPECT_FLOAT_EQ(o.mOverColor.g, 0.0f);
             EXPECT_FLOAT_EQ(o.mOverColor.a, 1.0f);
         }},
        {"image text from a plain style keeps its own colours", "<style name=\"s\" wrapped=\"1\"/>",
         "<object name=\"o\" type=\"imagetext\" style=\"s\" color=\"FFFF0000\"/>",
         [](const TUIBaseBox& b) {
             // An untyped style gives an image text neither its wrapped flag nor its colours. The
             // hover colour stays the object's own red, taken from its color attribute.
             const auto& o = static_cast<const TUIImageText&>(b);
             EXPECT_FALSE(o.mWrapped);
             EXPECT_FLOAT_EQ(o.mOverColor.r, 1.0f);
         }},
        {"edit keeps the text colour copied before the style", "<style name=\"s\" color=\"FF0000FF\"/>",
         "<object name=\"o\" type=\"edit\" style=\"s\" color=\"FFFF0000\"/>",
         [](const TUIBaseBox& b) {
             // mColor takes the style's blue, but mTextColor keeps the object's red, which was
             // copied from color before the style was applied. The outline is on without any
             // attribute.
             const auto& o = static_cast<const TUIEdit&>(b);
             EXPECT_FLOAT_EQ(o.mColor.b, 1.0f);
             EXPECT_FLOAT_EQ(o.mTextColor.r, 1.0f);
             EXPECT_TRUE(o.mDrawOutline);
         }},
        {"button style replaces even what it does not give", "<style name=\"s\" type=\"button\" image=\"img\"/>",
         "<object name=\"o\" type=\"button\" style=\"s\" checkbox=\"1\" downtextoff=\"7\" scale=\"2\" vw=\"5\"/>",
         [](const TUIBaseBox& b) {
             // A button-typed style overwrites checkbox, downtextoff and scale with its own values
             // even when it does not set them, giving false, 2 and 1. vw is not among the copied
             // fields and stays 5. With no rectangles, the state count is 3.
             const auto& o = static_cast<const TUIMyButton&>(b);
             EXPECT_FALSE(o.mCheckBox);
             EXPECT_EQ(o.mDownTextOffset, 2);
             EXPECT_FLOAT_EQ(o.mScale, 1.0f);
             EXPECT_EQ(o.mVw, 5);
             EXPECT_EQ(o.mImage, "img");
             EXPECT_EQ(o.mStates, 3);
         }},
        {"button style rectangles copy together with a normal width", "<style name=\"s\" type=\"button\" normalrect=\"0.0.80.20\"/>",
         "<object name=\"o\" type=\"button\" style=\"s\" normalrect=\"1.1.1.1\" overrect=\"2.2.2.2\" disabledrect=\"0.0.-1.0\"/>",
         [](const TUIBaseBox& b) {
             const auto& o = static_cast<const TUIMyButton&>(b);
             EXPECT_EQ(o.mNormalRect[2], 80);
             EXPECT_EQ(o.mOverRect[2], 0);
             EXPECT_EQ(o.mStates, 4);
         }},
        {"button with a non-button style takes nothing", "<style name=\"s\" type=\"text\" w=\"40\" font=\"f\"/>",
         "<object name=\"o\" type=\"button\" style=\"s\"/>",
         [](const TUIBaseBox& b) {
             // A button ignores a style of any other kind: w stays 0 and the font stays empty,
             // even though the style sets both.
             const auto& o = static_cast<const TUIMyButton&>(b);
             EXPECT_EQ(o.mW, 0);
             EXPECT_EQ(o.mFont, "");
         }},
        {"slider takes only slider values", "<style name=\"s\" type=\"slider\" value=\"0.75\" w=\"300\" tumb=\"t\"/>",
         "<object name=\"o\" type=\"slider\" style=\"s\" value=\"0.2\" tumbw=\"9\"/>",
         [](const TUIBaseBox& b) {
             // A slider-typed style replaces value and thumb. It also replaces thumbw with its own
             // 0, over the object's 9. It does not copy w, and the default sounds remain.
             const auto& o = static_cast<const TUIBaseSlider&>(b);
             EXPECT_FLOAT_EQ(o.mValue, 0.75f);
             EXPECT_EQ(o.mThumb, "t");
             EXPECT_EQ(o.mThumbW, 0);
             EXPECT_EQ(o.mW, 0);
             EXPECT_EQ(o.mEnterSound, "btnmouseenter");
         }},
        {"slider with a plain style takes nothing", "<style name=\"s\" w=\"300\"/>",
         "<object name=\"o\" type=\"slider\" style=\"s\" value=\"0.2\"/>",
         [](const TUIBaseBox& b) { EXPECT_EQ(b.mW, 0); }},
        {"tutorial window never takes a style", "<style name=\"s\" w=\"300\"/>",
         "<object name=\"o\" type=\"tutorialwindow\" style=\"s\" w2=\"300\" soundmousedown=\"x\"/>",
         [](const TUIBaseBox& b) {
             // A tutorial window takes nothing from its style, and its sounds end empty even
             // though soundmousedown is set. With only w2 given, mW1 is 300 as well.
             const auto& o = static_cast<const TUITutorialWindow&>(b);
             EXPECT_EQ(o.mW, 0);
             EXPECT_EQ(o.mW1, 300);
             EXPECT_EQ(o.mW2, 300);
             EXPECT_EQ(o.mDownSound, "");
             EXPECT_EQ(o.mEnterSound, "");
         }},
    };
    for (const StyleCase& c : cases)
    {
        // Labels any failure in this row with its "what" text.
        SCOPED_TRACE(c.what);
        Holder holder(std::string(c.style) + c.object);
        // An ASSERT here ends the whole test at the first row whose object is missing, so the rows
        // after it do not run.
        ASSERT_NE(holder.FindInfo("o"), nullptr);
        c.check(*holder.FindInfo("o"));
    }
}

// Every row is given to both an object and a style, to show that both follow the same count rule.
// A normal rect with a width gives 4 whatever states says, and a disabled rect with width -1
// lowers that to 3. Without rectangles, states is used, with 3 as the default, and 0 or -3 both
// give 1. A two-part normalrect counts as no rectangle.
TEST(DescriptorTest, ButtonStateCountRule)
{
    struct Case
    {
        const char* attributes;
        int32_t states;
    } cases[] = {
        {"normalrect=\"0.0.10.10\" disabledrect=\"0.30.10.10\" states=\"2\"", 4},
        {"normalrect=\"0.0.10.10\"", 4},
        {"normalrect=\"0.0.10.10\" disabledrect=\"0.0.-1.0\"", 3},
        {"states=\"2\"", 2},
        {"", 3},
        // The button divides its picture's height by the count.
        {"states=\"0\"", 1},
        {"states=\"-3\"", 1},
        {"normalrect=\"0.0\" states=\"2\"", 2},
    };
    for (const Case& c : cases)
    {
        Holder holder(std::string("<object name=\"o\" type=\"button\" ") + c.attributes + "/>"
                      + "<style name=\"s\" type=\"button\" " + c.attributes + "/>");
        EXPECT_EQ(holder.Info<TUIMyButton>("o").mStates, c.states) << c.attributes;
        // The style is read back as a TUIButtonStyle, the kind that a button-typed style makes.
        const auto* style = static_cast<const TUIButtonStyle*>(holder.FindStyle("s"));
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->mStates, c.states) << c.attributes;
    }
    // A two-part normalrect still fills its first two entries, x 10 and y 20, while the over rect
    // here keeps width 0.
    Holder partial("<object name=\"o\" type=\"button\" normalrect=\"10.20\" overrect=\"1.1.1.1\"/>");
    const auto& button = partial.Info<TUIMyButton>("o");
    EXPECT_EQ(button.mNormalRect[0], 10);
    EXPECT_EQ(button.mNormalRect[1], 20);
    EXPECT_EQ(button.mOverRect[2], 0);
}

// Makes one object per kind with few or no attributes and checks the values each kind gives
// itself.
TEST(DescriptorTest, KindFieldsAndTheirDefaults)
{
    Holder holder(
        "<object name=\"regen\" type=\"regenerbutton2\" time1=\"12\"/>"
        "<object name=\"regen0\" type=\"regenerbutton2\"/>"
        "<object name=\"video\" type=\"regenervideobutton2\" draw1x=\"0.5\" overx=\"0.5\" backx=\"0.5\" topy=\"0.5\"/>"
        "<object name=\"img\" type=\"image\" draw1x=\"0.5\" vr=\"1.2.3.4\"/>"
        "<object name=\"fly\" type=\"flywindow\" x=\"-1\" y=\"-1\" x1=\"0.5\"/>"
        "<object name=\"flyabsent\" type=\"flywindow\" flyinsound=\"whoosh\"/>"
        "<object name=\"tip\" type=\"tutorial\"><arrow x=\"5\" scalemin=\"0.5\"/><arrow cx=\"3\"/><arrow/></object>"
        "<object name=\"tools\" type=\"toolholder\"/>"
        "<object name=\"list\" type=\"listbox\"/>"
        "<object name=\"hint\" type=\"hintbox\" tx=\"3\"/><object name=\"back\" type=\"backbox\" image=\"b\"/>"
        "<object name=\"task\" type=\"taskbox\" font=\"f\"/>"
        "<object name=\"row\" type=\"imagetext\" color=\"FF102030\"/>");
    // Given only time1, time2 takes the same 12. With neither, they are 5 and 30.
    EXPECT_FLOAT_EQ(holder.Info<TUIRegenerateButton2Info>("regen").mTime1, 12.0f);
    EXPECT_FLOAT_EQ(holder.Info<TUIRegenerateButton2Info>("regen").mTime2, 12.0f);
    EXPECT_FLOAT_EQ(holder.Info<TUIRegenerateButton2Info>("regen0").mTime1, 5.0f);
    EXPECT_FLOAT_EQ(holder.Info<TUIRegenerateButton2Info>("regen0").mTime2, 30.0f);
    // overx and topy are shares, so 0.5 gives 683 across and 384 down, while backx = 0.5 gives 0.
    const auto& video = holder.Info<TRegenerateVideoButton2Info>("video");
    EXPECT_EQ(video.mOverX, 683);
    EXPECT_EQ(video.mTopY, 384);
    EXPECT_EQ(video.mBackX, 0);
    EXPECT_FLOAT_EQ(video.mFillAlpha, 1.0f);
    const auto& image = holder.Info<TUIMyImage>("img");
    EXPECT_EQ(image.mDraw1X, 683);
    EXPECT_EQ(image.mCursorOver, "handspot");
    EXPECT_FLOAT_EQ(image.mImageAlpha, 1.0f);
    EXPECT_EQ(image.mVisibleRect[3], 4);
    // x and y of -1 stay -1 in the stay point rather than being read as shares. x1 = 0.5 gives a
    // start x of 683, and both fly sounds default to "flywindow".
    const auto& fly = holder.Info<TUIFlyWindow>("fly");
    EXPECT_EQ(fly.mStayX, -1);
    EXPECT_EQ(fly.mStayY, -1);
    EXPECT_EQ(fly.mStartX, 683);
    EXPECT_EQ(fly.mFlyInSound, "flywindow");
    EXPECT_EQ(fly.mFlyOutSound, "flywindow");
    // With no x, the stay x is 1366, and a given flyinsound replaces the default.
    EXPECT_EQ(holder.Info<TUIFlyWindow>("flyabsent").mFlyInSound, "whoosh");
    EXPECT_EQ(holder.Info<TUIFlyWindow>("flyabsent").mStayX, 1366);
    // Each arrow child makes one arrow, in order. scalemin defaults to -1 and cx to 0.
    const auto& tip = holder.Info<TUITutorial>("tip");
    ASSERT_EQ(tip.mArrows.size(), 3u);
    EXPECT_EQ(tip.mArrows[0].mX, 5);
    EXPECT_FLOAT_EQ(tip.mArrows[0].mScaleMin, 0.5f);
    EXPECT_FLOAT_EQ(tip.mArrows[1].mScaleMin, -1.0f);
    EXPECT_EQ(tip.mArrows[1].mCx, 3);
    EXPECT_EQ(tip.mArrows[2].mCx, 0);
    EXPECT_TRUE(tip.mClickToContinue);
    EXPECT_TRUE(tip.mShowSkipButton);
    EXPECT_FLOAT_EQ(holder.Info<TUIToolHolder>("tools").mUpTime, 0.25f);
    EXPECT_FLOAT_EQ(holder.Info<TUIToolHolder>("tools").mHideTime, 1.5f);
    EXPECT_FLOAT_EQ(holder.Info<TUIListBox>("list").mTime, 1.0f);
    EXPECT_EQ(holder.Info<TUIHintBox>("hint").mTx, 3);
    EXPECT_EQ(holder.Info<TUIBackBox>("back").mImage, "b");
    EXPECT_EQ(holder.Info<TUITaskBox>("task").mFont, "f");
    // An image text with no hover or selected colour uses its own colour for both.
    const auto& row = holder.Info<TUIImageText>("row");
    EXPECT_EQ(row.mOverColor, row.mColor);
    EXPECT_EQ(row.mSelectedColor, row.mColor);
}

// AsFlyWindowInfo returns its argument only for a flywindow descriptor. It returns null for any
// other kind and for a null argument.
TEST(DescriptorTest, AFlyDescriptorIsUsedOnlyWhenItIsOne)
{
    Holder holder("<object name=\"window\" type=\"window\"/><object name=\"fly\" type=\"flywindow\"/>"
                  "<object name=\"box\"/>");
    EXPECT_EQ(AsFlyWindowInfo(holder.FindInfo("window")), nullptr);
    EXPECT_EQ(AsFlyWindowInfo(holder.FindInfo("box")), nullptr);
    EXPECT_EQ(AsFlyWindowInfo(nullptr), nullptr);
    EXPECT_EQ(AsFlyWindowInfo(holder.FindInfo("fly")), holder.FindInfo("fly"));
}

// A holder loaded from a window file looks up any style it lacks in TUIInfoHolder::Global(). The
// global is cleared before loading, so no earlier test's content is present, and cleared again
// afterwards, so later tests do not see "shared".
TEST(DescriptorTest, WindowFilesFallBackToTheGlobalStyles)
{
    TUIInfoHolder& global = TUIInfoHolder::Global();
    // The object "g" names a style that exists nowhere, and the file still loads.
    const std::string interface = "<ui><style name=\"shared\" w=\"77\"/><object name=\"g\" style=\"late\"/></ui>";
    global.Clear();
    ASSERT_TRUE(global.LoadBytes(interface.data(), interface.size()));
    Holder window("<object name=\"o\" style=\"shared\"/>");
    EXPECT_EQ(window.Info<TUIBaseBox>("o").mW, 77);
    global.Clear();
    // A cut-off document and a null buffer both fail to load, and both leave the cleared holder
    // empty.
    EXPECT_FALSE(global.LoadBytes("<ui", 3));
    EXPECT_FALSE(global.LoadBytes(nullptr, 0));
    EXPECT_TRUE(global.mInfos.empty());
}

} // namespace
