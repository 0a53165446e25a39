// Font descriptions in the font command language, then the font they make
// measured and drawn at a few sizes, scales and tags.
#include "FuzzSupport.h"

#include "graphics/ImageFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        FuzzSetUp(true);
        // The glyph sheets the bundled descriptions name.
        FuzzCopyAsset("fonts/body.png");
        FuzzCopyAsset("fonts/title.png");
        return true;
    }();
    (void)once;
    FuzzWriteFile("assets/fonts/fuzz.txt", data, size);
    ImageFont font("fonts/fuzz.txt");
    const std::u16string text = u"Orvalle 7: \u00e9t\u00e9, \u0141\u00f3d\u017a!";
    for (const int32_t points : {0, 12, 40})
    {
        font.SetPointSize(points);
        font.GetStringWidth(text);
        font.GetStringWidth8(text);
        font.DrawString(2, 20, text, 0xFFFFFFFFu, nullptr, true);
    }
    font.SetScale(2.5f);
    font.AddTag("BOLD");
    font.DrawString8(0, 10, text, 0x80FF0000u, nullptr, true);
    ImageFont copy(font);
    copy.GetDefine("A");
    return 0;
}
