#pragma once
// The object descriptor of a ui description file: the values of one "object"
// element, read once with their defaults and completed from a named style.
// Kinds of descriptor are told apart by their type code.
#include "app/Xml.h"
#include "ui/UIStyle.h"

#include <cstdint>
#include <string>
#include <vector>

// Type codes set by each kind's Load (1, 2 and 3 are not used).
enum : int32_t
{
    kUIButton = 0,
    kUIListBox = 4,
    kUIToolHolder = 5,
    kUIRegenerateButton = 6,
    kUITextSelected = 7,
    kUIText = 8,
    kUIImageText = 9,
    kUITutorialWindow = 10,
    kUITutorial = 11,
    kUIClassicWindow = 12,
    kUIFlyWindow = 13,
    kUISlider = 14,
    kUIEdit = 15,
    kUIImage = 16,
    kUIBox = 17,
    kUILockButton = 18,
};

class TUIBaseBox
{
public:
    TUIBaseBox() = default;
    TUIBaseBox(const TUIBaseBox&) = delete;
    TUIBaseBox& operator=(const TUIBaseBox&) = delete;
    virtual ~TUIBaseBox() = default;
    virtual void Load(const TXmlElement* element);
    // Width and height fill, alignments, colour and sounds replace.
    virtual void ApplyStyle(const TUIStyle& style);

    int32_t mType = kUIBox;
    std::string mName;
    std::string mParam;
    float mFloatParam = 0.0f;
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mW = 0;
    int32_t mH = 0;
    int32_t mId = 0;
    TUIColor mColor;
    int32_t mVAlign = -1;
    int32_t mHAlign = -1;
    std::string mStyleName;
    // A descriptor that never reads its element keeps empty sounds.
    std::string mEnterSound;
    std::string mLeaveSound;
    std::string mDownSound;
    bool mCreate = true;
    bool mMouseReaction = true;
    std::vector<TIntPoint> mPoints;
};

// A position or size with a fractional part is that share of the screen
// (the integer part dropped); a whole value is taken as it stands.
int32_t ReadShare(const TXmlElement* element, const char* name, bool horizontal, int32_t def);
