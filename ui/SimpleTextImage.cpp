/*
 * Draws localised text with a bitmap font, either on one line aligned inside the widget or broken
 * into lines by LayoutWrappedText. That function both measures (with no callback) and draws (with
 * a callback per line). ApplyInfo copies a descriptor's geometry, font, colours and key, then
 * Refresh looks the key up. The colour used at draw time depends on the selected and hover flags.
 * TSimpleTextSelected draws a row fill and frame behind the same text and swaps its normal colour
 * on hover. Sums built from file values are worked out in 64 bits and clamped to int.
 */
#include "ui/SimpleTextImage.h"

#include "app/Renderer.h"
#include "app/Termins.h"
#include "common/ClampToInt.h"
#include "graphics/FontRegistry.h"
#include "graphics/ImageFont.h"
#include "graphics/RenderHelpers.h"
#include "ui/GameCursors.h"
#include "ui/UITextInfo.h"

#include <cmath>

namespace {

// trunc(value x 255) keeping its low 8 bits; absurd values of a damaged file
// give 0 instead of an undefined conversion.
uint32_t ByteOf(float value)
{
    const double scaled = double(value) * 255.0;
    // The 2e9 bound keeps the value far inside int64 before the cast.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 2.0e9)
        return 0;
    // Example: 0.5 gives 127.5, truncated to 127; 1.5 gives 382, whose low byte is 126, so values
    // above 1 wrap rather than saturate.
    return uint32_t(int64_t(scaled)) & 255u;
}

// Positions, sizes and offsets reach here from files a player can edit:
// sums are worked out wide and held at the ends of int.
int32_t TextSum(int64_t value)
{
    // Example: a sum of 3,000,000,000 is held at the top of int32 instead of turning negative.
    return ClampToInt32(double(value));
}

} // namespace

uint32_t TextColorWord(const TUIColor& colour, float alpha)
{
    // Example: red 1, green 0.5, blue 0 with alpha 1 gives 0xFFFF7F00.
    return (ByteOf(alpha) << 24) | (ByteOf(colour.r) << 16) | (ByteOf(colour.g) << 8) | ByteOf(colour.b);
}

int32_t LayoutWrappedText(TMyFont& font, const WString& text, int32_t x, int32_t y, int32_t w, int32_t alignment,
                          const std::function<void(const TWrappedLine&)>& onLine)
{
    const int64_t step = font.GetLineSpacing();
    // The first baseline sits the font's ascent, less its ascent padding, below the top y; each
    // emitted line then moves it down by one line spacing.
    int64_t lineY = int64_t(y) + font.GetAscent() - font.GetAscentPadding();
    const size_t n = text.size();

    // emit advances lineY even without a callback, so a measuring call still counts the lines that
    // make up the returned height.
    auto emit = [&](size_t begin, size_t end) {
        if (onLine)
        {
            TWrappedLine line;
            line.begin = begin;
            line.end = end;
            line.baseline = TextSum(lineY);
            const int64_t width = font.GetStringWidth(std::u16string_view(text).substr(begin, end - begin));
            if (alignment == 0)
                line.x = TextSum(x + (int64_t(w) - width) / 2);
            else if (alignment == 1)
                line.x = TextSum(int64_t(x) + w - width);
            else
                line.x = x;
            onLine(line);
        }
        lineY += step;
    };

    size_t start = 0;
    size_t i = 0;
    int64_t running = 0;
    char16_t previous = 0;
    // Index of the latest space or line feed on the current line, -1 while there is none.
    int64_t lastBreak = -1;
    while (i < n)
    {
        const char16_t c = text[i];
        const bool lineFeed = c == u'\n';
        if (c == u' ')
            lastBreak = int64_t(i);
        if (lineFeed)
        {
            lastBreak = int64_t(i);
            // Forcing running past w makes a line feed always end the line at itself, so a feed at
            // the start of a line gives an empty line.
            running = int64_t(w) + 1;
        }
        else
        {
            // Widths include kerning against the previous character, which resets to 0 at each new
            // line.
            running += font.GetCharWidthKerned(c, previous);
        }
        previous = c;
        // A character that fits joins the line; one that overflows ends the line at the last
        // break, or just before itself when the line has no break.
        if (running <= w)
        {
            ++i;
            continue;
        }
        size_t next = 0;
        if (lastBreak >= 0)
        {
            // The break character is left out of the line. After a space, further spaces are
            // skipped so the next line starts with a visible character; after a line feed, leading
            // spaces are kept. Scanning resumes at next, so characters measured after the break
            // are measured again.
            emit(start, size_t(lastBreak));
            next = size_t(lastBreak) + 1;
            if (!lineFeed)
                while (next < n && text[next] == u' ')
                    ++next;
        }
        else
        {
            // A line holds at least one character, however narrow the width.
            if (i == start)
                ++i;
            // Example: width 5 and a first character 8 wide: i equals start, so that one character
            // forms the line. Without the step an empty line would be emitted again and again.
            emit(start, i);
            next = i;
        }
        start = next;
        i = next;
        running = 0;
        previous = 0;
        lastBreak = -1;
    }
    // What remains after the last break becomes the final line; an empty text emits no line at
    // all.
    if (start < n)
        emit(start, n);
    // lineY has gone one step past the last baseline. Example: ascent 12, padding 2, spacing 16,
    // descent 4 and two lines give 10 + 16 + 4 = 30.
    return TextSum(font.GetDescent() + (lineY - y) - step);
}

TSimpleTextImage::TSimpleTextImage()
{
    mW = 300;
    mH = 30;
}

TSimpleTextImage* TSimpleTextImage::CreateFromInfo(const TUIText* info, TMyWindowContainer* parent)
{
    auto* text = new TSimpleTextImage();
    if (parent)
        parent->AddChild(text);
    text->ApplyInfo(info);
    return text;
}

void TSimpleTextImage::ApplyInfo(const TUIText* info)
{
    if (!info)
        return;
    mVAlign = info->mVAlign;
    mHAlign = info->mHAlign;
    mW = info->mW;
    mH = info->mH;
    TMyWindow::SetPosition(info->mX, info->mY);
    SetFont(info->mFont);
    mTextAlignment = info->mFlags;
    mNormalColor = info->mColor;
    // Only image-text descriptors (and the selectable rows built on them)
    // carry the wrap and the extra colours.
    const bool imageText = info->mType == kUIImageText || info->mType == kUITextSelected;
    // The cast rests on the type code alone: a descriptor with code kUIImageText or
    // kUITextSelected must really be a TUIImageText.
    const auto* rich = imageText ? static_cast<const TUIImageText*>(info) : nullptr;
    // A plain text descriptor uses its one colour for hover and selected as well.
    mHoverColor = rich ? rich->mOverColor : info->mColor;
    mSelectedColor = rich ? rich->mSelectedColor : info->mColor;
    mTextKey = info->mText;
    // The key is applied here, so any text set earlier through SetText is replaced by the key's
    // localised text.
    Refresh();
    mWrapped = rich ? rich->mWrapped : false;
    mId = info->mId;
    mName = info->mName;
    mHandCursor = info->mHandCursor;
}

void TSimpleTextImage::SetText(const std::string& text)
{
    mText = StrToWStr(text);
}

void TSimpleTextImage::SetTextKey(const std::string& key)
{
    mTextKey = key;
    Refresh();
}

void TSimpleTextImage::ClearTextKey()
{
    mTextKey.clear();
    Refresh();
}

void TSimpleTextImage::SetFont(const std::string& id)
{
    mFont = TFontRegistry::Instance()->Find(id);
}

void TSimpleTextImage::Refresh()
{
    mText = TTermins::Instance()->GetWText(mTextKey);
}

int32_t TSimpleTextImage::MeasureWrappedHeight(int32_t width, const WString& text)
{
    // A widget without a font measures 0 high.
    if (!mFont)
        return 0;
    // Measuring passes origin 0, 0 and no callback; only the returned height is used.
    return LayoutWrappedText(*mFont, text, 0, 0, width, mTextAlignment, nullptr);
}

uint32_t TSimpleTextImage::CurrentColorWord() const
{
    // Selected wins over hover and hover over normal; the alpha is GetEffectiveAlpha() times the
    // widget's own mAlpha.
    const TUIColor& colour = mSelected ? mSelectedColor : (mHover ? mHoverColor : mNormalColor);
    return TextColorWord(colour, GetEffectiveAlpha() * mAlpha);
}

void TSimpleTextImage::DrawSelf()
{
    if (mText.empty() || !mFont || !mVisible)
        return;
    const uint32_t colour = CurrentColorWord();
    const int32_t zero[4] = {0, 0, 0, 0};
    if (!mWrapped)
    {
        int64_t dx = 0;
        if (mTextAlignment == 0)
            dx = (int64_t(GetWidth()) - mFont->GetStringWidth(mText)) / 2;
        else if (mTextAlignment == 1)
            dx = int64_t(GetWidth()) - mFont->GetStringWidth(mText);
        // The baseline offset centres the ascent in the height. Example: ascent 12 and height 30
        // give (12 + 30) / 2 - 1 = 20.
        const int64_t dy = (int64_t(mFont->GetAscent()) + GetHeight()) / 2 - 1;
        mFont->DrawString(TextSum(int64_t(GetX()) + mDrawOffsetX + dx), TextSum(int64_t(GetY()) + mDrawOffsetY + dy),
                          mText, colour, zero, true);
        return;
    }
    // The wrapped block is centred vertically. Example: height 30 and a measured height of 20 give
    // a top offset of 4.
    const int64_t dy = (int64_t(GetHeight()) - MeasureWrappedHeight(GetWidth(), mText)) / 2 - 1;
    // One pointer captured: the line callback fits in the std::function
    // itself, so drawing a wrapped text allocates nothing.
    struct LinePen
    {
        ImageFont* font;
        std::u16string_view text;
        uint32_t colour;
        const int32_t* zero;
    } pen{mFont, mText, colour, zero};
    LayoutWrappedText(*mFont, mText, TextSum(int64_t(GetX()) + mDrawOffsetX),
                      TextSum(int64_t(GetY()) + mDrawOffsetY + dy), GetWidth(), mTextAlignment,
                      [p = &pen](const TWrappedLine& line) {
                          // Each line is drawn from a view into mText, so no substring is copied.
                          p->font->DrawString(line.x, line.baseline, p->text.substr(line.begin, line.end - line.begin),
                                              p->colour, p->zero, true);
                      });
}

void TSimpleTextImage::OnMouseEnter()
{
    TMyWindow::OnMouseEnter();
    // With no cursor manager in existence, the cursor is left as it is.
    if (mHandCursor)
        if (TGameCursors* cursors = TGameCursors::Existing())
            cursors->SelectCursor("handspot");
}

void TSimpleTextImage::OnMouseLeave()
{
    // The default cursor is restored before the base handler runs, the reverse of the order in
    // OnMouseEnter.
    if (mHandCursor)
        if (TGameCursors* cursors = TGameCursors::Existing())
            cursors->SetDefaultCursor();
    TMyWindow::OnMouseLeave();
}

TSimpleTextSelected* TSimpleTextSelected::CreateFromInfo(const TUITextSelected* info, TMyWindowContainer* parent)
{
    auto* row = new TSimpleTextSelected();
    if (parent)
        parent->AddChild(row);
    row->ApplyInfo(info);
    return row;
}

void TSimpleTextSelected::ApplyInfo(const TUITextSelected* info)
{
    if (!info)
        return;
    // The base reads the shared fields first; the row's own over colour then replaces the hover
    // colour the base set.
    TSimpleTextImage::ApplyInfo(info);
    mHoverColor = info->mRowOverColor;
    mBackColor = info->mRowBackColor;
    mRowSelectedColor = info->mRowSelectedColor;
    mRowNormalColor = info->mRowTextColor;
    mFrameColor = info->mRowFrameColor;
}

void TSimpleTextSelected::DrawSelf()
{
    const int32_t x = TextSum(int64_t(GetX()) + mDrawOffsetX);
    const int32_t y = TextSum(int64_t(GetY()) + mDrawOffsetY);
    // The fill needs a selected row, a non-zero alpha, a non-negative origin and a renderer. The
    // frame is drawn whenever its alpha is non-zero, selected or not, and the text goes last, on
    // top.
    if (mRowSelected && mBackColor.a != 0.0f && x >= 0 && y >= 0 && gRenderer)
        gRenderer->FillRect(x, y, GetWidth(), GetHeight(), mBackColor.r, mBackColor.g, mBackColor.b, mBackColor.a);
    if (mFrameColor.a != 0.0f)
        DrawRectFrame(x, y, GetWidth(), GetHeight(), mFrameColor.r, mFrameColor.g, mFrameColor.b, mFrameColor.a);
    TSimpleTextImage::DrawSelf();
}

void TSimpleTextSelected::OnMouseEnter()
{
    // Neither row handler calls the base, so a row never changes the cursor. Hover swaps
    // mNormalColor itself, leave puts back mRowNormalColor, and a selected row keeps its colour.
    if (!mRowSelected)
        mNormalColor = mHoverColor;
}

void TSimpleTextSelected::OnMouseLeave()
{
    if (!mRowSelected)
        mNormalColor = mRowNormalColor;
}

TSimpleTextImage* FindTextChild(const TMyWindowContainer& window, const std::string& name)
{
    TMyWindow* child = window.FindChildByName(name);
    return child && child->GetType() == kWidgetTextImage ? static_cast<TSimpleTextImage*>(child) : nullptr;
}
