#pragma once
// Named styles of the ui description files: sets of attribute values that
// object descriptors take over when they name the style.
#include "app/Xml.h"

#include <climits>
#include <cstdint>
#include <string>

// Width, height and alignments a style leaves to the descriptor.
inline constexpr int32_t kStyleUnset = INT32_MAX;

// A colour of four components 0..1; all 0 means "not given".
struct TUIColor
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool IsZero() const { return r == 0.0f && g == 0.0f && b == 0.0f && a == 0.0f; }
    bool operator==(const TUIColor&) const = default;
};

// Reads a colour attribute; an absent one gives the field's current value.
void ReadUIColor(TUIColor& colour, const TXmlElement* element, const char* name);
// Reads "x.y.w.h"; numbers read before a failure stay, and the answer tells
// whether all four were read.
bool ReadUIRect(int32_t rect[4], const TXmlElement* element, const char* name);

// Style kinds, so descriptors take kind values only from a matching style.
enum class TUIStyleKind
{
    Plain,
    Text,
    Button,
    Slider,
    SelectedText,
};

class TUIStyle
{
public:
    TUIStyle() = default;
    TUIStyle(const TUIStyle&) = delete;
    TUIStyle& operator=(const TUIStyle&) = delete;
    virtual ~TUIStyle() = default;
    virtual void Load(const TXmlElement* element);
    virtual TUIStyleKind Kind() const { return TUIStyleKind::Plain; }

    int32_t mWidth = kStyleUnset;
    int32_t mHeight = kStyleUnset;
    int32_t mVAlign = kStyleUnset;
    int32_t mHAlign = kStyleUnset;
    TUIColor mColor;
    std::string mFont;
    int32_t mFlags = 0;
    bool mHandCursor = false;
    std::string mEnterSound;
    std::string mLeaveSound;
    std::string mDownSound;
};

class TUITextStyle : public TUIStyle
{
public:
    void Load(const TXmlElement* element) override;
    TUIStyleKind Kind() const override { return TUIStyleKind::Text; }

    bool mWrapped = false;
    TUIColor mOverColor;
    TUIColor mSelectedColor;
};

class TUIButtonStyle : public TUIStyle
{
public:
    void Load(const TXmlElement* element) override;
    TUIStyleKind Kind() const override { return TUIStyleKind::Button; }

    std::string mImage;
    int32_t mNormalRect[4] = {0, 0, 0, 0};
    int32_t mOverRect[4] = {0, 0, 0, 0};
    int32_t mDownRect[4] = {0, 0, 0, 0};
    int32_t mDisabledRect[4] = {0, 0, 0, 0};
    int32_t mDownTextOffset = 2;
    int32_t mCaptionOffsetX = 0;
    int32_t mCaptionOffsetY = 0;
    float mMinAlpha = 0.0f;
    // Never below 1: the button divides its image height by it.
    int32_t mStates = 3;
    int32_t mTextRect[4] = {0, 0, 0, 0};
    int32_t mVw = 0;
    int32_t mVh = 0;
    bool mCheckBox = false;
    bool mWrapped = false;
    float mScale = 1.0f;
};

// The values a slider style and a slider descriptor share, read in one order.
struct TUISliderFields
{
    void ReadSlider(const TXmlElement* element);

    std::string mImage;
    std::string mThumb;
    int32_t mYOffset = 0;
    int32_t mXOffset = 0;
    int32_t mThumbYOffset = 0;
    int32_t mThumbW = 0;
    int32_t mThumbH = 0;
    float mValue = 0.0f;
};

class TUISliderStyle : public TUIStyle, public TUISliderFields
{
public:
    void Load(const TXmlElement* element) override;
    TUIStyleKind Kind() const override { return TUIStyleKind::Slider; }
};

class TUISelectedTextStyle : public TUIStyle
{
public:
    void Load(const TXmlElement* element) override;
    TUIStyleKind Kind() const override { return TUIStyleKind::SelectedText; }

    TUIColor mOverColor;
    TUIColor mBackColor;
    TUIColor mSelectedColor;
    TUIColor mTextColor;
    TUIColor mFrameColor;
};

// The state rectangles and state count shared by button styles and button
// descriptors: with a full "normalrect" the other three rectangles are read
// and the count is 4 (3 for a negative disabled width), else "states".
void ReadButtonStates(const TXmlElement* element, int32_t normal[4], int32_t over[4], int32_t down[4],
                      int32_t disabled[4], int32_t& states);
