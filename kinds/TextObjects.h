#pragma once
// Scene objects that carry text: "text_obj" shows a text widget described
// inside its element in the ui description language; "textinfo" carries a
// text key for others to read; "textinfoswitch" adds a preview picture and
// the two-picture switch.
#include "graphics/StaticImage.h"
#include "scene/ImageSwitcher.h"
#include "scene/Object.h"

#include <memory>
#include <string>

class TSimpleTextImage;
class TUIInfoHolder;

class TTextObject : public TObject
{
public:
    TTextObject();
    ~TTextObject() override;
    void Draw(float parentAlpha) override;
    // The widget follows the object, in whole points.
    void SetPosition(float x, float y, int32_t moveChildren = 0) override;
    TObjectKind GetKind() const override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;

    // Shown as it stands, without the localisation table; narrow text is
    // widened as StrToWStr widens it.
    void SetText(const std::string& text);

    std::unique_ptr<TSimpleTextImage> mText;
    std::unique_ptr<TUIInfoHolder> mHolder;
};

class TTextInfoObject : public TObject
{
public:
    TObjectKind GetKind() const override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;

    std::string mText;
};

class TTextInfoSwitchImageObject : public TTextInfoObject
{
public:
    TTextInfoSwitchImageObject();
    ~TTextInfoSwitchImageObject() override;
    void Draw(float parentAlpha) override;
    TObjectKind GetKind() const override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    // Only the picture the switch selects is hit, and only while it is drawn.
    bool ContainsPoint(int x, int y) override;

    // The picture the switch selects now.
    StaticImage& Selected();

    // Loaded and placed, never drawn by the object.
    StaticImage mPreview;
    // The switch's mShown is the description's "flag" (which picture:
    // false the first, true the second) and is what Toggle flips and what
    // is saved first; its mFlag (SetFlag/GetFlag) says whether the selected
    // picture is drawn at all, and this object sets it at construction.
    TImageSwitcher mSwitcher;
};
