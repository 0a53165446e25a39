// The help book ("help.xml"): read as a page book, paged to its end and back
// and every page drawn, so each text, picture and frame animation is used.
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
    FuzzWriteFile("assets/fuzzhelp.xml", data, size);
    PageBook book;
    book.LoadXml("fuzzhelp.xml");
    for (int i = 0; i <= book.PageCount() && i < 8; ++i)
    {
        book.Update(0.05f);
        book.Draw(1.0f, book.mCurrentPage);
        book.NextPage();
    }
    book.PrevPage();
    book.Clear();
    return 0;
}
