/*
 * Reads styles, and holds the attribute helpers that styles and descriptors share. ReadUIColor and
 * ReadUIRect start from the value already in the field, so a caller sets a default by assigning
 * the field first. ReadButtonStates uses ReadUIRect's completeness answer to choose between
 * explicit state rectangles and a state count. Each style Load reads the base attributes and then
 * its kind's own.
 */
#include "ui/UIStyle.h"

#include "app/Log.h"

void ReadUIColor(TUIColor& colour, const TXmlElement* element, const char* name)
{
    // Converts between the ui and XML colour structs component by component, in both directions.
    const TXmlColor def{colour.r, colour.g, colour.b, colour.a};
    TXmlColor read;
    XmlGetColor(read, element, name, def);
    colour = {read.r, read.g, read.b, read.a};
}

bool ReadUIRect(int32_t rect[4], const TXmlElement* element, const char* name)
{
    // Copied in and out through an int array for XmlGetIntQuad. For example, "10.20.30" leaves
    // rect[3] as it was and returns false.
    int values[4] = {rect[0], rect[1], rect[2], rect[3]};
    const bool complete = XmlGetIntQuad(values, ".", element, name);
    for (int i = 0; i < 4; ++i)
        rect[i] = values[i];
    return complete;
}

void ReadButtonStates(const TXmlElement* element, int32_t normal[4], int32_t over[4], int32_t down[4],
                      int32_t disabled[4], int32_t& states)
{
    // Only a complete normal rectangle selects rectangle mode; the other three may be partial.
    if (ReadUIRect(normal, element, "normalrect"))
    {
        ReadUIRect(over, element, "overrect");
        ReadUIRect(down, element, "downrect");
        ReadUIRect(disabled, element, "disabledrect");
        // Example: disabledrect "0.0.-1.0" gives 3. An absent disabledrect keeps the array's
        // current width, which is 0 in fresh zero-initialised arrays, so the count is 4.
        states = disabled[2] >= 0 ? 4 : 3;
        return;
    }
    // Reached for an absent or incomplete normalrect. Whatever numbers that read did get stay in
    // normal.
    states = XmlGetInt(element, "states", 3);
    if (states < 1)
    {
        // The button divides its image height by the count.
        LOG("button states %d: one state is used", states);
        states = 1;
    }
}

void TUIStyle::Load(const TXmlElement* element)
{
    // Absent w and h read as 0, replacing the kStyleUnset initial values. Absent alignments stay
    // kStyleUnset.
    mWidth = XmlGetInt(element, "w", 0);
    mHeight = XmlGetInt(element, "h", 0);
    ReadUIColor(mColor, element, "color");
    mHandCursor = XmlGetBool(element, "dofinger", false);
    mFont = XmlGetString(element, "font", "");
    mFlags = XmlGetInt(element, "flags", 0);
    mEnterSound = XmlGetString(element, "soundmouseenter", "");
    mLeaveSound = XmlGetString(element, "soundmouseleave", "");
    mDownSound = XmlGetString(element, "soundmousedown", "");
    mVAlign = XmlGetInt(element, "valign", kStyleUnset);
    mHAlign = XmlGetInt(element, "halign", kStyleUnset);
}

void TUITextStyle::Load(const TXmlElement* element)
{
    TUIStyle::Load(element);
    mWrapped = XmlGetBool(element, "wrapped", false);
    // Assigned before reading, so an absent over or selected colour equals the style's own colour.
    mOverColor = mColor;
    ReadUIColor(mOverColor, element, "overcolor");
    mSelectedColor = mColor;
    ReadUIColor(mSelectedColor, element, "selectedcolor");
}

void TUIButtonStyle::Load(const TXmlElement* element)
{
    TUIStyle::Load(element);
    mImage = XmlGetString(element, "image", "");
    ReadButtonStates(element, mNormalRect, mOverRect, mDownRect, mDisabledRect, mStates);
    mCaptionOffsetX = XmlGetInt(element, "captionoffx", 0);
    mCaptionOffsetY = XmlGetInt(element, "captionoffy", 0);
    ReadUIRect(mTextRect, element, "textrect");
    mMinAlpha = XmlGetFloat(element, "minalpha", 0.0f);
    mVh = XmlGetInt(element, "vh", 0);
    mVw = XmlGetInt(element, "vw", 0);
    mDownTextOffset = XmlGetInt(element, "downtextoff", 2);
    mCheckBox = XmlGetBool(element, "checkbox", false);
    mWrapped = XmlGetBool(element, "wrapped", false);
    mScale = XmlGetFloat(element, "scale", 1.0f);
}

void TUISliderFields::ReadSlider(const TXmlElement* element)
{
    mImage = XmlGetString(element, "image", "");
    mThumb = XmlGetString(element, "tumb", "");
    mYOffset = XmlGetInt(element, "yoffset", 0);
    mXOffset = XmlGetInt(element, "xoffset", 0);
    mValue = XmlGetFloat(element, "value", 0.0f);
    mThumbYOffset = XmlGetInt(element, "ytumboffset", 0);
    mThumbW = XmlGetInt(element, "tumbw", 0);
    mThumbH = XmlGetInt(element, "tumbh", 0);
}

void TUISliderStyle::Load(const TXmlElement* element)
{
    TUIStyle::Load(element);
    ReadSlider(element);
}

void TUISelectedTextStyle::Load(const TXmlElement* element)
{
    TUIStyle::Load(element);
    ReadUIColor(mOverColor, element, "overcolor");
    ReadUIColor(mBackColor, element, "backcolor");
    ReadUIColor(mSelectedColor, element, "selectedcolor");
    ReadUIColor(mFrameColor, element, "framecolor");
    // The text colour is the base colour. Unlike TUITextStyle, absent over, back, selected and
    // frame colours stay all zero, and their zero alpha makes TUITextSelected::ApplyStyle skip
    // them.
    mTextColor = mColor;
}
