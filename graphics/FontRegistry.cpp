#include "graphics/FontRegistry.h"

#include <vector>

namespace {
TFontRegistry* gFontRegistry = nullptr;
}

TFontRegistry* TFontRegistry::Instance()
{
    if (!gFontRegistry)
        gFontRegistry = new TFontRegistry();
    return gFontRegistry;
}

void TFontRegistry::Destroy()
{
    if (!gFontRegistry)
        return;
    gFontRegistry->Clear();
    delete gFontRegistry;
    gFontRegistry = nullptr;
}

void TFontRegistry::Load(const TXmlElement* element)
{
    std::vector<TXmlElement*> fonts;
    XmlGetChildren(element, "font", fonts);
    for (const TXmlElement* font : fonts)
    {
        const std::string file = XmlGetString(font, "name", "");
        const std::string id = XmlGetString(font, "id", "");
        mFonts[id] = std::make_unique<ImageFont>(file);
    }
}

ImageFont* TFontRegistry::Find(const std::string& id) const
{
    const auto it = mFonts.find(id);
    return it == mFonts.end() ? nullptr : it->second.get();
}

void TFontRegistry::Clear()
{
    mFonts.clear();
}
