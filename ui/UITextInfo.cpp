/*
 * Loads text descriptors and applies styles to them. TUIText takes from a style of any kind: the
 * base part, a nonempty font, flags only when its own are 0, and a hand cursor only to turn it on.
 * The text-image and selected-row descriptors add kind-checked steps on top and take colours only
 * when the style gives them.
 */
#include "ui/UITextInfo.h"

void TUIText::Load(const TXmlElement* element)
{
    TUIBaseBox::Load(element);
    mFont = XmlGetString(element, "font", "");
    mFlags = XmlGetInt(element, "flags", 0);
    mText = XmlGetString(element, "text", "");
    mHandCursor = XmlGetBool(element, "dofinger", false);
    mType = kUIText;
}

void TUIText::ApplyStyle(const TUIStyle& style)
{
    TUIBaseBox::ApplyStyle(style);
    if (!style.mFont.empty())
        mFont = style.mFont;
    // Fill-only: element flags 0 with style flags 4 give 4, while element flags 2 stay 2.
    if (mFlags == 0)
        mFlags = style.mFlags;
    // A style can turn the hand cursor on but can never clear one the element set.
    if (style.mHandCursor)
        mHandCursor = true;
}

void TUIImageText::Load(const TXmlElement* element)
{
    TUIText::Load(element);
    mWrapped = XmlGetBool(element, "wrapped", false);
    // Assigned before reading, so an absent overcolor or selectedcolor equals mColor.
    mOverColor = mColor;
    ReadUIColor(mOverColor, element, "overcolor");
    mSelectedColor = mColor;
    ReadUIColor(mSelectedColor, element, "selectedcolor");
    mType = kUIImageText;
}

void TUIImageText::ApplyStyle(const TUIStyle& style)
{
    TUIText::ApplyStyle(style);
    // The text rules above hold for every kind; only a text style adds the rest.
    if (style.Kind() != TUIStyleKind::Text)
        return;
    const auto& s = static_cast<const TUITextStyle&>(style);
    // Wrapping always comes from the style. A colour is replaced only when at least one of its
    // components is nonzero.
    mWrapped = s.mWrapped;
    if (!s.mOverColor.IsZero())
        mOverColor = s.mOverColor;
    if (!s.mSelectedColor.IsZero())
        mSelectedColor = s.mSelectedColor;
}

void TUIEdit::Load(const TXmlElement* element)
{
    TUIText::Load(element);
    ReadUIColor(mBackColor, element, "backcolor");
    ReadUIColor(mOutlineColor, element, "outlinecolor");
    mTextColor = mColor;
    ReadUIColor(mHiliteColor, element, "hilitecolor");
    ReadUIColor(mHiliteTextColor, element, "hilitetextcolor");
    mDrawOutline = XmlGetBool(element, "drawoutline", true);
    mType = kUIEdit;
}

void TUITextSelected::Load(const TXmlElement* element)
{
    TUIImageText::Load(element);
    // Row colours start at zero, so absent ones stay all zero. overcolor and selectedcolor are
    // read again here, separately from the text-image fields.
    ReadUIColor(mRowOverColor, element, "overcolor");
    ReadUIColor(mRowBackColor, element, "backcolor");
    ReadUIColor(mRowSelectedColor, element, "selectedcolor");
    ReadUIColor(mRowFrameColor, element, "framecolor");
    mRowTextColor = mColor;
    mType = kUITextSelected;
}

void TUITextSelected::ApplyStyle(const TUIStyle& style)
{
    // The text rules; the row colours come only from a selected-text style.
    TUIText::ApplyStyle(style);
    if (style.Kind() != TUIStyleKind::SelectedText)
        return;
    const auto& s = static_cast<const TUISelectedTextStyle&>(style);
    // Tested on alpha alone: a style colour with zero alpha counts as not given, even with nonzero
    // red, green or blue.
    if (s.mOverColor.a != 0.0f)
        mRowOverColor = s.mOverColor;
    if (s.mBackColor.a != 0.0f)
        mRowBackColor = s.mBackColor;
    if (s.mFrameColor.a != 0.0f)
        mRowFrameColor = s.mFrameColor;
    if (s.mSelectedColor.a != 0.0f)
        mRowSelectedColor = s.mSelectedColor;
    if (s.mTextColor.a != 0.0f)
        mRowTextColor = s.mTextColor;
}
