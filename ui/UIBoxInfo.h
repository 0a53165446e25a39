#pragma once
// Descriptors of sliders, and of the list, tool-holder, hint, back and task
// boxes that screens read by name.
#include "ui/UIBaseBox.h"

class TUIBaseSlider : public TUIBaseBox, public TUISliderFields
{
public:
    void Load(const TXmlElement* element) override;
    // Only from a slider style, and without the base part.
    void ApplyStyle(const TUIStyle& style) override;
};

class TUIListBox : public TUIBaseBox
{
public:
    void Load(const TXmlElement* element) override;

    int32_t mRows = 0;
    int32_t mCols = 0;
    int32_t mTx = 0;
    int32_t mTy = 0;
    float mTime = 1.0f;
    std::string mFont;
};

class TUIToolHolder : public TUIBaseBox
{
public:
    void Load(const TXmlElement* element) override;

    int32_t mSlotCount = 0;
    int32_t mOffsetY = 0;
    int32_t mCellW = 0;
    int32_t mCellH = 0;
    int32_t mMaxY = 0;
    int32_t mActiveBox[4] = {0, 0, 0, 0};
    float mUpTime = 0.25f;
    float mHideTime = 1.5f;
    std::string mFont;
};

class TUIHintBox : public TUIBaseBox
{
public:
    void Load(const TXmlElement* element) override;

    int32_t mTx = 0;
    int32_t mTy = 0;
    std::string mFont;
};

class TUIBackBox : public TUIBaseBox
{
public:
    void Load(const TXmlElement* element) override;

    std::string mImage;
};

class TUITaskBox : public TUIBaseBox
{
public:
    void Load(const TXmlElement* element) override;

    std::string mFont;
};
