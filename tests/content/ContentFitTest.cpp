// The content measured as the game lays it out: clean on the bundled content
// at every desktop size and in every shipped language, and on a copy with
// one slip of each kind it names every one in a single report.
#include "content/BundledScreens.h"
#include "content/ContentFit.h"
#include "graphics/GraphicsFixture.h"

#include "app/Termins.h"
#include "ui/UIInfoHolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Every line ends in a newline; no lines give an empty string.
std::string JoinedFitLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// Each test works on its own copy of the content under mRoot. The content is released before the
// graphics are torn down, the reverse of SetUp.
class ContentFit : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        LoadBundledContent(mRoot);
    }
    void TearDown() override
    {
        ReleaseBundledContent();
        GraphicsTest::TearDown();
    }

    // Languages run from 1 to LanguageCount, and each covers every desktop size. Lines keep that
    // order: language first, then desktop.
    std::vector<std::string> CheckEverywhere()
    {
        std::vector<std::string> problems;
        for (int language = 1; language <= LanguageCount(); ++language)
        {
            UseLanguage(language);
            for (const TDesktopSize& desktop : DesktopSizes())
                for (const std::string& line : CheckContentFit(desktop, language))
                    problems.push_back(line);
        }
        return problems;
    }

    fs::path Asset(const std::string& relative) const { return fs::path(mRoot) / "assets" / relative; }

    // Replaces the first match of a pattern in a bundled file's copy; fails
    // when the pattern is not there (the case would prove nothing).
    void EditAsset(const std::string& relative, const std::string& pattern, const std::string& replacement)
    {
        // The whole file is read as bytes, so the copy written back differs only by the
        // replacement.
        std::ifstream in(Asset(relative), std::ios::binary);
        const std::string before((std::istreambuf_iterator<char>(in)), {});
        in.close();
        // Only the first match is replaced. A $1 in the replacement keeps the attributes captured
        // between the name and the one being changed.
        const std::string after =
            std::regex_replace(before, std::regex(pattern), replacement, std::regex_constants::format_first_only);
        // An unchanged text means the pattern matched nothing. This fails and leaves EditAsset
        // without writing.
        ASSERT_NE(before, after) << relative << " has no " << pattern;
        std::ofstream(Asset(relative), std::ios::binary | std::ios::trunc) << after;
    }
};

// Clean bundled content must give no problem lines at all. Any that appear are printed one per
// line.
TEST_F(ContentFit, EveryTextControlWindowAndPuzzleFitsOnEveryDesktop)
{
    ASSERT_GE(LanguageCount(), 1);
    const std::vector<std::string> problems = CheckEverywhere();
    EXPECT_TRUE(problems.empty()) << JoinedFitLines(problems);
}

// what labels the case, and file is relative to the assets folder. pattern is a regular
// expression, and reported is text the report must contain.
struct FitSlip
{
    const char* what;
    const char* file;
    const char* pattern;
    const char* replacement;
    const char* reported;
};

TEST_F(ContentFit, ACopyWithOneSlipOfEachKindNamesEachInOneReport)
{
    // Each slip breaks one rule in one file, chosen so the line it causes can be told apart from
    // the others'.
    const FitSlip slips[] = {
        {"a history line longer than its box", "termins.xml", "An old bridge of grey stone<",
         "An old bridge of grey stone over a wide river<",
         "ui/map.xml: history map/stage2history.ini: page 0: text \"An old bridge of grey stone over a wide river\" "
         "(one line)"},
        {"a wrapped text taller than its box", "ui/mbok.xml", "w=\"388\" h=\"114\" flags=\"0\" wrapped=\"1\"",
         "w=\"388\" h=\"20\" flags=\"0\" wrapped=\"1\"", "ui/mbok.xml (changedifficultytext): mess: text"},
        {"a control outside its window", "ui/options.xml", "name=\"fullscreen\"([^>]*) x=\"[0-9]+\"",
         "name=\"fullscreen\"$1 x=\"900\"", "ui/options.xml: control fullscreen at"},
        {"a window outside the screen", "ui/gamemenu.xml", "name=\"window\"([^>]*) x=\"[0-9]+\"",
         "name=\"window\"$1 x=\"1300\"", "ui/gamemenu.xml: window at"},
        {"a title below its header band", "ui/options.xml", "name=\"optionstitle\"([^>]*) y=\"8\"",
         "name=\"optionstitle\"$1 y=\"30\"", "ui/options.xml: title optionstitle drawn at"},
        {"a header band without a title", "ui/mbok.xml", "image=\"textures/gui/dialog\"",
         "image=\"textures/gui/screens/options\"", "ui/mbok.xml (changedifficultytext): header band"},
        {"a board control over the frame", "ui/interface.xml", "name=\"GameTypeLbl\"([^>]*) y=\"24\"",
         "name=\"GameTypeLbl\"$1 y=\"300\"", "board: stages stage 1 level 6 layouts/level06.xml: control GameTypeLbl at"},
        {"a picture off the middle of its frame", "layouts/usual01.xml", "startx=\"[0-9]+\" starty=\"[0-9]+\"",
         "startx=\"330\" starty=\"250\"", "board: stagesusual stage 1 level 1 layouts/usual01.xml \"Cup\""},
    };
    // Every slip is applied before a single run, so one report has to name all of them.
    for (const FitSlip& slip : slips)
    {
        SCOPED_TRACE(slip.what);
        EditAsset(slip.file, slip.pattern, slip.replacement);
    }
    // Both files are read again so the checks see the edited text.
    ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    TUIInfoHolder::Global().Clear();
    ASSERT_TRUE(TUIInfoHolder::Global().LoadFile("ui/interface.xml"));
    const std::string report = JoinedFitLines(CheckEverywhere());
    for (const FitSlip& slip : slips)
    {
        // Each slip must appear in the report, and on every desktop size, under language 1's
        // prefix "WxH language 1: ".
        EXPECT_NE(report.find(slip.reported), std::string::npos) << slip.what << "\n" << report;
        for (const TDesktopSize& desktop : DesktopSizes())
            EXPECT_NE(report.find(std::to_string(desktop.w) + "x" + std::to_string(desktop.h) + " language 1: " +
                                  slip.reported),
                      std::string::npos)
                << slip.what << " at " << desktop.w << "x" << desktop.h;
    }
}

} // namespace
