/*
 * Fills a box descriptor from an XML element. A rect attribute gives all four geometry values at
 * once; otherwise x, y, w and h are read one by one, with fractions scaled by the current display
 * mode. The other attributes take their defaults when absent. ApplyStyle then lays a named style
 * over what was read.
 */
#include "ui/UIBaseBox.h"

#include "app/DisplayMode.h"

int32_t ReadShare(const TXmlElement* element, const char* name, bool horizontal, int32_t def)
{
    // Horizontal values scale with the mode width and vertical ones with its height. Example:
    // x="0.25" in a 1024-wide mode gives 256.
    const int scale = horizontal ? GetCurrentModeWidth() : GetCurrentModeHeight();
    return XmlGetIntOrFraction(element, name, scale, def);
}

void TUIBaseBox::Load(const TXmlElement* element)
{
    int32_t rect[4] = {0, 0, 0, 0};
    if (ReadUIRect(rect, element, "rect"))
    {
        mX = rect[0];
        mY = rect[1];
        mW = rect[2];
        mH = rect[3];
    }
    else
    {
        mX = ReadShare(element, "x", true, 0);
        mY = ReadShare(element, "y", false, 0);
        mW = ReadShare(element, "w", true, 0);
        mH = ReadShare(element, "h", false, 0);
    }
    ReadUIColor(mColor, element, "color");
    mStyleName = XmlGetString(element, "style", "");
    mId = XmlGetInt(element, "id", 0);
    mParam = XmlGetString(element, "param", "");
    mFloatParam = XmlGetFloat(element, "float_param", 0.0f);
    mEnterSound = XmlGetString(element, "soundmouseenter", "btnmouseenter");
    mLeaveSound = XmlGetString(element, "soundmouseleave", "");
    mDownSound = XmlGetString(element, "soundmousedown", "btnmousedown");
    mCreate = XmlGetBool(element, "create", true);
    mMouseReaction = XmlGetBool(element, "allowmousereaction", true);
    mVAlign = XmlGetInt(element, "valign", -1);
    mHAlign = XmlGetInt(element, "halign", -1);
    mPoints.clear();
    XmlGetIntPoints(element, "points", mPoints);
    mType = kUIBox;
}

void TUIBaseBox::ApplyStyle(const TUIStyle& style)
{
    // Style width and height only fill a size that is still 0, so a size read from the element
    // wins. The alignments replace what was read whenever the style sets them.
    if (style.mWidth != kStyleUnset && mW == 0)
        mW = style.mWidth;
    if (style.mHeight != kStyleUnset && mH == 0)
        mH = style.mHeight;
    if (style.mVAlign != kStyleUnset)
        mVAlign = style.mVAlign;
    if (style.mHAlign != kStyleUnset)
        mHAlign = style.mHAlign;
    // A style colour for which IsZero holds leaves the colour read from the element.
    if (!style.mColor.IsZero())
        mColor = style.mColor;
    // Empty style sounds keep the sounds read from the element, with their defaults.
    if (!style.mEnterSound.empty())
        mEnterSound = style.mEnterSound;
    if (!style.mLeaveSound.empty())
        mLeaveSound = style.mLeaveSound;
    if (!style.mDownSound.empty())
        mDownSound = style.mDownSound;
}
