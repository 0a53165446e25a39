// Any description file as XML, every attribute of every element read by
// every typed getter (numbers with sums, colours, lists, points) and every
// element read as an image.
#include "FuzzSupport.h"

#include "app/Xml.h"
#include "graphics/StaticImage.h"
#include "graphics/XmlImage.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSetUp(false);
    FuzzWriteFile("assets/fuzz.xml", data, size);
    TXmlElement* root = XmlLoadShared("fuzz.xml");
    // Walked with a list rather than recursion: the parser bounds the depth.
    std::vector<const TXmlElement*> pending;
    if (root)
        pending.push_back(root);
    while (!pending.empty())
    {
        const TXmlElement* e = pending.back();
        pending.pop_back();
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
        {
            const char* name = a->Name();
            XmlGetInt(e, name, 1, "alt");
            XmlGetFloat(e, name, 1.0f);
            XmlGetBool(e, name, true);
            XmlGetIntOrFraction(e, name, 1366, 5);
            TXmlColor colour;
            XmlGetColor(colour, e, name, TXmlColor{});
            int quad[4] = {};
            XmlGetIntQuad(quad, ".", e, name);
            std::vector<std::string> strings;
            XmlGetStringList(e, name, ',', strings);
            std::vector<TIntPoint> points;
            XmlGetIntPoints(e, name, points);
            std::vector<TFloatPoint> floatPoints;
            XmlGetFloatPoints(e, name, floatPoints);
            std::vector<float> floats;
            XmlGetFloatList(e, name, floats);
        }
        StaticImage image;
        XmlLoadStaticImage(image, e, "fuzz/");
        XmlGetElementText(e);
        for (const TXmlElement* child = e->FirstChildElement(); child; child = child->NextSiblingElement())
            pending.push_back(child);
    }
    XmlFreeShared();
    return 0;
}
