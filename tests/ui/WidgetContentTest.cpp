// The bundled dialog, tutorial and demo files: every picture they name
// exists, and every text key and font they use is known.
#include "app/Xml.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

// Tries the name with .png, then with .jpg, then exactly as given.
bool AssetPictureExists(const std::string& name)
{
    const std::string base = SourceDir() + "/assets/" + name;
    return std::filesystem::is_regular_file(base + ".png") || std::filesystem::is_regular_file(base + ".jpg") ||
           std::filesystem::is_regular_file(base);
}

// Walks every element depth first with an explicit stack and collects the attribute's value from
// elements with the given name, or from any element when element is null. The set removes
// duplicates. A load failure is reported, but the walk still runs and gives an empty set when
// there is no root.
std::set<std::string> Words(const std::string& file, const char* element, const char* attribute)
{
    TXmlDocument document;
    EXPECT_EQ(document.LoadFile((SourceDir() + "/assets/" + file).c_str()), tinyxml2::XML_SUCCESS) << file;
    std::set<std::string> out;
    std::vector<const TXmlElement*> stack;
    if (document.RootElement())
        stack.push_back(document.RootElement());
    while (!stack.empty())
    {
        const TXmlElement* e = stack.back();
        stack.pop_back();
        if (!element || std::string(e->Name()) == element)
            if (const char* value = e->Attribute(attribute))
                out.insert(value);
        for (const TXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            stack.push_back(c);
    }
    return out;
}

TEST(WidgetContent, DialogAndDemoFilesNameOnlyPicturesFontsAndTermsThatExist)
{
    const std::set<std::string> fonts = Words("fonts.xml", "font", "id");
    std::set<std::string> terms;
    {
        std::ifstream in(SourceDir() + "/assets/termins.xml");
        const std::string all((std::istreambuf_iterator<char>(in)), {});
        // Scans the raw spreadsheet text for rows whose first cell holds a string and takes that
        // cell's text, up to the next '<', as a term key; searching again from at + 1 moves on to
        // the next row.
        for (size_t at = all.find("<Row><Cell><Data ss:Type=\"String\">"); at != std::string::npos;
             at = all.find("<Row><Cell><Data ss:Type=\"String\">", at + 1))
        {
            const size_t begin = at + std::string("<Row><Cell><Data ss:Type=\"String\">").size();
            terms.insert(all.substr(begin, all.find('<', begin) - begin));
        }
    }
    for (const char* file : {"ui/mbok.xml", "ui/mbokcancel.xml", "ui/demo.xml", "ui/tutorial.xml"})
    {
        // Each of these attributes names a picture.
        for (const char* attribute : {"image", "tumb", "imagechecked", "image2"})
            for (const std::string& picture : Words(file, nullptr, attribute))
                EXPECT_TRUE(AssetPictureExists(picture)) << file << ": " << picture;
        for (const std::string& font : Words(file, nullptr, "font"))
            EXPECT_TRUE(fonts.count(font)) << file << ": " << font;
        // Only the text attribute of object elements is treated as a term key.
        for (const std::string& key : Words(file, "object", "text"))
            EXPECT_TRUE(terms.count(key)) << file << ": " << key;
    }
}

} // namespace
