#pragma once
// Every font of the game, made once at start-up from "fonts.xml" and found
// by id. The registry owns the fonts; widgets hold plain pointers to them.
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
    // Exact, case-sensitive id; null when unknown.
    ImageFont* Find(const std::string& id) const;
    void Clear();

    std::map<std::string, std::unique_ptr<ImageFont>> mFonts;

private:
    TFontRegistry() = default;
};
