// "fonts.xml": the font registry, making each font it names.
#include "FuzzSupport.h"

#include "app/Xml.h"
#include "graphics/FontRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Runs once per process: the two bundled font descriptions and their glyph sheets are the
    // files a registry entry can name.
    static bool once = [] {
        FuzzSetUp(true);
        for (const char* file : {"fonts/body.txt", "fonts/body.png", "fonts/title.txt", "fonts/title.png"})
            FuzzCopyAsset(file);
        return true;
    }();
    (void)once;
    FuzzWriteFile("assets/fonts.xml", data, size);
    if (TXmlElement* root = XmlLoadShared("fonts.xml"))
    {
        TFontRegistry::Instance()->Load(root);
        // The shared document is freed before the fonts are made, so making them works without the
        // parsed tree.
        XmlFreeShared();
        TFontRegistry::Instance()->MakeAll();
        for (const auto& [id, font] : TFontRegistry::Instance()->mFonts)
            if (font)
                font->GetStringWidth(u"Orvalle");
    }
    // The registry is destroyed on every input, so the next one starts without fonts left from
    // this one.
    TFontRegistry::Destroy();
    return 0;
}
