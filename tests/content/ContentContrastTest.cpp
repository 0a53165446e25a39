// The contrast pass of the content check: the bundled screens and boards
// drawn on each desktop, every text and clue number measured against what
// lies around it; and a copy with a faint text and a pale panel over a
// level's clues names both.
#include "content/BundledScreens.h"
#include "content/ContentContrast.h"
#include "content/ContentFit.h"
#include "game/BoardFixture.h"
#include "platform/KeptStretch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

namespace fs = std::filesystem;

namespace {

std::string JoinedContrastLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

class ContentContrast : public TestFolders
{
protected:
    // The whole pass on each desktop, on the bundled assets with the test's
    // edits.
    std::vector<std::string> CheckEverywhere(const std::vector<TDesktopSize>& desktops = DesktopSizes())
    {
        std::vector<std::string> problems;
        for (const TDesktopSize& desktop : desktops)
        {
            SCOPED_TRACE(std::to_string(desktop.w) + "x" + std::to_string(desktop.h));
            TestCanvas canvas;
            EXPECT_TRUE(canvas.Open(desktop.w, desktop.h));
            if (!canvas.surface)
                return problems;
            gRenderer->UpdateScale();
            SDL_RenderSetScale(canvas.renderer, scalex, scaley);
            // As the game's renderer: pictures drawn stretched frame after
            // frame are kept stretched (the same pixels, once).
            orv::KeepStretches(canvas.renderer);
            // Each loader copies the bundled assets in first.
            LoadBundledContent(mRoot);
            ApplyEdits();
            for (const std::string& line : CheckScreenContrast(desktop, canvas.surface))
                problems.push_back(line);
            ReleaseBundledContent();
            LoadBoardContent();
            ApplyEdits();
            for (const std::string& line : CheckBoardContrast(desktop, canvas.surface))
                problems.push_back(line);
            ReleaseBoardContent();
            TTextureCache::Destroy();
            canvas.Close();
        }
        return problems;
    }

    void ApplyEdits()
    {
        for (const auto& [relative, bytes] : mEdits)
            std::ofstream(fs::path(mRoot) / "assets" / relative, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Replaces the first match of a pattern in a bundled file, for the
    // test's copy; fails when the pattern is not there (the case would
    // prove nothing).
    void EditAsset(const std::string& relative, const std::string& pattern, const std::string& replacement)
    {
        const std::string before = ReadFile(SourceDir() + "/assets/" + relative);
        const std::string after =
            std::regex_replace(before, std::regex(pattern), replacement, std::regex_constants::format_first_only);
        ASSERT_NE(before, after) << relative << " has no " << pattern;
        mEdits[relative] = after;
    }

    // A picture of the test's own in place of a bundled one.
    template <class Fn> void ReplacePicture(const std::string& relative, int w, int h, Fn fn)
    {
        SDL_Surface* picture = GraphicsTest::MakePicture(w, h, fn);
        const std::string path = mRoot + "/planted.png";
        ASSERT_EQ(IMG_SavePNG(picture, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(picture);
        mEdits[relative] = ReadFile(path);
    }

    std::map<std::string, std::string> mEdits;
};

TEST_F(ContentContrast, EveryTextAndClueNumberStandsOutOnEveryDesktop)
{
    const std::vector<std::string> problems = CheckEverywhere();
    EXPECT_TRUE(problems.empty()) << JoinedContrastLines(problems);
}

} // namespace
