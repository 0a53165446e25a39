/*
 * Loads, draws and saves three scene kinds that carry text. TTextObject builds a ui info holder
 * from its own element, applies the "text" descriptor to a text widget and takes the widget's
 * place as its own; from then on every SetPosition moves the widget too. TTextInfoObject only
 * keeps the element's "text" string. TTextInfoSwitchImageObject adds a two-picture switch and a
 * preview: LoadDescription only sets their names and places, LoadTextures then loads them, and the
 * switch's state is saved and loaded after the base object's.
 */
#include "kinds/TextObjects.h"

#include "app/BaseBuffer.h"
#include "kinds/KindHelpers.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIInfoHolder.h"
#include "ui/UITextInfo.h"

#include <cmath>

TTextObject::TTextObject() = default;

// Defined here rather than in the header because the two unique_ptr members point to types the
// header only declares; they must be complete where they are destroyed.
TTextObject::~TTextObject() = default;

TObjectKind TTextObject::GetKind() const
{
    return 68;
}

void TTextObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    // A fresh holder on each load, replacing any earlier one with its descriptors.
    mHolder = std::make_unique<TUIInfoHolder>();
    mHolder->Load(element);
    mText = std::make_unique<TSimpleTextImage>();
    // Without a "text" descriptor the widget stays empty and still draws.
    if (const auto* info = dynamic_cast<const TUIText*>(mHolder->FindInfo("text")))
        mText->ApplyInfo(info);
    // Calls the base version, not this class's override, so only the object takes the widget's
    // coordinates and the widget is left where the descriptor placed it.
    TObject::SetPosition(float(mText->GetX()), float(mText->GetY()), 0);
}

void TTextObject::SetPosition(float x, float y, int32_t moveChildren)
{
    TObject::SetPosition(x, y, moveChildren);
    if (mText)
        mText->SetPosition(int32_t(std::trunc(std::fmax(std::fmin(x, 1e9f), -1e9f))),
                           int32_t(std::trunc(std::fmax(std::fmin(y, 1e9f), -1e9f))));
}

void TTextObject::SetText(const std::string& text)
{
    // Before LoadDescription there is no widget and the text is dropped.
    if (mText)
        mText->SetText(text);
}

void TTextObject::Draw(float)
{
    // The base object draws first, so the text lands on top of it.
    TObject::Draw(1.0f);
    if (mVisible && mText)
        mText->DrawSelf();
}

TObjectKind TTextInfoObject::GetKind() const
{
    return 49;
}

void TTextInfoObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    TObject::LoadDescription(element, folder);
    // A missing attribute leaves the key empty.
    mText = XmlGetString(element, "text", "");
}

TTextInfoSwitchImageObject::TTextInfoSwitchImageObject()
{
    mSwitcher.SetFlag(true);
}

TTextInfoSwitchImageObject::~TTextInfoSwitchImageObject() = default;

TObjectKind TTextInfoSwitchImageObject::GetKind() const
{
    return 50;
}

StaticImage& TTextInfoSwitchImageObject::Selected()
{
    // Picture 0 while mShown is false, picture 1 while it is true.
    return mSwitcher.mImages[mSwitcher.mShown ? 1 : 0];
}

void TTextInfoSwitchImageObject::LoadDescription(const TXmlElement* element, const std::string& folder)
{
    // The parent reads the "text" key first.
    TTextInfoObject::LoadDescription(element, folder);
    // The switch's pictures are named here and loaded with the textures.
    if (const TXmlElement* switcher = element->FirstChildElement("image_switcher"))
    {
        mSwitcher.mShown = XmlGetBool(switcher, "flag", false);
        const TXmlElement* image = switcher->FirstChildElement("image");
        // Pictures are filled in order from successive "image" children: fewer children leave the
        // remaining pictures with the names they had, extra children are ignored.
        for (StaticImage& picture : mSwitcher.mImages)
        {
            if (!image)
                break;
            // A missing filename leaves the name as the folder alone.
            picture.mImageName = folder + XmlGetString(image, "filename", "");
            picture.SetPosition(float(XmlGetInt(image, "x", 0)), float(XmlGetInt(image, "y", 0)), 0);
            image = image->NextSiblingElement("image");
        }
    }
    const std::string preview = XmlGetString(element, "preview", "");
    // An empty "preview" gives no name; otherwise the folder is prefixed, or "textures/" when the
    // folder is empty, so "a.png" with no folder becomes "textures/a.png".
    mPreview.mImageName = preview.empty() ? std::string() : (folder.empty() ? "textures/" : folder) + preview;
    mPreview.SetPosition(float(XmlGetInt(element, "previewx", 0)), float(XmlGetInt(element, "previewy", 0)), 0);
}

void TTextInfoSwitchImageObject::LoadTextures()
{
    TObject::LoadTextures();
    for (StaticImage& picture : mSwitcher.mImages)
        picture.SetImageWithCopies(std::string(picture.mImageName), true, false);
    mPreview.SetImage(std::string(mPreview.mImageName));
}

void TTextInfoSwitchImageObject::ReleaseTextures()
{
    mPreview.ReleaseTexture();
    TObject::ReleaseTextures();
    for (StaticImage& picture : mSwitcher.mImages)
        picture.ReleaseTexture();
}

bool TTextInfoSwitchImageObject::ContainsPoint(int x, int y)
{
    return mSwitcher.GetFlag() && Selected().HitsDrawnPixel(x, y);
}

void TTextInfoSwitchImageObject::Draw(float)
{
    TObject::Draw(1.0f);
    // Only the selected picture is drawn, after the base object.
    if (mVisible && mSwitcher.GetFlag())
        Selected().Draw(1.0f);
}

void TTextInfoSwitchImageObject::SaveState(TBaseBuffer& buffer)
{
    TObject::SaveState(buffer);
    // LoadState reads in this same order: base state, then the switch.
    mSwitcher.SaveState(buffer);
}

void TTextInfoSwitchImageObject::LoadState(TBaseBuffer& buffer)
{
    TObject::LoadState(buffer);
    mSwitcher.LoadState(buffer);
}
