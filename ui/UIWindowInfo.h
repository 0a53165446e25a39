#pragma once
// Descriptors of whole windows and of tutorial steps.
#include "ui/UIBaseBox.h"

#include <vector>

class TUIClassicWindow : public TUIBaseBox
{
public:
    void Load(const TXmlElement* element) override;

    std::string mImage;
    bool mFade = false;
    float mAlphaTime = 0.0f;
};

class TUIFlyWindow : public TUIClassicWindow
{
public:
    void Load(const TXmlElement* element) override;

    int32_t mStartX = 0;
    int32_t mStartY = 0;
    int32_t mLeaveX = 0;
    int32_t mLeaveY = 0;
    // -1 centres the window on that axis.
    int32_t mStayX = 0;
    int32_t mStayY = 0;
    float mFlyTime = 0.0f;
    float mStayTime = 0.0f;
    std::string mFlyInSound = "flywindow";
    std::string mFlyOutSound = "flywindow";
};

// The fly-window descriptor behind a descriptor pointer, or null when the
// descriptor is of another kind (its fields would be read past its end).
const TUIFlyWindow* AsFlyWindowInfo(const TUIBaseBox* info);

class TUITutorialWindow : public TUIBaseBox
{
public:
    // Reads no base attribute, so no style is ever applied.
    void Load(const TXmlElement* element) override;

    int32_t mX1 = 0;
    int32_t mY1 = 0;
    int32_t mW1 = 0;
    int32_t mH1 = 0;
    int32_t mX2 = 0;
    int32_t mY2 = 0;
    int32_t mW2 = 0;
    int32_t mH2 = 0;
    int32_t mFontSize1 = 0;
    int32_t mFontSize2 = 0;
    std::string mFont;
};

struct TUITutorialArrow
{
    void Load(const TXmlElement* element);

    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mCx = -1;
    int32_t mCy = -1;
    int32_t mA = 0;
    float mScale = 1.0f;
    float mScaleMin = -1.0f;
    float mScaleMax = -1.0f;
    float mScaleTime = 0.2f;
    float mAlphaMin = -1.0f;
    float mAlphaMax = -1.0f;
    float mAlphaTime = 0.2f;
    std::string mImage;
};

class TUITutorial : public TUIBaseBox
{
public:
    void Load(const TXmlElement* element) override;

    std::string mStateStr;
    std::string mText1;
    std::string mText2;
    bool mClickToContinue = true;
    bool mShowSkipButton = true;
    bool mFinalize = false;
    bool mHideFast = false;
    bool mScale = false;
    std::vector<TUITutorialArrow> mArrows;
};
