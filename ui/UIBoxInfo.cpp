/*
 * Loads the slider, list, tool-holder, hint, back and task descriptors from their XML elements.
 * Each Load runs the base box load first and then reads its own attributes, with defaults equal to
 * the fields' initial values. Only the slider, list and tool-holder loads set a type code here.
 * Only the slider overrides style application, and it takes the shared slider values from a slider
 * style.
 */
#include "ui/UIBoxInfo.h"

void TUIBaseSlider::Load(const TXmlElement* element)
{
    TUIBaseBox::Load(element);
    ReadSlider(element);
    mType = kUISlider;
}

void TUIBaseSlider::ApplyStyle(const TUIStyle& style)
{
    if (style.Kind() != TUIStyleKind::Slider)
        return;
    // The kind check above is what makes this downcast valid. Any other style is ignored whole,
    // the base part included.
    const auto& s = static_cast<const TUISliderStyle&>(style);
    // Pictures replace only when given; the numbers always replace.
    const std::string image = s.mImage.empty() ? mImage : s.mImage;
    const std::string thumb = s.mThumb.empty() ? mThumb : s.mThumb;
    // Assigns only the TUISliderFields subobject, so the TUIBaseBox part stays untouched. Offsets,
    // thumb size and value come from the style even when they are zero.
    static_cast<TUISliderFields&>(*this) = s;
    mImage = image;
    mThumb = thumb;
}

void TUIListBox::Load(const TXmlElement* element)
{
    TUIBaseBox::Load(element);
    mRows = XmlGetInt(element, "rows", 0);
    mCols = XmlGetInt(element, "cols", 0);
    mTx = XmlGetInt(element, "tx", 0);
    mTy = XmlGetInt(element, "ty", 0);
    mTime = XmlGetFloat(element, "time", 1.0f);
    mFont = XmlGetString(element, "font", "");
    mType = kUIListBox;
}

void TUIToolHolder::Load(const TXmlElement* element)
{
    TUIBaseBox::Load(element);
    mSlotCount = XmlGetInt(element, "slotcount", 0);
    mOffsetY = XmlGetInt(element, "offy", 0);
    mCellW = XmlGetInt(element, "cellw", 0);
    mCellH = XmlGetInt(element, "cellh", 0);
    mMaxY = XmlGetInt(element, "maxy", 0);
    // ReadUIRect starts from the current values, so an absent or partial "activebox" keeps zeros
    // wherever no number was read.
    ReadUIRect(mActiveBox, element, "activebox");
    mUpTime = XmlGetFloat(element, "uptime", 0.25f);
    mHideTime = XmlGetFloat(element, "hidetime", 1.5f);
    mFont = XmlGetString(element, "font", "");
    mType = kUIToolHolder;
}

void TUIHintBox::Load(const TXmlElement* element)
{
    TUIBaseBox::Load(element);
    mTx = XmlGetInt(element, "tx", 0);
    mTy = XmlGetInt(element, "ty", 0);
    mFont = XmlGetString(element, "font", "");
}

void TUIBackBox::Load(const TXmlElement* element)
{
    TUIBaseBox::Load(element);
    mImage = XmlGetString(element, "image", "");
}

void TUITaskBox::Load(const TXmlElement* element)
{
    TUIBaseBox::Load(element);
    mFont = XmlGetString(element, "font", "");
}
