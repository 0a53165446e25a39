/*
 * Implements the single-line edit box. Keys arrive through OnKeyDown, where Ctrl+Z becomes the
 * undo character, and typed characters through OnTextInput. Both end in HandleKey, which edits
 * mText, mCaret and mAnchor, then clamps, scrolls and lets the listener veto the change, keeping
 * one undo snapshot. mFirstVisible is the first character drawn; ScrollToCaret moves it and
 * CharIndexAt maps clicks through it. Every listener query goes through Listener(), which falls
 * back to a shared default, while Update blinks the caret and DrawSelf draws text, caret and
 * outline.
 */
#include "ui/MyEditWindow.h"

#include "app/DisplayMode.h"
#include "app/Renderer.h"
#include "app/Termins.h"
#include "graphics/ImageFont.h"
#include "ui/GameCursors.h"
#include "ui/SimpleTextImage.h"
#include "ui/UITextInfo.h"

#include <SDL.h>

#include <algorithm>

namespace {

// The answers an edit box gets before its creator gives it a listener.
TMyEditListener gDefaultEditListener;

} // namespace

// Defaults until ApplyInfo runs: a 300x100 box using the "default" font and the text colour from
// mColors.
TMyEditWindow::TMyEditWindow(TMyWindowContainer* parent) : TMyWindow(parent)
{
    mW = 300;
    mH = 100;
    mTextImage = new TSimpleTextImage();
    mTextImage->SetFont("default");
    mTextImage->mTextAlignment = -1;
    mTextImage->mNormalColor = mColors[kEditText];
}

TMyEditWindow::~TMyEditWindow()
{
    delete mTextImage;
    mTextImage = nullptr;
}

// A null info keeps the constructor's defaults.
TMyEditWindow* TMyEditWindow::CreateFromInfo(const TUIEdit* info, TMyWindowContainer* parent)
{
    auto* edit = new TMyEditWindow(parent);
    edit->ApplyInfo(info);
    return edit;
}

// The descriptor's rectangle is copied to both the box and its text image, so the text image
// covers the same area.
void TMyEditWindow::ApplyInfo(const TUIEdit* info)
{
    if (!info)
        return;
    mX = info->mX;
    mY = info->mY;
    mW = info->mW;
    mH = info->mH;
    mTextImage->SetPosition(mX, mY);
    mTextImage->SetFont(info->mFont);
    mTextImage->mW = info->mW;
    mTextImage->mH = info->mH;
    mTextImage->mTextAlignment = info->mFlags;
    mTextImage->mNormalColor = info->mColor;
    mId = info->mId;
    mName = info->mName;
    mHandCursor = info->mHandCursor;
    mDrawOutline = info->mDrawOutline;
    mColors[kEditBack] = info->mBackColor;
    mColors[kEditOutline] = info->mOutlineColor;
    mColors[kEditText] = info->mTextColor;
    mColors[kEditHilite] = info->mHiliteColor;
    mColors[kEditHiliteText] = info->mHiliteTextColor;
}

// Until SetEditListener is called, every query gets the default listener's answers.
TMyEditListener& TMyEditWindow::Listener()
{
    return mEditListener ? *mEditListener : gDefaultEditListener;
}

// Pixel width of mText[begin, end) in the current font. It is 0 with no font, an empty range or a
// begin past the text; an end past the text is cut by substr.
int32_t TMyEditWindow::Width(size_t begin, size_t end)
{
    ImageFont* font = mTextImage ? mTextImage->mFont : nullptr;
    if (!font || begin >= end || begin >= mText.size())
        return 0;
    return font->GetStringWidth(std::u16string_view(mText).substr(begin, end - begin));
}

// Only ASCII letters, digits and underscore count, so any other character, accented letters
// included, ends a word.
bool TMyEditWindow::IsWordChar(char16_t c) const
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Caret at the end and anchor at 0 select the whole text; the undo snapshot is left untouched.
void TMyEditWindow::SetText(const WString& text, bool showStart)
{
    mText = text;
    mCaret = int32_t(mText.size());
    mAnchor = 0;
    if (showStart)
        mFirstVisible = 0;
    else
        ScrollToCaret(true);
}

void TMyEditWindow::SetTextKey(const std::string& text, bool showStart)
{
    SetText(TTermins::Instance()->Widen(text), showStart);
}

// Selects the word under the caret: the anchor walks back to the word's start, and the caret
// forward past its end. Example: "ab cd" with caret 4 gives anchor 3 and caret 5, selecting "cd".
// With the caret at the end, nothing changes.
void TMyEditWindow::ExtendSelectionToWordStart()
{
    const int32_t length = int32_t(mText.size());
    if (mCaret < length)
    {
        mAnchor = mCaret;
        while (mAnchor > 0 && IsWordChar(mText[size_t(mAnchor - 1)]))
            --mAnchor;
    }
    while (mCaret < length - 1 && IsWordChar(mText[size_t(mCaret + 1)]))
        ++mCaret;
    if (mCaret < length)
        ++mCaret;
}

// Moves mFirstVisible back until the caret is at or after it. It then moves forward, in steps of
// 10 or 1, while the text from it to the caret fills the box minus an 8-pixel margin, never past
// the last character. A box 8 pixels wide or less never scrolls forward.
void TMyEditWindow::ScrollToCaret(bool bigSteps)
{
    const int32_t step = bigSteps ? 10 : 1;
    while (mCaret < mFirstVisible)
        mFirstVisible = std::max(mFirstVisible - step, 0);
    const int32_t room = GetWidth() - 8;
    const int32_t last = std::max(int32_t(mText.size()) - 1, 0);
    while (room > 0 && Width(0, size_t(mCaret)) - Width(0, size_t(mFirstVisible)) >= room)
    {
        const int32_t next = std::min(mFirstVisible + step, last);
        if (next <= mFirstVisible)
            break;
        mFirstVisible = next;
    }
}

// Returns one past the last character whose midpoint plus 5 pixels x reaches, measured from
// mFirstVisible. Example: 10-pixel glyphs from index 0 and x 16 pass the first point (10) but not
// the second (20), giving 1. y is unused.
int32_t TMyEditWindow::CharIndexAt(int32_t x, int32_t)
{
    int32_t result = 0;
    const size_t first = size_t(std::max(mFirstVisible, 0));
    for (size_t i = first; i < mText.size(); ++i)
    {
        const int32_t left = Width(first, i);
        const int32_t right = Width(first, i + 1);
        if (x >= (left + right) / 2 + 5)
            result = int32_t(i) + 1;
    }
    return result;
}

// The state before the key is saved so a veto can restore it or it can become the undo snapshot;
// lo and hi are the selection's ends before the key.
void TMyEditWindow::HandleKey(int32_t key, int32_t character)
{
    const WString t0 = mText;
    const int32_t c0 = mCaret;
    const int32_t a0 = mAnchor;
    bool newUndoStep = false;
    bool clearSelection = true;
    const int32_t lo = std::min(mCaret, mAnchor);
    const int32_t hi = std::max(mCaret, mAnchor);
    const bool shift = (mKeyModifiers & KMOD_SHIFT) != 0;
    const bool ctrl = (mKeyModifiers & KMOD_CTRL) != 0;

    // Cuts the selection, leaves the caret at its start and always opens a new undo step.
    auto removeSelection = [&] {
        mText.erase(size_t(lo), size_t(hi - lo));
        mCaret = lo;
        mAnchor = -1;
        newUndoStep = true;
    };
    // Shift keeps (or starts) the selection while the caret moves.
    auto startMove = [&] {
        if (shift)
        {
            if (mAnchor == -1)
                mAnchor = mCaret;
            clearSelection = false;
        }
    };

    // Undo swaps the live state with the saved one and keeps no new snapshot, so a second undo
    // redoes. Resetting mLastEditPos makes the next edit a new step.
    if (character == kEditUndoCharacter)
    {
        mLastEditPos = -1;
        std::swap(mText, mUndoText);
        std::swap(mCaret, mUndoCaret);
        std::swap(mAnchor, mUndoAnchor);
        clearSelection = false;
    }
    else if (key == kEditKeyLeft || key == kEditKeyRight)
    {
        // Ctrl+Left skips non-word characters then the word, stopping at the word's start;
        // Ctrl+Right skips the rest of the word then the gap. A plain arrow over a selection
        // collapses it to its left or right end instead of moving.
        const bool left = key == kEditKeyLeft;
        if (ctrl)
        {
            startMove();
            const int32_t length = int32_t(mText.size());
            if (left)
            {
                while (mCaret > 0 && !IsWordChar(mText[size_t(mCaret - 1)]))
                    --mCaret;
                while (mCaret > 0 && IsWordChar(mText[size_t(mCaret - 1)]))
                    --mCaret;
            }
            else
            {
                while (mCaret < length && IsWordChar(mText[size_t(mCaret)]))
                    ++mCaret;
                while (mCaret < length && !IsWordChar(mText[size_t(mCaret)]))
                    ++mCaret;
            }
        }
        else if (shift)
        {
            startMove();
            mCaret += left ? -1 : 1;
        }
        else if (HasSelection())
            mCaret = left ? lo : hi;
        else
            mCaret += left ? -1 : 1;
    }
    else if (key == kEditKeyBackspace)
    {
        if (!mText.empty())
        {
            if (HasSelection())
                removeSelection();
            else
            {
                if (mCaret > 0 && size_t(mCaret) <= mText.size())
                    mText.erase(size_t(mCaret - 1), 1);
                --mCaret;
                // Backspaces in a row share one undo step, since mLastEditPos records where the
                // next one must land. Example: caret 5 erases index 4, leaving caret 4 and
                // mLastEditPos 3; the next backspace leaves caret 3, which matches, so no new
                // step. At caret 0 nothing is erased and the -1 is clamped below.
                if (mCaret != mLastEditPos)
                    newUndoStep = true;
                mAnchor = -1;
                mLastEditPos = mCaret - 1;
            }
        }
    }
    else if (key == kEditKeyDelete)
    {
        if (!mText.empty())
        {
            if (HasSelection())
                removeSelection();
            else if (mCaret >= 0 && size_t(mCaret) < mText.size())
            {
                mText.erase(size_t(mCaret), 1);
                // Forward delete keeps the caret still, so repeated deletes at one spot share an
                // undo step.
                if (mCaret != mLastEditPos)
                    newUndoStep = true;
                mLastEditPos = mCaret;
            }
        }
    }
    else if (key == kEditKeyHome)
    {
        startMove();
        mCaret = 0;
    }
    else if (key == kEditKeyEnd)
    {
        startMove();
        mCaret = int32_t(mText.size());
    }
    else if (key == kEditKeyReturn)
    {
        // Return only reports the text; the change check below still runs.
        Listener().OnEditEnter(mId, mText);
    }
    else
    {
        // One UTF-16 unit: the bitmap fonts have no glyphs beyond it.
        const bool single = character > 0 && character <= 0xFFFF && !(character >= 0xD800 && character <= 0xDFFF);
        const WString s(1, single ? char16_t(character) : char16_t(0));
        ImageFont* font = mTextImage ? mTextImage->mFont : nullptr;
        // The character is taken only if the font draws it with some width and the listener
        // accepts it; otherwise the selection is kept.
        if (single && font && font->GetStringWidth(s) > 0 && Listener().AcceptChar(mId, character))
        {
            if (HasSelection())
            {
                // Typing over a selection replaces it with the character.
                mText = mText.substr(0, size_t(lo)) + s + mText.substr(size_t(hi));
                mCaret = lo + 1;
                newUndoStep = true;
            }
            else
            {
                mCaret = std::clamp(mCaret, 0, int32_t(mText.size()));
                mText.insert(size_t(mCaret), s);
                // Typing stays in one undo step while each character lands right after the
                // previous one.
                if (mCaret != mLastEditPos + 1)
                    newUndoStep = true;
                mLastEditPos = mCaret;
                ++mCaret;
            }
            mAnchor = -1;
            ScrollToCaret(false);
        }
        else
        {
            clearSelection = false;
        }
    }

    // The limit cuts the end of the text wherever the caret is; -1 means no limit, and the default
    // is 10.
    if (mMaxLength != -1 && int32_t(mText.size()) > mMaxLength)
        mText.resize(size_t(mMaxLength));
    mCaret = std::clamp(mCaret, 0, int32_t(mText.size()));
    // The cut may leave the selection's far end past the text; the next
    // replaced selection would then cut outside it.
    if (mAnchor > int32_t(mText.size()))
        mAnchor = int32_t(mText.size());
    // Any caret move restarts the blink with the caret visible.
    if (mCaret != c0)
    {
        mBlinkTimer = 0.0f;
        mCaretShown = true;
    }
    ScrollToCaret(true);
    // An empty selection is stored as -1.
    if (clearSelection || mAnchor == mCaret)
        mAnchor = -1;
    // The listener sees every handled key, moves included. A false answer restores the state from
    // before the key and keeps the old undo snapshot.
    if (!Listener().OnEditChanged(mId, mText))
    {
        mText = t0;
        mCaret = c0;
        mAnchor = a0;
    }
    else if (newUndoStep)
    {
        mUndoText = t0;
        mUndoCaret = c0;
        mUndoAnchor = a0;
    }
}

// Keys the listener refuses are dropped, yet the event is always reported as handled; modifiers
// are set only while HandleKey runs.
bool TMyEditWindow::OnKeyDown(const TKeyEvent& event)
{
    if (Listener().AcceptKey(mId, event.mKey))
    {
        mKeyModifiers = event.mModifiers;
        // Undo arrives as a key: no text event carries the control character.
        if (event.mKey == kEditKeyZ && (event.mModifiers & KMOD_CTRL) != 0)
            HandleKey(0, kEditUndoCharacter);
        else
            HandleKey(event.mKey, 0);
        mKeyModifiers = 0;
    }
    return true;
}

// HandleKey asks AcceptChar again before inserting.
void TMyEditWindow::OnTextInput(int32_t character)
{
    if (Listener().AcceptChar(mId, character))
        HandleKey(0, character);
}

// The caret toggles every mBlinkPeriod seconds; a dt spanning several periods toggles only once
// and restarts the timer.
bool TMyEditWindow::Update(float dt)
{
    TMyWindowContainer::Update(dt);
    mBlinkTimer += dt;
    if (mBlinkTimer >= mBlinkPeriod)
    {
        mBlinkTimer = 0.0f;
        mCaretShown = !mCaretShown;
    }
    return false;
}

// Draws from mFirstVisible on, 4 pixels in from the left edge, matching the margin that
// ScrollToCaret and the caret use.
void TMyEditWindow::DrawText()
{
    mTextImage->mNormalColor = mColors[kEditText];
    const size_t first = std::min(size_t(std::max(mFirstVisible, 0)), mText.size());
    mTextImage->mText = mText.substr(first);
    mTextImage->mDrawOffsetX = mDrawOffsetX + 4;
    mTextImage->mDrawOffsetY = mDrawOffsetY;
    mTextImage->DrawSelf();
}

void TMyEditWindow::DrawSelf()
{
    const int32_t bx = GetX() + mDrawOffsetX;
    const int32_t by = GetY() + mDrawOffsetY;
    const TUIColor& line = mColors[kEditOutline];
    DrawText();
    // The caret's x is the width from the first visible character to the caret, kept inside the
    // box minus the 8-pixel margin.
    int32_t caretX = Width(0, size_t(mCaret)) - Width(0, size_t(std::max(mFirstVisible, 0)));
    caretX = std::clamp(caretX, 0, std::max(GetWidth() - 8, 0));
    if (mCaretShown && by + 5 > 0 && gRenderer)
        gRenderer->FillRect(bx + caretX + 4 + offsetx, by + 5 + offsety, 1, GetHeight() - 10, line.r, line.g, line.b,
                            line.a);
    DrawText();
    if (!mDrawOutline || !gRenderer)
        return;
    const int32_t w = GetWidth();
    const int32_t h = GetHeight();
    // The top and side edges are drawn only when the box starts below y 0, and the bottom edge
    // only when it ends below it.
    if (by > 0)
        gRenderer->FillRect(bx + offsetx, by + offsety, w, 1, line.r, line.g, line.b, line.a);
    if (by + h > 0)
        gRenderer->FillRect(bx + offsetx, by + h + offsety, w, 1, line.r, line.g, line.b, line.a);
    if (by > 0)
    {
        gRenderer->FillRect(bx + offsetx, by + offsety, 1, h, line.r, line.g, line.b, line.a);
        gRenderer->FillRect(bx + w + offsetx, by + offsety, 1, h, line.r, line.g, line.b, line.a);
    }
}

// A click drops the selection and puts the caret at the clicked character; a drag then anchors the
// selection there.
void TMyEditWindow::OnMouseDown(const TMouseEvent& event)
{
    TMyWindow::OnMouseDown(event);
    mAnchor = -1;
    mCaret = CharIndexAt(event.mX, event.mY);
    ScrollToCaret(false);
}

// The first drag event anchors the selection at the caret the click placed.
void TMyEditWindow::OnMouseDrag(const TMouseEvent& event)
{
    if (mAnchor == -1)
        mAnchor = mCaret;
    mCaret = CharIndexAt(event.mX, event.mY);
    ScrollToCaret(false);
}

void TMyEditWindow::OnMouseUp(const TMouseEvent& event)
{
    if (mListener)
        mListener->OnMouseUp(this, event);
    if (mPassFlags & kPassUp)
        if (TMyWindow* parent = mParent ? mParent->AsWindow() : nullptr)
            parent->OnMouseUp(event);
    // A drag that ends where it began leaves no selection.
    if (mAnchor == mCaret)
        mAnchor = -1;
}

// The text cursor is shown only when TGameCursors::Existing returns a manager.
void TMyEditWindow::OnMouseEnter()
{
    TMyWindow::OnMouseEnter();
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SelectCursor("text");
}

void TMyEditWindow::OnMouseLeave()
{
    TMyWindow::OnMouseLeave();
    if (TGameCursors* cursors = TGameCursors::Existing())
        cursors->SetDefaultCursor();
}
