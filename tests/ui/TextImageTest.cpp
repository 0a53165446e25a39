// The text widget: wrap and alignment measured against font metrics, the
// colours it picks, the descriptors it reads, and a wrapped block drawn with
// the bundled font.
#include "graphics/GraphicsFixture.h"

#include "app/Termins.h"
#include "graphics/FontRegistry.h"
#include "graphics/ImageFont.h"
#include "graphics/RenderHelpers.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIInfoHolder.h"
#include "ui/UITextInfo.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every character 10 wide; ascent 20, ascent padding 2, height 26 (descent
// 6), line spacing 30.
class FixedFont : public TMyFont
{
public:
    explicit FixedFont(int32_t charWidth = 10) : mCharWidth(charWidth)
    {
        // The expected baselines below start ascent - padding = 18 below the top and step by 30
        // per line.
        mAscent = 20;
        mAscentPadding = 2;
        mHeight = 26;
        mLineSpacingOffset = 4;
    }
    // Width is the character count times mCharWidth, so each width in the cases maps to a count:
    // 55 fits 5 characters, 35 fits 3.
    int32_t GetStringWidth(std::u16string_view text) override { return int32_t(text.size()) * mCharWidth; }
    int32_t GetCharWidthKerned(char16_t, char16_t) override { return mCharWidth; }
    int32_t mCharWidth;
};

std::vector<std::u16string> Lines(const std::u16string& text, int32_t width, int32_t charWidth = 10)
{
    FixedFont font(charWidth);
    std::vector<std::u16string> lines;
    // x 0, y 0 and alignment -1; each reported line gives begin and end indices into text, turned
    // back here into its characters.
    LayoutWrappedText(font, text, 0, 0, width, -1,
                      [&](const TWrappedLine& line) { lines.push_back(text.substr(line.begin, line.end - line.begin)); });
    return lines;
}

TEST(TextWrap, BreaksAtSpacesLineFeedsAndInsideLongWords)
{
    using L = std::vector<std::u16string>;
    struct Case
    {
        const char16_t* text;
        int32_t width;
        L lines;
    };
    const Case cases[] = {
        // Five characters fit, six do not: the break is after the first word
        // and its space is dropped.
        {u"abc def", 55, L{u"abc", u"def"}},
        // The break is the last space seen: earlier spaces stay at the line's end.
        {u"abc    def", 55, L{u"abc  ", u"def"}},
        // Spaces after a line feed stay.
        {u"abc\n  def", 200, L{u"abc", u"  def"}},
        // A word wider than the line is cut at the last character that fits.
        {u"abcdefgh", 35, L{u"abc", u"def", u"gh"}},
        // A line never holds less than one character.
        {u"abc", 5, L{u"a", u"b", u"c"}},
        // No empty last line after a closing line feed.
        {u"abc\n", 200, L{u"abc"}},
        {u"one two three", 200, L{u"one two three"}},
        {u"", 100, L{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
}

TEST(TextWrap, BlockHeightAndLinesFollowTheFontMetricsAndAlignment)
{
    FixedFont font;
    std::vector<TWrappedLine> lines;
    const std::u16string text = u"aa\nbbbb\nc";
    const int32_t height = LayoutWrappedText(font, text, 100, 50, 60, 0, [&](const TWrappedLine& l) { lines.push_back(l); });
    // The block is the first line's 18 above its baseline, the last line's descent 6 below, and 30
    // between each of the 3 baselines: 18 + 6 + 60 = 84.
    EXPECT_EQ(height, 20 - 2 + 6 + 2 * 30);
    ASSERT_EQ(lines.size(), 3u);
    // Centred line by line, first baseline at top + ascent - padding.
    EXPECT_EQ(lines[0].x, 100 + (60 - 20) / 2);
    EXPECT_EQ(lines[1].x, 100 + (60 - 40) / 2);
    EXPECT_EQ(lines[2].x, 100 + (60 - 10) / 2);
    EXPECT_EQ(lines[0].baseline, 50 + 18);
    EXPECT_EQ(lines[2].baseline, 50 + 18 + 60);
    lines.clear();
    LayoutWrappedText(font, text, 100, 50, 60, 1, [&](const TWrappedLine& l) { lines.push_back(l); });
    // Alignment 1 puts each line's right end at 100 + 60.
    EXPECT_EQ(lines[1].x, 100 + 60 - 40);
}

// A font that measures like FixedFont and records what it is asked to draw.
class RecordingFont : public ImageFont
{
public:
    // The font is built from a name the tests never write; the overrides below supply every
    // measurement and record the drawing.
    RecordingFont() : ImageFont("no-such-font.txt")
    {
        mAscent = 20;
        mAscentPadding = 2;
        mHeight = 26;
        mLineSpacingOffset = 4;
    }
    struct Call
    {
        int32_t x, y;
        std::u16string text;
        uint32_t colour;
    };
    int32_t GetStringWidth(std::u16string_view text) override { return int32_t(text.size()) * 10; }
    int32_t GetCharWidthKerned(char16_t, char16_t) override { return 10; }
    void DrawString(int32_t x, int32_t y, std::u16string_view text, uint32_t colour, const int32_t*, bool) override
    {
        // Each draw keeps its pen position, text and packed colour word for the tests to check.
        calls.push_back({x, y, std::u16string(text), colour});
    }
    std::vector<Call> calls;
};

class TextImageTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Both singletons are destroyed after each test, so texts put into the table and
        // registered fonts do not carry into the next test.
        TTermins::Destroy();
        TFontRegistry::Destroy();
    }
    RecordingFont mFont;
};

TEST_F(TextImageTest, OneLineOffsetsByAlignmentWithTruncatingHalves)
{
    struct Case
    {
        int32_t alignment;
        const char* text;
        int32_t x;
    };
    // A 33-wide widget at (100, 40), drawn with the parent offset (5, 7).
    const Case cases[] = {
        {0, "abcd", 105 + (33 - 40) / 2}, // -7 / 2 is -3: the overhang is shared
        {0, "ab", 105 + (33 - 20) / 2},
        {1, "ab", 105 + 33 - 20},
        {-1, "ab", 105},
        {5, "ab", 105},
    };
    // Alignment 5 is outside -1..1 and places the text as -1 does.
    for (const Case& c : cases)
    {
        TSimpleTextImage text;
        text.mFont = &mFont;
        text.SetBounds(100, 40, 33, 31);
        text.mDrawOffsetX = 5;
        text.mDrawOffsetY = 7;
        text.mTextAlignment = c.alignment;
        text.SetText(c.text);
        mFont.calls.clear();
        text.DrawSelf();
        // The baseline is 40 + 7 = 47 plus (20 + 31) / 2 - 1 = 24, giving 71 for every alignment.
        ASSERT_EQ(mFont.calls.size(), 1u);
        EXPECT_EQ(mFont.calls[0].x, c.x) << c.alignment << " " << c.text;
        // The baseline centres the ascent in the height.
        EXPECT_EQ(mFont.calls[0].y, 47 + (20 + 31) / 2 - 1);
    }
    // C++ integer division truncates toward zero, so -3.5 becomes -3, which the first case relies
    // on.
    EXPECT_EQ((33 - 40) / 2, -3);
}

TEST_F(TextImageTest, WrappedBlockIsCentredVerticallyAndEachLineAligned)
{
    TSimpleTextImage text;
    text.mFont = &mFont;
    text.SetBounds(0, 0, 55, 120);
    text.mWrapped = true;
    text.mTextAlignment = 0;
    text.SetText("abc defgh");
    text.DrawSelf();
    ASSERT_EQ(mFont.calls.size(), 2u);
    // Five characters fit in 55, so "abc defgh" breaks into "abc" and "defgh"; two lines give 18 +
    // 6 + 30 = 54.
    const int32_t block = 18 + 6 + 30;
    EXPECT_EQ(text.MeasureWrappedHeight(55, text.mText), block);
    // The block is centred in the height 120 and raised one pixel: (120 - 54) / 2 - 1 = 32, so the
    // first baseline is 50.
    const int32_t top = (120 - block) / 2 - 1;
    EXPECT_EQ(mFont.calls[0].text, u"abc");
    EXPECT_EQ(mFont.calls[0].y, top + 18);
    EXPECT_EQ(mFont.calls[0].x, (55 - 30) / 2);
    EXPECT_EQ(mFont.calls[1].text, u"defgh");
    EXPECT_EQ(mFont.calls[1].y, top + 18 + 30);
    EXPECT_EQ(mFont.calls[1].x, (55 - 50) / 2);
}

TEST_F(TextImageTest, PositionsAtTheEndsOfIntAreHeldThere)
{
    constexpr int32_t kMax = INT32_MAX;
    constexpr int32_t kMin = INT32_MIN;
    struct Case
    {
        const char* name;
        int32_t x, y, w, h, offset, alignment;
        bool wrapped;
        int32_t drawnX, drawnY; // of the first line
    };
    // "ab" is 20 wide; ascent 20, padding 2, line spacing 30, descent 6.
    const Case cases[] = {
        {"right-aligned past the right end", kMax - 10, 0, 100, 31, 0, 1, false, kMax, (20 + 31) / 2 - 1},
        {"offset past the left end", kMin + 5, kMin + 3, 33, 31, -10, -1, false, kMin, kMin + 3 + 24 - 10},
        {"widest negative box centred", 0, 0, kMin, 31, 0, 0, false, (int64_t(kMin) - 20) / 2, 24},
        {"tallest box", 0, 0, 33, kMax, 0, -1, false, 0, int32_t((int64_t(kMax) + 20) / 2 - 1)},
        {"wrapped past the bottom right", kMax - 10, kMax - 10, 55, 120, 0, 0, true, kMax, kMax},
        {"wrapped in the tallest negative box", 0, 0, 55, kMin, 0, -1, true, 0,
         int32_t((int64_t(kMin) - 24) / 2 - 1 + 18)},
        // The pen is held at the end of int and the line placed from there.
        {"wrapped offset past the top left", kMin + 1, kMin + 1, 55, 120, kMin, 1, true, kMin + 35, kMin + 18},
    };
    for (const Case& c : cases)
    {
        TSimpleTextImage text;
        text.mFont = &mFont;
        text.SetBounds(c.x, c.y, c.w, c.h);
        text.mDrawOffsetX = c.offset;
        text.mDrawOffsetY = c.offset;
        text.mTextAlignment = c.alignment;
        text.mWrapped = c.wrapped;
        text.SetText("ab");
        mFont.calls.clear();
        text.DrawSelf();
        ASSERT_EQ(mFont.calls.size(), 1u) << c.name;
        EXPECT_EQ(mFont.calls[0].x, c.drawnX) << c.name;
        EXPECT_EQ(mFont.calls[0].y, c.drawnY) << c.name;
    }
}

TEST(TextWrap, LinesAtTheEndsOfIntAreHeldThere)
{
    FixedFont font;
    std::vector<TWrappedLine> lines;
    const std::u16string text = u"aa\nbbbb";
    const int32_t height =
        LayoutWrappedText(font, text, INT32_MAX - 5, INT32_MAX - 40, 60, 1, [&](const TWrappedLine& l) { lines.push_back(l); });
    EXPECT_EQ(height, 18 + 6 + 30) << "the block keeps its height however far down";
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x, INT32_MAX);
    EXPECT_EQ(lines[0].baseline, INT32_MAX - 40 + 18);
    EXPECT_EQ(lines[1].baseline, INT32_MAX);
    lines.clear();
    // A width of INT32_MIN still yields lines, with x held at INT32_MIN.
    LayoutWrappedText(font, text, INT32_MIN + 5, INT32_MIN, INT32_MIN, 0, [&](const TWrappedLine& l) { lines.push_back(l); });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].x, INT32_MIN);
}

TEST_F(TextImageTest, ColourFollowsSelectedThenHoverThenNormalWithTheAlphaOfTheChain)
{
    TMyWindow parent;
    parent.mAlpha = 0.5f;
    // Made with new and handed to the parent through AddChild; its alpha 0.8 is multiplied by the
    // parent's 0.5 when drawn.
    auto* text = new TSimpleTextImage();
    parent.AddChild(text);
    text->mFont = &mFont;
    text->mAlpha = 0.8f;
    text->mNormalColor = {1.0f, 0.0f, 0.0f, 0.0f};
    text->mHoverColor = {0.0f, 1.0f, 0.0f, 1.0f};
    text->mSelectedColor = {0.0f, 0.0f, 0.5f, 1.0f};
    text->SetText("x");
    // 0.5 x 0.8 x 255 = 102 after truncation, placed in the top byte.
    const uint32_t alpha = uint32_t(0.5f * 0.8f * 255.0f) << 24;
    text->DrawSelf();
    text->mHover = true;
    text->DrawSelf();
    // Selected wins over hover, which is still set.
    text->mSelected = true;
    text->DrawSelf();
    ASSERT_EQ(mFont.calls.size(), 3u);
    EXPECT_EQ(mFont.calls[0].colour, alpha | 0xFF0000u) << "the fourth component is never read";
    EXPECT_EQ(mFont.calls[1].colour, alpha | 0x00FF00u);
    // Red sits in bits 16 to 23 and blue in the low byte; blue 0.5 gives 127.5, truncated to 0x7F.
    EXPECT_EQ(mFont.calls[2].colour, alpha | 0x00007Fu);
    // Components past 1 keep their low byte (1.2 x 255 = 306 -> 0x32).
    EXPECT_EQ(TextColorWord({1.2f, 0.0f, 0.0f, 0.0f}, 1.0f), 0xFF320000u);
    // Nothing at all when hidden, empty or without a font.
    mFont.calls.clear();
    // Each of the three conditions alone stops the draw.
    text->mVisible = false;
    text->DrawSelf();
    text->mVisible = true;
    text->SetText("");
    text->DrawSelf();
    text->SetText("x");
    text->mFont = nullptr;
    text->DrawSelf();
    EXPECT_TRUE(mFont.calls.empty());
}

TEST_F(TextImageTest, KeysResolveThroughTheTableAndSetTextKeepsTheKey)
{
    // The table entry is stored under a lower-case key.
    TTermins::Instance()->mTexts["greeting"] = u"Hello";
    TSimpleTextImage text;
    text.SetTextKey("Greeting");
    EXPECT_EQ(text.mText, u"Hello") << "keys compare without regard to case";
    // Narrow text is decoded as UTF-8, and the key set earlier is kept, so Refresh goes back to
    // the keyed text.
    text.SetText("raw \xC3\xA9");
    EXPECT_EQ(text.mText, std::u16string(u"raw \u00E9")) << "narrow text is UTF-8";
    text.Refresh();
    EXPECT_EQ(text.mText, u"Hello");
    text.SetTextKey("MissingKey");
    EXPECT_EQ(text.mText, u"MissingKey");
    // ClearTextKey drops the key and empties the text.
    text.ClearTextKey();
    EXPECT_EQ(text.mText, u"");
}

// One descriptor of type text and one of type imagetext; no font named "nope" is registered.
const char* kTextScreen = R"(<ui>
  <object type="text" name="plain" x="10" y="20" w="100" h="30" font="nope" flags="1" text="Greeting" color="FF336699" id="3" dofinger="true"/>
  <object type="imagetext" name="rich" x="50" y="60" w="200" h="40" valign="0" halign="0" flags="-1" text="Greeting"
          color="FFFFFFFF" overcolor="FFFF0000" selectedcolor="FF0000FF" wrapped="true" id="4"/>
</ui>)";

TEST_F(TextImageTest, ImageTextDescriptorsGiveWrapAndColoursPlainTextsKeepOneColourOnOneLine)
{
    TUIInfoHolder holder;
    ASSERT_TRUE(holder.LoadBytes(kTextScreen, std::strlen(kTextScreen)));
    const auto* plainInfo = static_cast<const TUIText*>(holder.FindInfo("plain"));
    const auto* richInfo = static_cast<const TUIText*>(holder.FindInfo("rich"));
    ASSERT_TRUE(plainInfo && richInfo);
    ASSERT_EQ(plainInfo->mType, kUIText);
    ASSERT_EQ(richInfo->mType, kUIImageText);
    TTermins::Instance()->mTexts["greeting"] = u"Hello";

    TMyWindow screen;
    // CreateFromInfo adds each widget as a child of the given screen.
    TSimpleTextImage* plain = TSimpleTextImage::CreateFromInfo(plainInfo, &screen);
    TSimpleTextImage* rich = TSimpleTextImage::CreateFromInfo(richInfo, &screen);
    ASSERT_EQ(screen.mChildren.size(), 2u);
    EXPECT_EQ(plain->mParent, &screen);

    // Plain texts never wrap and give hover and selected the normal colour.
    EXPECT_FALSE(plain->mWrapped);
    EXPECT_EQ(plain->mHoverColor, plain->mNormalColor);
    EXPECT_EQ(plain->mSelectedColor, plain->mNormalColor);
    EXPECT_NEAR(plain->mNormalColor.g, 0.4f, 1e-6f);
    // An unknown font name leaves mFont null.
    EXPECT_EQ(plain->mFont, nullptr);
    // flags="1" becomes the alignment 1.
    EXPECT_EQ(plain->mTextAlignment, 1);
    EXPECT_EQ(plain->mId, 3);
    EXPECT_EQ(plain->mName, "plain");
    // dofinger="true" sets the hand cursor flag.
    EXPECT_TRUE(plain->mHandCursor);
    EXPECT_EQ(plain->mText, u"Hello");
    EXPECT_EQ(plain->GetType(), kWidgetTextImage);

    EXPECT_TRUE(rich->mWrapped);
    EXPECT_EQ(rich->mHoverColor, (TUIColor{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(rich->mSelectedColor, (TUIColor{0.0f, 0.0f, 1.0f, 1.0f}));
    // The descriptor's point is the anchor placed by the alignment.
    EXPECT_EQ(rich->mX, 50 - 100);
    EXPECT_EQ(rich->mY, 60 - 20);
    // flags -1 gives alignment -1.
    EXPECT_EQ(rich->mTextAlignment, -1);

    // A null descriptor changes nothing.
    rich->ApplyInfo(nullptr);
    EXPECT_EQ(rich->mId, 4);
}

TEST_F(TextImageTest, SelectedRowKeepsItsColourOnEnterAndOthersFollowThePointer)
{
    TSimpleTextSelected row;
    row.mHoverColor = {1.0f, 0.0f, 0.0f, 1.0f};
    row.mRowNormalColor = {0.5f, 0.5f, 0.5f, 1.0f};
    row.mNormalColor = row.mRowNormalColor;
    // A row that is not selected copies its hover colour into the normal colour on enter instead
    // of setting mHover, and leaving restores mRowNormalColor.
    row.OnMouseEnter();
    EXPECT_EQ(row.mNormalColor, row.mHoverColor);
    EXPECT_FALSE(row.mHover) << "a row sets no hover flag";
    row.OnMouseLeave();
    EXPECT_EQ(row.mNormalColor, row.mRowNormalColor);
    row.mRowSelected = true;
    row.mNormalColor = {0.0f, 0.0f, 1.0f, 1.0f};
    // A selected row keeps whatever normal colour it has on enter.
    row.OnMouseEnter();
    EXPECT_EQ(row.mNormalColor, (TUIColor{0.0f, 0.0f, 1.0f, 1.0f}));
}

class TextImageDrawTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        mWidth = 160;
        mHeight = 96;
        GraphicsTest::SetUp();
    }
    void TearDown() override
    {
        TTermins::Destroy();
        GraphicsTest::TearDown();
    }
};

TEST_F(TextImageDrawTest, SelectedRowLeftOfTheScreenDrawsItsVisibleFrameEdgesAndNoFill)
{
    Clear(0, 0, 0);
    TSimpleTextSelected row;
    // A selected row at x = -1 draws no background fill, yet draws the frame edges that fall on
    // the screen.
    row.SetBounds(-1, 10, 40, 20);
    row.mRowSelected = true;
    row.mBackColor = {0.0f, 0.0f, 1.0f, 1.0f};
    row.mFrameColor = {1.0f, 1.0f, 1.0f, 1.0f};
    row.DrawSelf();
    EXPECT_EQ(PixelAt(10, 20), 0xFF000000u) << "no fill at a negative x";
    EXPECT_EQ(PixelAt(10, 10), 0xFF000000u) << "the top edge starts left of the screen";
    EXPECT_EQ(PixelAt(38, 20), 0xFFFFFFFFu) << "right edge";
    // At x = 1 the same row fills its background with mBackColor.
    row.SetBounds(1, 10, 40, 20);
    row.DrawSelf();
    EXPECT_EQ(PixelAt(10, 20), 0xFF0000FFu);
}

TEST_F(TextImageDrawTest, WrappedTextInABoxWithTheBundledFont)
{
    CopyAsset("fonts/body.txt");
    CopyAsset("fonts/body.png");
    CopyAsset("fonts.xml");
    TXmlDocument document;
    ASSERT_EQ(document.LoadFile("assets/fonts.xml"), tinyxml2::XML_SUCCESS);
    // The registry loads the copied font list, so SetFont("body") can find the font by name.
    TFontRegistry::Instance()->Load(document.RootElement());
    // The entry is stored in lower case; SetTextKey("BoxText") finds it because keys ignore case,
    // and the line feed forces a break.
    TTermins::Instance()->mTexts["boxtext"] = u"Paint every row\nthen check the columns twice";

    Clear(0xF4, 0xF1, 0xEA);
    TSimpleTextImage text;
    text.SetFont("body");
    ASSERT_NE(text.mFont, nullptr);
    text.SetBounds(8, 6, 144, 84);
    text.mWrapped = true;
    text.mTextAlignment = 0;
    text.mNormalColor = {0.17f, 0.18f, 0.26f, 1.0f};
    text.SetTextKey("BoxText");
    // The frame is drawn first so the reference image shows the text inside the box edge.
    DrawRectFrame(8, 6, 144, 84, 0.6f, 0.3f, 0.2f, 1.0f);
    text.Draw();
    // The surface is compared with a stored reference image named text_wrapped_box.
    EXPECT_TRUE(MatchesReference(mSurface, "text_wrapped_box", 3));
    TFontRegistry::Destroy();
}

} // namespace
