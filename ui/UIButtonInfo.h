#pragma once
// Descriptors of buttons (plain, lock, recharging and video recharging) and
// of images.
#include "ui/UIBaseBox.h"

class TUIMyButton : public TUIBaseBox
{
public:
    void Load(const TXmlElement* element) override;
    // Only from a button style; any other kind is logged and ignored.
    void ApplyStyle(const TUIStyle& style) override;

    std::string mImage;
    bool mDisabled = false;
    bool mVisibleAtStart = true;
    int32_t mNormalRect[4] = {0, 0, 0, 0};
    int32_t mOverRect[4] = {0, 0, 0, 0};
    int32_t mDownRect[4] = {0, 0, 0, 0};
    int32_t mDisabledRect[4] = {0, 0, 0, 0};
    // Never below 1: the button divides its image height by it.
    int32_t mStates = 3;
    std::string mText;
    std::string mFont;
    int32_t mDownTextOffset = 2;
    bool mTextAsHint = false;
    int32_t mHintX = 0;
    int32_t mHintY = 0;
    int32_t mCaptionOffsetX = 0;
    int32_t mCaptionOffsetY = 0;
    int32_t mTextRect[4] = {0, 0, 0, 0};
    float mMinAlpha = 0.0f;
    bool mCheckBox = false;
    int32_t mVh = 0;
    int32_t mVw = 0;
    int32_t mFlags = 0;
    bool mWrapped = false;
    float mScale = 1.0f;
};

class TUILockInterfButton : public TUIMyButton
{
public:
    void Load(const TXmlElement* element) override;
};

class TUIRegenerateButton2Info : public TUIMyButton
{
public:
    void Load(const TXmlElement* element) override;

    int32_t mOffsetX = 0;
    int32_t mOffsetY = 0;
    float mTime1 = 5.0f;
    float mTime2 = 30.0f;
};

// Keeps the button's type code, so a window makes a plain button of it.
class TRegenerateVideoButton2Info : public TUIMyButton
{
public:
    void Load(const TXmlElement* element) override;

    std::string mFill;
    std::string mTop;
    std::string mBack;
    std::string mOver2;
    std::string mOver;
    std::string mBlocked;
    int32_t mOver2X = 0;
    int32_t mOver2Y = 0;
    int32_t mOverX = 0;
    int32_t mOverY = 0;
    int32_t mTopX = 0;
    int32_t mTopY = 0;
    int32_t mBlockedX = 0;
    int32_t mBlockedY = 0;
    int32_t mBackX = 0;
    int32_t mBackY = 0;
    float mFillAlpha = 1.0f;
};

class TUIMyImage : public TUIBaseBox
{
public:
    void Load(const TXmlElement* element) override;

    std::string mImage;
    std::string mImageChecked;
    std::string mImage2;
    int32_t mDrawMode = 0;
    bool mHandCursor = false;
    std::string mCursorOver = "handspot";
    float mImageAlpha = 1.0f;
    bool mNeedCache = false;
    int32_t mCheckedX = 0;
    int32_t mCheckedY = 0;
    bool mChecked = false;
    bool mDraw2 = false;
    int32_t mDraw2X = 0;
    int32_t mDraw2Y = 0;
    int32_t mDraw1X = 0;
    int32_t mDraw1Y = 0;
    int32_t mVisibleRect[4] = {0, 0, 0, 0};
};
