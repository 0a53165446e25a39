#pragma once
// Descriptors of texts: plain labels, text images, edit boxes and the
// selectable rows of the select-user window.
#include "ui/UIBaseBox.h"

class TUIText : public TUIBaseBox
{
public:
    void Load(const TXmlElement* element) override;
    // The base part, then font (replaced), flags (filled) and hand cursor.
    void ApplyStyle(const TUIStyle& style) override;

    std::string mFont;
    int32_t mFlags = 0;
    std::string mText;
    bool mHandCursor = false;
};

class TUIImageText : public TUIText
{
public:
    void Load(const TXmlElement* element) override;
    void ApplyStyle(const TUIStyle& style) override;

    bool mWrapped = false;
    TUIColor mOverColor;
    TUIColor mSelectedColor;
};

class TUIEdit : public TUIText
{
public:
    void Load(const TXmlElement* element) override;

    TUIColor mBackColor;
    TUIColor mOutlineColor;
    // The element's own colour, kept before any style is applied.
    TUIColor mTextColor;
    TUIColor mHiliteColor;
    TUIColor mHiliteTextColor;
    bool mDrawOutline = true;
};

class TUITextSelected : public TUIImageText
{
public:
    void Load(const TXmlElement* element) override;
    void ApplyStyle(const TUIStyle& style) override;

    TUIColor mRowOverColor;
    TUIColor mRowBackColor;
    TUIColor mRowSelectedColor;
    TUIColor mRowTextColor;
    TUIColor mRowFrameColor;
};
