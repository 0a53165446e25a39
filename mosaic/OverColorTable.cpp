/*
 * A lazily created singleton of over-number colours. Load fills a base list and an id map from
 * XML, and GetColorById reads them. Destroy deletes the table and resets the pointer, so the next
 * Instance call builds an empty one.
 */
#include "mosaic/OverColorTable.h"

namespace {
TOverColorTable* gOverColors = nullptr;
constexpr TXmlColor kNoColor{0.0f, 0.0f, 0.0f, 0.0f};
} // namespace

TOverColorTable* TOverColorTable::Instance()
{
    if (!gOverColors)
        gOverColors = new TOverColorTable();
    return gOverColors;
}

void TOverColorTable::Destroy()
{
    delete gOverColors;
    gOverColors = nullptr;
}

void TOverColorTable::Load(const TXmlElement* root)
{
    std::vector<TXmlElement*> bases;
    XmlGetChildren(root, "baseovercolor", bases);
    // Base colours without a "color" attribute stay fully transparent.
    mBaseColors.assign(bases.size(), kNoColor);
    for (size_t i = 0; i < bases.size(); ++i)
        XmlGetColor(mBaseColors[i], bases[i], "color", kNoColor);
    std::vector<TXmlElement*> named;
    XmlGetChildren(root, "overcolor", named);
    for (const TXmlElement* element : named)
    {
        TXmlColor colour;
        XmlGetColor(colour, element, "color", kNoColor);
        // mIdColors is not cleared here, so a second Load adds to the ids already stored and
        // overwrites repeated ones.
        mIdColors[XmlGetString(element, "id", "")] = colour;
    }
}

TXmlColor TOverColorTable::GetColorById(const std::string& name) const
{
    auto it = mIdColors.find(name);
    if (it != mIdColors.end())
        return it->second;
    if (!mBaseColors.empty())
        return mBaseColors.front();
    return TXmlColor{0.0f, 0.0f, 0.0f, 1.0f};
}
