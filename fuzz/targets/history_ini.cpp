// A stage's history pages (the INI file its "templeinfo" names): read as a
// page book and every page drawn.
#include "FuzzSupport.h"

#include "app/Xml.h"
#include "game/PageBook.h"
#include "graphics/FontRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        FuzzSetUp(true);
        FuzzCopyAsset("fonts");
        FuzzCopyAsset("fonts.xml");
        if (TXmlElement* root = XmlLoadShared("fonts.xml"))
            TFontRegistry::Instance()->Load(root);
        XmlFreeShared();
        return true;
    }();
    (void)once;
    FuzzWriteFile("assets/fuzzhistory.ini", data, size);
    PageBook book;
    book.LoadIni("fuzzhistory.ini");
    for (int i = 0; i <= book.PageCount() && i < 8; ++i)
    {
        book.Draw(1.0f, book.mCurrentPage);
        book.NextPage();
    }
    return 0;
}
