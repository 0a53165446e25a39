#pragma once
// Every font of the game, listed at start-up from "fonts.xml" and found by
// id. A font is made on its first lookup: the first screen shows no text,
// and reading every description and glyph sheet before it would hold up the
// first frame. The registry owns the fonts; widgets hold plain pointers.
#include "app/Xml.h"
#include "graphics/ImageFont.h"

#include <map>
#include <memory>
#include <string>

class TFontRegistry
{
public:
    static TFontRegistry* Instance();
    // Clears and deletes the registry; the next Instance makes a new one.
    static void Destroy();

    // One font per "font" child: description file "name", id "id". A repeated
    // id gets the new font and the old one is deleted.
    void Load(const TXmlElement* element);
    // Exact, case-sensitive id; null when unknown. Makes the font on the
    // first lookup of its id.
    ImageFont* Find(const std::string& id);
    // Makes every font still waiting for its first lookup.
    void MakeAll();
    void Clear();

    // The fonts made so far, and the description files of those not yet made.
    std::map<std::string, std::unique_ptr<ImageFont>> mFonts;
    std::map<std::string, std::string> mWaiting;

private:
    TFontRegistry() = default;
};
