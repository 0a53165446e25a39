/*
 * Loads button and image descriptors from their XML elements and lets a button take values from a
 * named button style. TUIMyButton::Load reads the base box, then the picture, state rectangles and
 * count, and the text and layout attributes. The lock, recharging and video recharging buttons run
 * that load first and add their own attributes. The holder calls ApplyStyle after Load, so its
 * per-field rules decide whether the style or the element wins.
 */
#include "ui/UIButtonInfo.h"

#include "app/Log.h"

#include <algorithm>

void TUIMyButton::Load(const TXmlElement* element)
{
    TUIBaseBox::Load(element);
    mImage = XmlGetString(element, "image", "");
    mDisabled = XmlGetBool(element, "disabled", false);
    mVisibleAtStart = XmlGetBool(element, "visible", true);
    // Gives either four rectangles with a count of 3 or 4, or a "states" count clamped to at least
    // 1.
    ReadButtonStates(element, mNormalRect, mOverRect, mDownRect, mDisabledRect, mStates);
    mText = XmlGetString(element, "text", "");
    mFont = XmlGetString(element, "font", "");
    // The default of 2 matches the button style's default, so the style rule below changes nothing
    // when neither side gives the attribute.
    mDownTextOffset = XmlGetInt(element, "downtextoff", 2);
    mCheckBox = XmlGetBool(element, "checkbox", false);
    ReadUIRect(mTextRect, element, "textrect");
    mTextAsHint = XmlGetBool(element, "textashint", false);
    mHintX = XmlGetInt(element, "hintx", 0);
    mHintY = XmlGetInt(element, "hinty", 0);
    mCaptionOffsetX = XmlGetInt(element, "captionoffx", 0);
    mCaptionOffsetY = XmlGetInt(element, "captionoffy", 0);
    ReadUIRect(mTextRect, element, "textrect");
    mMinAlpha = XmlGetFloat(element, "minalpha", 0.0f);
    mVh = XmlGetInt(element, "vh", 0);
    mVw = XmlGetInt(element, "vw", 0);
    mFlags = XmlGetInt(element, "flags", 0);
    mWrapped = XmlGetBool(element, "wrapped", false);
    mScale = XmlGetFloat(element, "scale", 1.0f);
    mType = kUIButton;
}

void TUIMyButton::ApplyStyle(const TUIStyle& style)
{
    // Any other kind is rejected whole, base part included. Text descriptors differ: they take the
    // base part from any style.
    if (style.Kind() != TUIStyleKind::Button)
    {
        LOG("TUIMyButton  wrong style conversion");
        return;
    }
    // The base part goes first, so the button rules below act on top of it.
    TUIBaseBox::ApplyStyle(style);
    const auto& s = static_cast<const TUIButtonStyle&>(style);
    if (!s.mFont.empty())
        mFont = s.mFont;
    // Unconditional: the style's value replaces the element's, and that value is 2 when the style
    // omitted it.
    mDownTextOffset = s.mDownTextOffset;
    if (!s.mImage.empty())
        mImage = s.mImage;
    // A nonzero normal width marks the style as having rectangles. All four sets are then copied
    // together, so a descriptor never mixes the style's rectangles with its own.
    if (s.mNormalRect[2] != 0)
    {
        std::copy_n(s.mNormalRect, 4, mNormalRect);
        std::copy_n(s.mOverRect, 4, mOverRect);
        std::copy_n(s.mDownRect, 4, mDownRect);
        std::copy_n(s.mDisabledRect, 4, mDisabledRect);
    }
    // The count is always taken, even when the rectangles were not. For example, a style with
    // neither rectangles nor "states" gives 3.
    mStates = s.mStates;
    if (s.mCaptionOffsetX != 0)
        mCaptionOffsetX = s.mCaptionOffsetX;
    if (s.mCaptionOffsetY != 0)
        mCaptionOffsetY = s.mCaptionOffsetY;
    mMinAlpha = s.mMinAlpha;
    // Fill-only: an element's own nonzero vh or vw beats the style.
    if (mVh == 0)
        mVh = s.mVh;
    if (mVw == 0)
        mVw = s.mVw;
    // From here on the style always wins, so an element's checkbox, flags, wrapped and scale are
    // replaced whenever it names a button style.
    mCheckBox = s.mCheckBox;
    mFlags = s.mFlags;
    mWrapped = s.mWrapped;
    mScale = s.mScale;
}

void TUILockInterfButton::Load(const TXmlElement* element)
{
    // The whole button load runs first; only the type code differs.
    TUIMyButton::Load(element);
    mType = kUILockButton;
}

void TUIRegenerateButton2Info::Load(const TXmlElement* element)
{
    TUIMyButton::Load(element);
    mOffsetX = XmlGetInt(element, "offx", 0);
    mOffsetY = XmlGetInt(element, "offy", 0);
    // One attribute for both times.
    mTime1 = XmlGetFloat(element, "time1", 5.0f);
    mTime2 = XmlGetFloat(element, "time1", 30.0f);
    mType = kUIRegenerateButton;
}

void TRegenerateVideoButton2Info::Load(const TXmlElement* element)
{
    TUIMyButton::Load(element);
    mFill = XmlGetString(element, "fill", "");
    mTop = XmlGetString(element, "top", "");
    mBack = XmlGetString(element, "back", "");
    mOver2 = XmlGetString(element, "over2", "");
    mOver = XmlGetString(element, "over", "");
    mBlocked = XmlGetString(element, "blocked", "");
    // ReadShare takes true for the x attributes and false for the y ones. backx and backy are read
    // as plain integers instead.
    mOver2X = ReadShare(element, "over2x", true, 0);
    mOver2Y = ReadShare(element, "over2y", false, 0);
    mOverX = ReadShare(element, "overx", true, 0);
    mOverY = ReadShare(element, "overy", false, 0);
    mTopX = ReadShare(element, "topx", true, 0);
    mTopY = ReadShare(element, "topy", false, 0);
    mBackX = XmlGetInt(element, "backx", 0);
    mBackY = XmlGetInt(element, "backy", 0);
    mBlockedX = ReadShare(element, "blockedx", true, 0);
    mBlockedY = ReadShare(element, "blockedy", false, 0);
    mFillAlpha = XmlGetFloat(element, "fillalpha", 1.0f);
}

void TUIMyImage::Load(const TXmlElement* element)
{
    TUIBaseBox::Load(element);
    mImage = XmlGetString(element, "image", "");
    mImage2 = XmlGetString(element, "image2", "");
    mHandCursor = XmlGetBool(element, "dofinger", false);
    mCursorOver = XmlGetString(element, "cursorover", "handspot");
    mDrawMode = XmlGetInt(element, "drawmode", 0);
    mImageAlpha = XmlGetFloat(element, "a", 1.0f);
    mType = kUIImage;
    mNeedCache = XmlGetBool(element, "needcache", false);
    mImageChecked = XmlGetString(element, "imagechecked", "");
    mCheckedX = XmlGetInt(element, "checkedx", 0);
    mCheckedY = XmlGetInt(element, "checkedy", 0);
    mDraw2X = ReadShare(element, "draw2x", true, 0);
    mDraw2Y = ReadShare(element, "draw2y", false, 0);
    mDraw1X = ReadShare(element, "draw1x", true, 0);
    mDraw1Y = ReadShare(element, "draw1y", false, 0);
    mChecked = XmlGetBool(element, "checked", false);
    mDraw2 = XmlGetBool(element, "draw2", false);
    // Cleared first, so an absent or partial "vr" leaves zeros rather than values from an earlier
    // load of the same descriptor.
    std::fill_n(mVisibleRect, 4, 0);
    ReadUIRect(mVisibleRect, element, "vr");
}
