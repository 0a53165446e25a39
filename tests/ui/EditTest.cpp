// The text entry: the key table, selection (dragged, selected-all, shifted),
// word steps, undo grouping, the length limit, the listener's veto,
// scrolling, whole non-ASCII letters and the drawn outline.
#include "tests/ui/WidgetFixture.h"

#include "app/InputEvent.h"
#include "graphics/ImageFont.h"
#include "ui/MyEditWindow.h"
#include "ui/SimpleTextImage.h"

#include <SDL.h>

#include <memory>

namespace {

// Every character but 0 is 10 wide.
class TenWideFont : public ImageFont
{
public:
    // Names a font file that does not exist. Every width goes through the override below, so
    // measurements never depend on a file.
    TenWideFont() : ImageFont("no-such-font.txt") {}
    // Adds 10 per character and 0 for a zero character, so "abc" is 30 wide and a caret at index n
    // sits at x = 10n.
    int32_t GetStringWidth(std::u16string_view text) override
    {
        int32_t w = 0;
        for (char16_t c : text)
            w += c ? 10 : 0;
        return w;
    }
    void DrawString(int32_t, int32_t, std::u16string_view, uint32_t, const int32_t*, bool) override {}
};

// Records the last entered text, counts change calls, and returns accept as its answer; a false
// answer makes the edit drop the change. The text starts as "-" so that a missing report shows.
class EditLog : public TMyEditListener
{
public:
    void OnEditEnter(int32_t, const std::u16string& text) override { entered = text; }
    bool OnEditChanged(int32_t, const std::u16string&) override
    {
        ++changes;
        return accept;
    }
    std::u16string entered = u"-";
    int changes = 0;
    bool accept = true;
};

class EditTest : public ::testing::Test
{
protected:
    // The edit has no parent, measures with the ten-wide font, is 300 wide, and reports to mLog.
    void SetUp() override
    {
        mEdit = std::make_unique<TMyEditWindow>(nullptr);
        mEdit->mTextImage->mFont = &mFont;
        mEdit->SetBounds(0, 0, 300, 30);
        mEdit->SetEditListener(&mLog);
    }
    void TearDown() override { TFontRegistry::Destroy(); }
    // Sends each character as its own text input, as typing does.
    void Type(const std::u16string& text)
    {
        for (char16_t c : text)
            mEdit->OnTextInput(c);
    }
    void Key(int32_t key, int32_t modifiers = 0) { mEdit->OnKeyDown(TKeyEvent{key, modifiers}); }
    // Text with the caret at a position and no selection.
    void Start(const std::u16string& text, int32_t caret, int32_t anchor = -1)
    {
        mEdit->mText = text;
        mEdit->mCaret = caret;
        mEdit->mAnchor = anchor;
        mEdit->mLastEditPos = -10;
    }
    TenWideFont mFont;
    EditLog mLog;
    std::unique_ptr<TMyEditWindow> mEdit;
};

// Each row sets the text, caret and anchor, presses one key, and checks the text and caret. With a
// selection, Left and Right go to its left or right end whichever way it was made, and Backspace
// and Delete remove it, so "abcd" with 1..3 selected becomes "ad". At the ends of the text,
// nothing moves or is deleted.
TEST_F(EditTest, KeyTable)
{
    struct Case
    {
        const char16_t* text;
        int32_t caret, anchor, key;
        const char16_t* after;
        int32_t caretAfter;
    };
    const Case cases[] = {
        {u"abcd", 2, -1, kEditKeyLeft, u"abcd", 1},
        {u"abcd", 0, -1, kEditKeyLeft, u"abcd", 0},
        {u"abcd", 1, 3, kEditKeyLeft, u"abcd", 1},
        {u"abcd", 3, 1, kEditKeyLeft, u"abcd", 1},
        {u"abcd", 2, -1, kEditKeyRight, u"abcd", 3},
        {u"abcd", 4, -1, kEditKeyRight, u"abcd", 4},
        {u"abcd", 1, 3, kEditKeyRight, u"abcd", 3},
        {u"abcd", 2, -1, kEditKeyHome, u"abcd", 0},
        {u"abcd", 2, -1, kEditKeyEnd, u"abcd", 4},
        {u"abcd", 2, -1, kEditKeyBackspace, u"acd", 1},
        {u"abcd", 0, -1, kEditKeyBackspace, u"abcd", 0},
        {u"abcd", 1, 3, kEditKeyBackspace, u"ad", 1},
        {u"", 0, -1, kEditKeyBackspace, u"", 0},
        {u"abcd", 2, -1, kEditKeyDelete, u"abd", 2},
        {u"abcd", 4, -1, kEditKeyDelete, u"abcd", 4},
        {u"abcd", 3, 1, kEditKeyDelete, u"ad", 1},
        {u"abcd", 2, 0, kEditKeyReturn, u"abcd", 2},
    };
    for (const Case& c : cases)
    {
        Start(c.text, c.caret, c.anchor);
        Key(c.key);
        EXPECT_EQ(mEdit->mText, std::u16string(c.after)) << c.key << " at " << c.caret;
        EXPECT_EQ(mEdit->mCaret, c.caretAfter) << c.key << " at " << c.caret;
        EXPECT_EQ(mEdit->mAnchor, -1) << "no key leaves a selection";
    }
    // Return is the last row, so the listener received that row's text.
    EXPECT_EQ(mLog.entered, u"abcd");
}

// No limit is set here, yet texts are cut to 10 characters. A typed character is inserted first
// and the text is then cut from the end. An "x" at 5 makes "01234x56789", which is cut to
// "01234x5678" with the caret at 6. At the end, the added "x" is cut away and the caret stays at
// 10.
TEST_F(EditTest, TheLimitCutsTheTextAfterEveryEdit)
{
    Start(u"0123456789", 10);
    Type(u"x");
    EXPECT_EQ(mEdit->mText, u"0123456789");
    EXPECT_EQ(mEdit->mCaret, 10);
    Start(u"0123456789", 5);
    Type(u"x");
    EXPECT_EQ(mEdit->mText, u"01234x5678");
    EXPECT_EQ(mEdit->mCaret, 6);
}

// A cut by the limit leaves no selection end past the text: a lowered limit
// under a selection, and a longer text set, clicked at its end and extended.
TEST_F(EditTest, TheCutClampsBothEndsOfTheSelection)
{
    // Shift-Left after lowering the limit cuts the text to 5, and both selection ends finish at or
    // below 5. A typed "x" then leaves the text at 5 characters.
    Start(u"0123456789", 10);
    mEdit->mMaxLength = 5;
    Key(kEditKeyLeft, KMOD_SHIFT);
    EXPECT_EQ(mEdit->mText, u"01234");
    EXPECT_LE(mEdit->mAnchor, 5);
    EXPECT_LE(mEdit->mCaret, 5);
    Type(u"x");
    EXPECT_EQ(mEdit->mText, u"01234");

    mEdit->mMaxLength = 10;
    // A click at x = 1000 lands at the end of the 16-character text. The Shift-Left that follows
    // cuts the text to 10, and the anchor ends at or below 10.
    mEdit->SetText(u"abcdefghijklmnop", true);
    TMouseEvent at;
    at.mX = 1000;
    mEdit->OnMouseDown(at);
    mEdit->OnMouseUp(at);
    Key(kEditKeyLeft, KMOD_SHIFT);
    EXPECT_EQ(mEdit->mText, u"abcdefghij");
    EXPECT_LE(mEdit->mAnchor, 10);
    Type(u"z");
    EXPECT_EQ(mEdit->mText, u"abcdefghij");
    Key(kEditKeyBackspace);
    EXPECT_EQ(mEdit->mText, u"abcdefghi");
}

// SetText with true selects everything, so the first typed character replaces all of it and the
// first Backspace removes all of it.
TEST_F(EditTest, SetTextSelectsAllAndADraggedSelectionIsReplaced)
{
    mEdit->SetText(u"abc", true);
    EXPECT_TRUE(mEdit->HasSelection());
    Type(u"z");
    EXPECT_EQ(mEdit->mText, u"z");
    mEdit->SetText(u"abc", true);
    Key(kEditKeyBackspace);
    EXPECT_EQ(mEdit->mText, u"");

    mEdit->SetText(u"abcdefg", true);
    TMouseEvent at;
    // With 10-wide characters, x = 22 lies between the boundaries at 20 and 30 and gives caret 2.
    // Dragging to x = 55 gives 5, so "cde" is selected and then replaced by "Z".
    at.mX = 22;
    mEdit->OnMouseDown(at);
    EXPECT_EQ(mEdit->mCaret, 2);
    at.mX = 55;
    mEdit->OnMouseDrag(at);
    mEdit->OnMouseUp(at);
    EXPECT_EQ(mEdit->mAnchor, 2);
    EXPECT_EQ(mEdit->mCaret, 5);
    Type(u"Z");
    EXPECT_EQ(mEdit->mText, u"abZfg");
}

TEST_F(EditTest, ShiftExtendsTheSelectionAndCtrlStepsOverWords)
{
    // -1 turns the limit off so the 15-character text fits.
    mEdit->mMaxLength = -1;
    Start(u"one two_2 three", 0);
    // Ctrl-Right from 0 lands at 4, the start of the next word, and then at 10, the start of
    // "three". Ctrl-Left from 10 goes back to 4.
    Key(kEditKeyRight, KMOD_LCTRL);
    EXPECT_EQ(mEdit->mCaret, 4);
    Key(kEditKeyRight, KMOD_LCTRL);
    EXPECT_EQ(mEdit->mCaret, 10) << "the underscore and digit belong to the word";
    Key(kEditKeyLeft, KMOD_LCTRL);
    EXPECT_EQ(mEdit->mCaret, 4);
    Key(kEditKeyRight, KMOD_LSHIFT);
    Key(kEditKeyRight, KMOD_LSHIFT);
    EXPECT_EQ(mEdit->mAnchor, 4);
    EXPECT_EQ(mEdit->mCaret, 6);
    Key(kEditKeyEnd, KMOD_LSHIFT);
    EXPECT_EQ(mEdit->mAnchor, 4);
    EXPECT_EQ(mEdit->mCaret, 15);
    // At the end, Shift-Ctrl-Right stays at 15 and Shift-Ctrl-Left goes to 10. Backspace then
    // removes 4..10, "two_2 ".
    Key(kEditKeyRight, KMOD_LSHIFT | KMOD_LCTRL);
    Key(kEditKeyLeft, KMOD_LSHIFT | KMOD_LCTRL);
    EXPECT_EQ(mEdit->mCaret, 10);
    Key(kEditKeyBackspace);
    EXPECT_EQ(mEdit->mText, u"one three");
    // Selecting back to the anchor leaves no selection.
    Start(u"abc", 1);
    Key(kEditKeyRight, KMOD_LSHIFT);
    Key(kEditKeyLeft, KMOD_LSHIFT);
    EXPECT_EQ(mEdit->mAnchor, -1);
}

// In "ab cd_e f", caret 4 inside "cd_e" selects 3..7, and caret 0 selects "ab", 0..2. Caret 2,
// just after "ab", puts the anchor at 0 and the caret at 7, the end of the next word. Caret 8
// selects "f", 8..9.
TEST_F(EditTest, WordAroundTheCaretIsSelected)
{
    struct Case
    {
        int32_t caret, anchor, caretAfter;
    };
    // "ab cd_e f": words of letters, digits and underscores.
    const Case cases[] = {{4, 3, 7}, {0, 0, 2}, {2, 0, 7}, {8, 8, 9}};
    for (const Case& c : cases)
    {
        Start(u"ab cd_e f", c.caret);
        mEdit->ExtendSelectionToWordStart();
        EXPECT_EQ(mEdit->mAnchor, c.anchor) << c.caret;
        EXPECT_EQ(mEdit->mCaret, c.caretAfter) << c.caret;
    }
}

// Three typed letters are undone together by one Ctrl-Z, and a second Ctrl-Z brings them back.
// Three Backspaces also form one step; undoing it with the right Ctrl returns the caret to 6.
TEST_F(EditTest, TypingAndDeletingRunsFormOneUndoStepTakenFromCtrlZ)
{
    Type(u"abc");
    Key(kEditKeyZ, KMOD_LCTRL);
    EXPECT_EQ(mEdit->mText, u"");
    Key(kEditKeyZ, KMOD_LCTRL);
    EXPECT_EQ(mEdit->mText, u"abc");

    Start(u"abcdef", 6);
    Key(kEditKeyBackspace);
    Key(kEditKeyBackspace);
    Key(kEditKeyBackspace);
    EXPECT_EQ(mEdit->mText, u"abc");
    Key(kEditKeyZ, KMOD_RCTRL);
    EXPECT_EQ(mEdit->mText, u"abcdef");
    EXPECT_EQ(mEdit->mCaret, 6);
    // A plain z is a key that types nothing by itself.
    Key(kEditKeyZ);
    EXPECT_EQ(mEdit->mText, u"abcdef");
}

// With accept false, each of the three changes (x, y and Backspace) asks the listener once and is
// dropped, so the text and caret stay. A new edit with no listener takes typed text, and the plain
// key and Return leave that text unchanged.
TEST_F(EditTest, AVetoKeepsTheTextAndTheDefaultsServeBeforeAListenerIsSet)
{
    mLog.accept = false;
    Start(u"keep", 4);
    Type(u"xy");
    Key(kEditKeyBackspace);
    EXPECT_EQ(mEdit->mText, u"keep");
    EXPECT_EQ(mEdit->mCaret, 4);
    EXPECT_EQ(mLog.changes, 3);

    TMyEditWindow fresh(nullptr);
    fresh.mTextImage->mFont = &mFont;
    fresh.OnKeyDown(TKeyEvent{'a', 0});
    fresh.OnTextInput('a');
    fresh.OnKeyDown(TKeyEvent{kEditKeyReturn, 0});
    EXPECT_EQ(fresh.mText, u"a");
}

TEST_F(EditTest, ScrollingKeepsTheCaretInView)
{
    // A 100-wide box fits ten characters. Twelve typed letters scroll it to 3, Home scrolls to 0,
    // and End then scrolls to 10. A click at x = 0 while scrolled to 3 puts the caret at 0 and
    // scrolls back to 0.
    mEdit->SetBounds(0, 0, 100, 30);
    mEdit->mMaxLength = -1;
    Type(u"abcdefghijkl");
    EXPECT_EQ(mEdit->mFirstVisible, 3);
    Key(kEditKeyHome);
    EXPECT_EQ(mEdit->mFirstVisible, 0);
    Key(kEditKeyEnd);
    EXPECT_EQ(mEdit->mFirstVisible, 10);
    TMouseEvent left;
    left.mX = 0;
    mEdit->mFirstVisible = 3;
    mEdit->OnMouseDown(left);
    EXPECT_EQ(mEdit->mCaret, 0);
    EXPECT_EQ(mEdit->mFirstVisible, 0);
}

TEST_F(EditTest, TypedLettersOutsideAsciiArriveWhole)
{
    // Each SDL text-input event holds one UTF-8 sequence. TranslateSdlEvent turns it into one
    // UTF-16 unit in mValue, so a two-byte letter is inserted as a single character.
    mEdit->mMaxLength = -1;
    for (const char* utf8 : {"\xC3\xA9", "\xD0\x96", "a"})
    {
        // Zero-fills the event so that only the type and the text carry values.
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // SDL_strlcpy stops at the buffer's size and ends the text with a zero.
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        TInputEvent input;
        ASSERT_TRUE(TranslateSdlEvent(e, input));
        mEdit->OnTextInput(input.mValue);
    }
    EXPECT_EQ(mEdit->mText, u"\u00E9\u0416a");
}

class EditDrawTest : public WidgetTest
{
protected:
    // Sets a 128 by 48 surface before the base SetUp runs, so that SetUp sees these values.
    void SetUp() override
    {
        mWidth = 128;
        mHeight = 48;
        WidgetTest::SetUp();
    }
};

// The box spans 10..110 across and 10..30 down. The outline covers the top-left corner, the row y
// = 30 and the column x = 110, which lie one past the box, but not the corner (110, 30). The
// inside stays black.
TEST_F(EditDrawTest, OutlineCoversTheBoxButNotItsFarCorner)
{
    TMyEditWindow edit(nullptr);
    edit.SetBounds(10, 10, 100, 20);
    edit.mColors[kEditOutline] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Hiding the caret keeps its pixels out of the checks.
    edit.mCaretShown = false;
    Clear(0, 0, 0);
    edit.DrawSelf();
    EXPECT_EQ(PixelAt(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(60, 30), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(110, 29), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(110, 30), 0xFF000000u);
    EXPECT_EQ(PixelAt(60, 20), 0xFF000000u);
}

} // namespace
