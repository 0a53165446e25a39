/*
 * Holds one process-wide registry, made on the first Instance call. Load only records a
 * description file per id, and Find turns a waiting id into a made font on its first lookup.
 */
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

// A font element without an id attribute is filed under the empty id; the last element with a
// given id wins.
void TFontRegistry::Load(const TXmlElement* element)
{
    std::vector<TXmlElement*> fonts;
    XmlGetChildren(element, "font", fonts);
    for (const TXmlElement* font : fonts)
    {
        const std::string file = XmlGetString(font, "name", "");
        const std::string id = XmlGetString(font, "id", "");
        mFonts.erase(id);
        mWaiting[id] = file;
    }
}

ImageFont* TFontRegistry::Find(const std::string& id)
{
    const auto made = mFonts.find(id);
    if (made != mFonts.end())
        return made->second.get();
    const auto waiting = mWaiting.find(id);
    if (waiting == mWaiting.end())
        return nullptr;
    // The file name is copied because the entry's string goes away when the entry is erased.
    const std::string file = waiting->second;
    auto& font = mFonts[id];
    // Last: id may be the waiting entry's own key.
    mWaiting.erase(waiting);
    font = std::make_unique<ImageFont>(file);
    return font.get();
}

// Each Find removes the first waiting id, so the loop runs once per id. The id is copied because
// its entry is erased during the call.
void TFontRegistry::MakeAll()
{
    while (!mWaiting.empty())
    {
        const std::string id = mWaiting.begin()->first;
        Find(id);
    }
}

void TFontRegistry::Clear()
{
    mFonts.clear();
    mWaiting.clear();
}
