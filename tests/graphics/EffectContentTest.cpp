// The bundled effect content: every picture, description and path that a
// particle, sequence, mover or sprite description names exists.
#include "support/TestFolders.h"

#include "app/IniFile.h"
#include "app/Xml.h"
#include "graphics/Trajectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The trailing slash lets names be appended directly.
std::string Assets()
{
    return SourceDir() + "/assets/";
}

// A picture name without extension may be a PNG or a JPEG.
bool PictureExists(const std::string& name)
{
    // Tries .png, then .jpg, then the name exactly as given, so a name that already carries its
    // extension also passes.
    return fs::exists(Assets() + name + ".png") || fs::exists(Assets() + name + ".jpg") || fs::exists(Assets() + name);
}

IniFile_t ReadIni(const fs::path& path)
{
    // The whole file is read in binary and passed to Parse as raw bytes and a length.
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    IniFile_t ini;
    ini.Parse(text.data(), text.size(), true);
    return ini;
}

void CheckElement(const TXmlElement* e, const TTrajectoryLibrary& paths, const std::string& file, int& checked)
{
    // Walks each sibling and recurses into its children, so every element in the tree is checked.
    for (; e; e = e->NextSiblingElement())
    {
        // A particle reference is checked exactly as written under assets, with no extension
        // added.
        if (const char* particle = e->Attribute("particle"))
        {
            EXPECT_TRUE(fs::exists(Assets() + particle)) << file << ": " << particle;
            ++checked;
        }
        if (const char* picture = e->Attribute("filename"))
        {
            EXPECT_TRUE(PictureExists(picture)) << file << ": " << picture;
            ++checked;
        }
        // A name attribute counts as a picture only on elements named item.
        if (const char* name = e->Attribute("name"); name && std::string(e->Name()) == "item")
        {
            EXPECT_TRUE(PictureExists(name)) << file << ": " << name;
            ++checked;
        }
        if (const char* path = e->Attribute("tr"))
        {
            // A tr attribute must name a path in the trajectory library loaded from
            // trajectories.dat.
            EXPECT_NE(paths.FindByName(path), nullptr) << file << ": path " << path;
            ++checked;
        }
        CheckElement(e->FirstChildElement(), paths, file, checked);
    }
}

TEST(EffectContentTest, EveryNamedFileExists)
{
    // The library is loaded first so tr references can be resolved; requiring at least three paths
    // makes a missing or empty file fail.
    std::ifstream in(Assets() + "trajectories.dat", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TTrajectoryLibrary paths;
    paths.LoadBytes(bytes.data(), bytes.size());
    ASSERT_GE(paths.Count(), 3u);

    int checked = 0;
    // Only .xml and .ini files in particles and anims are examined; other files are passed over.
    for (const char* folder : {"particles", "anims"})
        for (const auto& entry : fs::directory_iterator(Assets() + folder))
        {
            const std::string file = entry.path().string();
            if (entry.path().extension() == ".xml")
            {
                TXmlDocument doc;
                ASSERT_EQ(doc.LoadFile(file.c_str()), tinyxml2::XML_SUCCESS) << file;
                CheckElement(doc.RootElement(), paths, file, checked);
            }
            else if (entry.path().extension() == ".ini")
            {
                const IniFile_t ini = ReadIni(entry.path());
                ASSERT_GT(ini.SectionCount(), 0u) << file;
                // Every section of every INI file is checked under both the ImageFile and Image
                // keys.
                for (const auto& [name, section] : ini.mSections)
                    for (const char* key : {"ImageFile", "Image"})
                        if (section.HasKey(key))
                        {
                            EXPECT_TRUE(PictureExists(section.GetString(key, ""))) << file << ": " << key;
                            ++checked;
                        }
            }
        }
    // checked counts each reference tested; the floor of 12 fails the test if the walk found
    // almost nothing.
    EXPECT_GE(checked, 12);
}

} // namespace
