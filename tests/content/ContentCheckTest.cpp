// The content check: clean on the bundled assets, and on a copy with one of
// each kind of name taken away it names every one in a single report.
#include "content/ContentCheck.h"

#include "game/ContentNames.h"
#include "support/TestFolders.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Puts one problem on each line, each ending in a newline, so an empty list gives an empty string;
// the result serves both as a failure message and as the text searched for expected problems.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// Reads the whole file as bytes; binary mode keeps line endings as stored, so the patterns passed
// to Edit match the file exactly.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncation replaces the entire file with the edited text.
void Spill(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Replaces the first match of a pattern in a file; fails the test when the
// pattern is not there (the case would prove nothing).
void Edit(const fs::path& path, const std::string& pattern, const std::string& replacement)
{
    // ASSERT_NE inside a void helper returns from Edit only; the file is then left unwritten, the
    // failure is recorded and the calling test goes on.
    const std::string before = Slurp(path);
    const std::string after =
        std::regex_replace(before, std::regex(pattern), replacement, std::regex_constants::format_first_only);
    ASSERT_NE(before, after) << path << " has no " << pattern;
    Spill(path, after);
}

// Each test here works on its own copy of the bundled assets under mRoot, so renames, removals and
// edits never touch the source folder.
class ContentCheckTest : public TestFolders
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        // overwrite_existing lets the copy succeed even if files are already under mRoot.
        fs::copy(SourceDir() + "/assets", mRoot + "/assets",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Asset("") is the copied assets folder itself, which the tests hand to CheckContent.
    fs::path Asset(const std::string& relative) const { return fs::path(mRoot) / "assets" / relative; }
};

TEST(BundledContentCheck, EveryNameTheCodeAndTheFilesUseIsThere)
{
    // The bundled folder, checked against the code's own names table, must yield no problems; on
    // failure Joined lists every one of them.
    const std::vector<std::string> problems = CheckContent(SourceDir() + "/assets", ContentNames());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(BundledContentCheck, TheTableCoversEveryScreenAndEveryFixedId)
{
    // Spot checks that the table is the one the screens were built from.
    const TContentScreen* map = FindContentScreen("ui/map.xml");
    // ASSERT stops the test before a null screen is dereferenced.
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->kind, "window");
    const TContentScreen* menu = FindContentScreen("ui/gamemenu.xml");
    ASSERT_NE(menu, nullptr);
    // A bool adds 0 or 1, so this counts the controls that carry a fixed id rather than kAnyId;
    // the game menu has exactly 9.
    int fixed = 0;
    for (const TContentControl& control : menu->controls)
        fixed += control.id != TContentControl::kAnyId;
    EXPECT_EQ(fixed, 9);
    EXPECT_EQ(FindContentScreen("ui/nosuch.xml"), nullptr);
}

// `what` labels the change, `apply` makes it inside the assets folder, and `reported` is text the
// report must contain afterwards.
struct Removal
{
    const char* what;
    std::function<void(const fs::path& assets)> apply;
    const char* reported;
};

TEST_F(ContentCheckTest, ACopyWithOneOfEachRemovedNamesEachInOneReport)
{
    // Every change is applied to one copy before a single check, so the check must report all of
    // them together rather than stopping at the first; three edits hit termins.xml with distinct
    // patterns.
    const Removal removals[] = {
        {"a data file in the wrong case",
         [](const fs::path& a) { fs::rename(a / "help.xml", a / "Help.xml"); }, "missing file help.xml"},
        {"a picture a description names",
         [](const fs::path& a) { fs::remove(a / "textures/map/slides/stage2b.jpg"); },
         "missing picture textures/map/slides/stage2b"},
        {"a picture the code names", [](const fs::path& a) { fs::remove(a / "textures/map/goldstar.png"); },
         "names table: missing picture textures/map/goldstar"},
        {"a named object",
         [](const fs::path& a) { Edit(a / "ui/map.xml", "name=\"nextcity\"", "name=\"nextcitx\""); },
         "ui/map.xml: missing named object nextcity"},
        {"a fixed id",
         [](const fs::path& a) { Edit(a / "ui/help.xml", "text=\"HelpClose\" id=\"2\"", "text=\"HelpClose\" id=\"4\""); },
         "ui/help.xml: help_close has id 4, wants 2"},
        {"a sound", [](const fs::path& a) { Edit(a / "sounds.xml", "<sound id=\"skip\"[^\n]*\n", ""); },
         "missing sound skip"},
        {"the menu music", [](const fs::path& a) { Edit(a / "sounds.xml", "id=\"mainmenu\"", "id=\"mainmenx\""); },
         "missing music mainmenu"},
        {"a font", [](const fs::path& a) { Edit(a / "fonts.xml", "<font id=\"default1\"[^\n]*\n", ""); },
         "missing font default1"},
        {"a cursor",
         [](const fs::path& a) { Edit(a / "cursors.xml", "<cursor name=\"hand\" filename[^\n]*system=\"1\"/>\n", ""); },
         "missing cursor hand"},
        {"a text key the code names",
         [](const fs::path& a) { Edit(a / "termins.xml", "<Data ss:Type=\"String\">sureexit</Data>", "<Data ss:Type=\"String\">sureexix</Data>"); },
         "missing text key sureexit"},
        {"a text key a history page names",
         [](const fs::path& a) { Edit(a / "termins.xml", ">History2Page1Line3<", ">History2Page1LineX<"); },
         "missing text key History2Page1Line3"},
        {"a glyph of a text",
         [](const fs::path& a) { Edit(a / "termins.xml", ">Choose a picture<", ">Choose a picture \xE2\x98\x83<"); },
         "lacks glyph U+2603 of text key MapTitle"},
        {"a letter of a name",
         [](const fs::path& a) { Edit(a / "ui/mainmenu.xml", "name=\"namelbl\" type=\"imagetext\" font=\"title\"", "name=\"namelbl\" type=\"imagetext\" font=\"defaultnumbers\""); },
         "ui/mainmenu.xml: namelbl: font defaultnumbers lacks name letter"},
    };
    for (const Removal& removal : removals)
    {
        // Tags any failed Edit assertion with the change being made.
        SCOPED_TRACE(removal.what);
        removal.apply(Asset(""));
    }
    const std::vector<std::string> problems = CheckContent(Asset("").string(), ContentNames());
    const std::string report = Joined(problems);
    for (const Removal& removal : removals)
        EXPECT_NE(report.find(removal.reported), std::string::npos) << removal.what << "\n" << report;
}

TEST_F(ContentCheckTest, ANameAddedInTheCodeAloneFails)
{
    // The names table is extended while the files stay as copied, so each added name exists only
    // in the code and must appear in the report.
    TContentNames names = ContentNames();
    for (TContentScreen& screen : names.screens)
        if (screen.file == "ui/options.xml")
            screen.controls.push_back(TContentControl{"brightness", 12, false, false});
    // The new screen has no controls; only its missing file is expected.
    names.screens.push_back(TContentScreen{"ui/credits.xml", "window", {}});
    names.sounds.push_back("fanfare");
    names.fonts.push_back("huge");
    names.cursors.push_back("wait");
    names.pictures.push_back("textures/gui/screens/nosuch");
    names.textKeys.push_back("NoSuchKey");
    const std::string report = Joined(CheckContent(Asset("").string(), names));
    for (const char* reported : {"ui/options.xml: missing named object brightness", "missing file ui/credits.xml",
                                 "missing sound fanfare", "missing font huge", "missing cursor wait",
                                 "missing picture textures/gui/screens/nosuch", "missing text key NoSuchKey"})
        EXPECT_NE(report.find(reported), std::string::npos) << reported << "\n" << report;
}

TEST_F(ContentCheckTest, TextKeysAreFoundWithoutRegardToCase)
{
    // Only the case of the key changes, so the check must still find it and say nothing about
    // sureexit.
    Edit(Asset("termins.xml"), "<Data ss:Type=\"String\">sureexit</Data>", "<Data ss:Type=\"String\">SureExit</Data>");
    const std::string report = Joined(CheckContent(Asset("").string(), ContentNames()));
    EXPECT_EQ(report.find("sureexit"), std::string::npos) << report;
}

} // namespace

namespace {

// The whole content stays small, and no picture is larger than the screen
// it is drawn on (1366 x 768; font sheets are 512 wide).
TEST(BundledContentSize, UnderTwentyMegabytesAndNoPictureLargerThanTheScreen)
{
    // Sums the sizes of all regular files under the bundled assets.
    uintmax_t total = 0;
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SourceDir() + "/assets"))
    {
        if (!entry.is_regular_file())
            continue;
        total += entry.file_size();
        const std::string extension = entry.path().extension().string();
        // The extension test is case-sensitive, so only lowercase .png and .jpg are decoded.
        if (extension != ".png" && extension != ".jpg")
            continue;
        SDL_Surface* picture = IMG_Load(entry.path().c_str());
        // A picture SDL_image cannot decode ends the test here.
        ASSERT_NE(picture, nullptr) << entry.path();
        // Width and height are each capped at 1366, and the area at 1366 × 768 = 1,049,088 pixels.
        // A 512 × 1366 font sheet has an area of 699,392 and passes; 1366 × 800 fails on area
        // alone. The int64_t product avoids int overflow.
        EXPECT_LE(picture->w, 1366) << entry.path();
        EXPECT_LE(picture->h, 1366) << entry.path();
        EXPECT_LE(int64_t(picture->w) * picture->h, int64_t(1366) * 768) << entry.path();
        SDL_FreeSurface(picture);
        ++pictures;
    }
    // Fails when no picture was found, so an empty or wrong folder cannot pass.
    EXPECT_GT(pictures, 0);
    // The limit is 20 × 1024 × 1024 = 20,971,520 bytes.
    EXPECT_LT(total, uintmax_t(20) * 1024 * 1024);
}

} // namespace
