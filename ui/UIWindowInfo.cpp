/*
 * Loads window and tutorial descriptors. ReadPlaced reads a position that is either a whole pixel
 * value or a fraction times a factor, and an absent position gives the current display mode's
 * width or height. The fly window uses it for its stay position, and tutorial arrows use it for
 * theirs. A tutorial loads one arrow for each "arrow" child element, in document order.
 */
#include "ui/UIWindowInfo.h"

#include "app/DisplayMode.h"

#include <cmath>

namespace {
// A whole value as it stands; an absent one gives the screen size; a value
// with a fractional part is that fraction times the given factor.
int32_t ReadPlaced(const TXmlElement* element, const char* name, bool horizontal, float fractionFactor)
{
    const int32_t size = horizontal ? GetCurrentModeWidth() : GetCurrentModeHeight();
    // Read as a float only to test for a fractional part; a whole value is then read again as an
    // integer.
    const float value = XmlGetFloat(element, name, static_cast<float>(size));
    float whole = 0.0f;
    const float fraction = std::modf(value, &whole);
    // Example: x="300" returns 300, an absent x returns the mode width, and x="0.5" with factor
    // 200 returns lround(100) = 100.
    if (fraction == 0.0f)
        return XmlGetInt(element, name, size);
    // Only the fractional part counts, so "2.5" gives the same result as "0.5".
    return static_cast<int32_t>(std::lround(fraction * fractionFactor));
}
} // namespace

void TUIClassicWindow::Load(const TXmlElement* element)
{
    TUIBaseBox::Load(element);
    mFade = XmlGetBool(element, "fade", false);
    mImage = XmlGetString(element, "image", "");
    mAlphaTime = XmlGetFloat(element, "alphatime", 0.0f);
    mType = kUIClassicWindow;
}

void TUIFlyWindow::Load(const TXmlElement* element)
{
    // Runs the classic window load first, so fade, image and alpha time come along with it.
    TUIClassicWindow::Load(element);
    mStartX = ReadShare(element, "x1", true, 0);
    mStartY = ReadShare(element, "y1", false, 0);
    mLeaveX = ReadShare(element, "x2", true, 0);
    mLeaveY = ReadShare(element, "y2", false, 0);
    // With factor -1 a fractional value becomes its negated, rounded fraction: "0.25" gives 0 and
    // "0.75" gives -1.
    mStayX = ReadPlaced(element, "x", true, -1.0f);
    mStayY = ReadPlaced(element, "y", false, -1.0f);
    mFlyTime = XmlGetFloat(element, "time", 0.0f);
    mStayTime = XmlGetFloat(element, "stay", 0.0f);
    // The current value is the default, so absent sounds keep whatever the fields already hold.
    mFlyInSound = XmlGetString(element, "flyinsound", mFlyInSound);
    mFlyOutSound = XmlGetString(element, "flyoutsound", mFlyOutSound);
    mType = kUIFlyWindow;
}

const TUIFlyWindow* AsFlyWindowInfo(const TUIBaseBox* info)
{
    // Null or any other type code gives null, so callers test the result instead of the type. This
    // relies on Load having set mType.
    return info && info->mType == kUIFlyWindow ? static_cast<const TUIFlyWindow*>(info) : nullptr;
}

void TUITutorialWindow::Load(const TXmlElement* element)
{
    mX1 = XmlGetInt(element, "x1", 0);
    mY1 = XmlGetInt(element, "y1", 0);
    mW1 = XmlGetInt(element, "w2", 0);
    mH1 = XmlGetInt(element, "h2", 0);
    mX2 = XmlGetInt(element, "x2", 0);
    mY2 = XmlGetInt(element, "y2", 0);
    mW2 = XmlGetInt(element, "w2", 0);
    mH2 = XmlGetInt(element, "h2", 0);
    mFont = XmlGetString(element, "font", "");
    mFontSize1 = XmlGetInt(element, "fs1", 0);
    mFontSize2 = XmlGetInt(element, "fs2", 0);
    mType = kUITutorialWindow;
}

void TUITutorialArrow::Load(const TXmlElement* element)
{
    // The arrow's current x is the fraction factor. If mX holds 400, x="0.25" gives 100.
    mX = ReadPlaced(element, "x", true, static_cast<float>(mX));
    mY = ReadPlaced(element, "y", false, static_cast<float>(mY));
    mCx = XmlGetInt(element, "cx", 0);
    mCy = XmlGetInt(element, "cy", 0);
    // From here most fields keep their current values when absent; only cx and cy fall back to 0.
    mA = XmlGetInt(element, "a", mA);
    mScale = XmlGetFloat(element, "scale", mScale);
    mScaleMin = XmlGetFloat(element, "scalemin", mScaleMin);
    mScaleMax = XmlGetFloat(element, "scalemax", mScaleMax);
    mScaleTime = XmlGetFloat(element, "scaletime", mScaleTime);
    mAlphaMin = XmlGetFloat(element, "alphamin", mAlphaMin);
    mAlphaMax = XmlGetFloat(element, "alphamax", mAlphaMax);
    mAlphaTime = XmlGetFloat(element, "alphatime", mAlphaTime);
    mImage = XmlGetString(element, "image", mImage);
}

void TUITutorial::Load(const TXmlElement* element)
{
    TUIBaseBox::Load(element);
    mStateStr = XmlGetString(element, "statestr", "");
    mText1 = XmlGetString(element, "text1", "");
    mText2 = XmlGetString(element, "text2", "");
    mClickToContinue = XmlGetBool(element, "clicktocontinue", true);
    mShowSkipButton = XmlGetBool(element, "showskipbtn", true);
    mFinalize = XmlGetBool(element, "finalize", false);
    mHideFast = XmlGetBool(element, "hide_fast", false);
    mScale = XmlGetBool(element, "scale", false);
    // Resized to the child count, then loaded in document order. An element with no arrow children
    // gives an empty list.
    std::vector<TXmlElement*> arrows;
    XmlGetChildren(element, "arrow", arrows);
    mArrows.resize(arrows.size());
    for (size_t i = 0; i < arrows.size(); ++i)
        mArrows[i].Load(arrows[i]);
    mType = kUITutorial;
}
