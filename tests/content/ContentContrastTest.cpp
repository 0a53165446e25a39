// The contrast pass of the content check: the bundled screens and boards
// drawn on each desktop, every text and clue number measured against what
// lies around it; a copy with a faint text and a pale panel over a level's
// clues names both; a copy with check boxes over two labels and a pale
// picture over a line of a help page names all three; and one table plants
// a fault for each of the pass's other measurements, each naming its line.
#include "content/BundledScreens.h"
#include "content/ContentContrast.h"
#include "content/ContentFit.h"
#include "game/BoardFixture.h"
#include "mosaic/MosaicColorClues.h"
#include "mosaic/MosaicLayoutInfo.h"
#include "platform/KeptStretch.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <functional>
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
    std::vector<std::string> CheckEverywhere(const std::vector<TDesktopSize>& desktops = DesktopSizes(),
                                             bool boards = true, const TContrastScope& scope = {},
                                             bool screens = true)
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
            if (screens)
            {
                LoadBundledContent(mRoot);
                ApplyEdits();
                for (const std::string& line : CheckScreenContrast(desktop, canvas.surface, scope))
                    problems.push_back(line);
                ReleaseBundledContent();
            }
            if (!boards)
            {
                TTextureCache::Destroy();
                canvas.Close();
                continue;
            }
            LoadBoardContent();
            ApplyEdits();
            // What the board's loader read before the edits, read again.
            if (mEdits.count("ui/interface.xml"))
            {
                TUIInfoHolder::Global().Clear();
                TUIInfoHolder::Global().LoadFile("ui/interface.xml");
            }
            if (mEdits.count("stages.xml"))
            {
                ReleaseStageCatalogue();
                LoadStages();
            }
            if (mBeforeBoards)
                mBeforeBoards();
            for (const std::string& line : CheckBoardContrast(desktop, canvas.surface, scope))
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
        // Edits of one file build on each other.
        const auto edited = mEdits.find(relative);
        const std::string before =
            edited != mEdits.end() ? edited->second : ReadFile(SourceDir() + "/assets/" + relative);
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
    // Runs with the board's content loaded, before the boards are measured.
    std::function<void()> mBeforeBoards;
};

TEST_F(ContentContrast, EveryTextAndClueNumberStandsOutOnEveryDesktop)
{
    const std::vector<std::string> problems = CheckEverywhere();
    EXPECT_TRUE(problems.empty()) << JoinedContrastLines(problems);
}

// The back picture of a frame record of the catalogue.
std::string FrameBackPicture(const std::string& id)
{
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile((SourceDir() + "/assets/stages.xml").c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement())
        return "";
    const tinyxml2::XMLElement* frames = doc.RootElement()->FirstChildElement("frames");
    for (const tinyxml2::XMLElement* f = frames ? frames->FirstChildElement("frame") : nullptr; f;
         f = f->NextSiblingElement("frame"))
        if (f->Attribute("id", id.c_str()) && f->Attribute("back"))
            return f->Attribute("back");
    return "";
}

// The numbers of a level's first row of clues of its first colour, as the
// board places them (design points).
SDL_Rect FirstRowClues(const TLevelInfoMosaic& level, int& count)
{
    SDL_Rect out{0, 0, 0, 0};
    count = 0;
    MosaicLayout_t layout;
    if (!layout.Load(level.mFilename, &level, level.mTileset, &FindLayoutInfo(level.mInfo), false) ||
        layout.mColorClues.empty() || layout.mColorClues[0]->mRowNumbers.empty())
        return out;
    for (const TMosaicNumberItem* number : layout.mColorClues[0]->mRowNumbers[0])
    {
        if (number->mNumber <= 0)
            continue;
        const SDL_Rect box{number->mX, number->mY - 2, number->mWidth, number->mHeight};
        SDL_UnionRect(count == 0 ? &box : &out, &box, &out);
        ++count;
    }
    return out;
}

TEST_F(ContentContrast, AFaintTextAndAPalePanelOverAClueAreEachReported)
{
    // A label of the options dialog in a pale grey on its pale panel.
    EditAsset("ui/options.xml", "name=\"musiclbl\" type=\"imagetext\" style=\"label\"",
              "name=\"musiclbl\" type=\"imagetext\" font=\"body\" color=\"FFD2CCC0\"");
    // The back picture of the seventh level's frame made clear but for a
    // pale panel over the first row of its first colour's clues (the clues
    // elsewhere stand on the bare paper; no other level has that frame).
    int covered = 0;
    mBeforeBoards = [&] {
        ASSERT_GE(Stages().size(), 2u);
        const TStageInfo& stage = *Stages()[1];
        const auto& level = *static_cast<const TLevelInfoMosaic*>(stage.mLevels.at(0));
        const std::string frameId = level.mFrame.empty() ? stage.mFrame : level.mFrame;
        const TFrameInfo* frame = FindFrameInfo(frameId);
        ASSERT_NE(frame, nullptr);
        const SDL_Rect clues = FirstRowClues(level, covered);
        ASSERT_GT(covered, 0);
        const std::string picture = FrameBackPicture(frameId);
        ASSERT_FALSE(picture.empty());
        SDL_Surface* shipped = IMG_Load((SourceDir() + "/assets/" + picture + ".png").c_str());
        ASSERT_NE(shipped, nullptr);
        const SDL_Rect panel{clues.x - frame->mXBack - 2, clues.y - frame->mYBack - 2, clues.w + 4, clues.h + 4};
        SDL_Surface* back = GraphicsTest::MakePicture(shipped->w, shipped->h, [&](int x, int y) {
            const SDL_Point p{x, y};
            return SDL_PointInRect(&p, &panel) ? 0xDCF4F1EAu : 0x00000000u;
        });
        SDL_FreeSurface(shipped);
        ASSERT_EQ(IMG_SavePNG(back, (mRoot + "/assets/" + picture + ".png").c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(back);
    };
    const std::string report = JoinedContrastLines(CheckEverywhere());
    for (const TDesktopSize& desktop : DesktopSizes())
    {
        const std::string at = std::to_string(desktop.w) + "x" + std::to_string(desktop.h) + ": ";
        EXPECT_NE(report.find(at + "ui/options.xml: musiclbl \"Music\": #"), std::string::npos) << at << "\n" << report;
        // Exactly the covered numbers of that colour, the faintest among them.
        const std::string clues =
            at + "board: stages stage 2 level 1 layouts/level07.xml \"Sunset\" colour 1 clue numbers: ";
        const size_t line = report.find(clues);
        ASSERT_NE(line, std::string::npos) << at << "\n" << report;
        const std::string said = report.substr(line, report.find('\n', line) - line);
        EXPECT_EQ(said.find(clues + std::to_string(covered) + " of "), 0u) << covered << " covered: " << said;
        EXPECT_NE(said.find("below 4.5:1, the faintest row 1 clue"), std::string::npos) << said;
    }
}

TEST_F(ContentContrast, TextsUnderAControlOrAPalePanelDrawnOverThemAreEachReported)
{
    // A check box drawn over the middle of "Music" and of "Sounds" in the
    // options: later controls over the two labels, hiding part of each.
    EditAsset("ui/options.xml", "(<object name=\"menu\" )",
              "<object name=\"plantedmusic\" type=\"button\" image=\"textures/gui/checkbox\" states=\"3\" "
              "checkbox=\"1\" x=\"56\" y=\"206\"/>\n  <object name=\"plantedsound\" type=\"button\" "
              "image=\"textures/gui/checkbox\" states=\"3\" checkbox=\"1\" x=\"60\" y=\"250\"/>\n  $1");
    // A pale panel over the first half of the help's first line: a page's
    // pictures are drawn after its texts, and no control of the window.
    ReplacePicture("textures/help/plantedpanel.png", 150, 28, [](int, int) { return 0xDCF4F1EAu; });
    EditAsset("help.xml", "(<image x=\"40\" y=\"80\" image=\"textures/help/clues\"/>)",
              "$1\n    <image x=\"330\" y=\"80\" image=\"textures/help/plantedpanel\"/>");
    // The screens alone, on the desktop that stretches the design unevenly.
    const std::vector<TDesktopSize> desktops = {DesktopSizes().front()};
    const std::string report = JoinedContrastLines(CheckEverywhere(desktops, false));
    for (const TDesktopSize& desktop : desktops)
    {
        const std::string at = std::to_string(desktop.w) + "x" + std::to_string(desktop.h) + ": ";
        for (const char* line : {"ui/options.xml: musiclbl \"Music\": covered by plantedmusic at ",
                                 "ui/options.xml: musiclbl \"Music\": partly hidden: ",
                                 "ui/options.xml: soundlbl \"Sounds\": covered by plantedsound at ",
                                 "ui/options.xml: soundlbl \"Sounds\": partly hidden: ",
                                 "ui/help.xml: help.xml: page 0 \"Each picture hides behind its clues.\": partly "
                                 "hidden: "})
            EXPECT_NE(report.find(at + line), std::string::npos) << at << line << "\n" << report;
        // Nothing else is reported.
        size_t lines = 0;
        for (size_t p = report.find(at); p != std::string::npos; p = report.find(at, p + 1))
            ++lines;
        EXPECT_EQ(lines, 5u) << report;
    }
}

// One fault planted in the bundled files, the part of the pass that meets
// it, and the line it must produce (a pattern, after the desktop).
struct PlantedFault
{
    const char* measurement;
    struct Edit
    {
        const char* file;
        const char* pattern;
        const char* replacement;
    };
    std::vector<Edit> edits;
    struct Picture
    {
        const char* file;
        int w;
        int h;
        // One colour for the band of rows [top, bottom), another for the rest.
        int top;
        int bottom;
        Uint32 band;
        Uint32 rest;
    };
    std::vector<Picture> pictures;
    bool screens;
    TContrastScope scope;
    const char* line;
};

TContrastScope ScreensOnly(std::vector<std::string> screens)
{
    TContrastScope scope;
    scope.screens = std::move(screens);
    scope.levels = {"none"};
    scope.tipArrows = scope.map = scope.moments = false;
    return scope;
}

TContrastScope BoardOnly(std::vector<std::string> levels, bool moments = false, bool tipArrows = false,
                         bool map = false)
{
    TContrastScope scope;
    scope.levels = std::move(levels);
    scope.moments = moments;
    scope.tipArrows = tipArrows;
    scope.map = map;
    return scope;
}

TEST_F(ContentContrast, EachMeasurementReportsItsPlantedFault)
{
    const Uint32 paper = 0xFFF4F1EAu;
    const Uint32 calm = 0xFF3D5A80u;
    const PlantedFault faults[] = {
        {"an earlier control whose edge runs into a text",
         {{"ui/options.xml", "(<object name=\"musiclbl\" )",
           "<object name=\"plantedbefore\" type=\"button\" image=\"textures/gui/checkbox\" states=\"3\" "
           "checkbox=\"1\" x=\"24\" y=\"206\"/>\n  $1"}},
         {}, true, ScreensOnly({"ui/options.xml"}),
         "ui/options\\.xml: musiclbl \"Music\": crossed by the edge of plantedbefore at "},
        {"hover faces",
         {},
         // The pointed-at face of the dialog buttons as pale as their captions.
         {{"textures/gui/dlgbutton.png", 140, 160, 40, 80, paper, calm}},
         true, ScreensOnly({"ui/options.xml"}), "ui/options\\.xml: ok \\(pointed at\\) \"[^\"]+\": #"},
        {"board texts over an open secret",
         {},
         // A ground that lets the backdrop through: light over a light
         // backdrop, dark over the secret's shade.
         {{"textures/gui/gamescreen/timerground.png", 110, 44, 0, 44, 0x33FFFFFFu, 0}},
         false, BoardOnly({"stages stage 1 level 4"}),
         "board: stages stage 1 level 4 \\S+ secret 1 \\S+: TimerValueLbl \"[^\"]+\": #"},
        {"tip arrows",
         {{"ui/interface.xml", "(<object name=\"TipHint\" [^\\n]*\\n\\s*<arrow) x=\"1300\"", "$1 x=\"600\""}},
         {}, false, BoardOnly({"none"}, false, true),
         "ui/interface\\.xml: tutorial step TipHint: arrow 1 at 600,660 turned 0: its point \\(\\d+,\\d+\\) is not on "
         "hintbtn"},
        {"the level name window",
         {{"ui/levelname.xml", "(name=\"levelname_stage\"[^>]*color=\")FF3D5A80", "$1FFE9E5DC"}},
         {}, false, BoardOnly({"stages stage 1 level 1"}),
         "board: stages stage 1 level 1 \\S+: ui/levelname\\.xml: levelname_stage \"[^\"]+\": #"},
        {"the combo badge",
         {{"ui/combo.xml", "textures/effect/combo1", "textures/effect/plantedbadge"},
          {"ui/combo.xml", "textures/effect/combo2", "textures/effect/plantedbadge"},
          {"ui/combo.xml", "textures/effect/combo3", "textures/effect/plantedbadge"},
          {"ui/combo.xml", "textures/effect/combo4", "textures/effect/plantedbadge"}},
         // The badge in the number's own blue.
         {{"textures/effect/plantedbadge.png", 110, 72, 0, 72, 0xFF0000FFu, 0}},
         false, BoardOnly({"stages stage 1 level 1"}),
         "board: stages stage 1 level 1 \\S+ combo: combo number \"\\d+\": #"},
        {"texts the game fills in",
         {{"ui/mainmenu.xml", "(name=\"namelbl\"[^>]*color=\")FF3D5A80", "$1FFF4F1EA"}},
         {}, true, ScreensOnly({"ui/mainmenu.xml"}), "ui/mainmenu\\.xml: namelbl \"Wilhelmina\": #"},
        {"controls hidden at rest, where they show",
         {{"ui/interface.xml", "(name=\"skipsecretbtn\"[^>]*rect=\"1180)\\.570", "$1.676"}},
         {}, false, BoardOnly({"stages stage 1 level 4"}, true),
         "board: stages stage 1 level 4 \\S+ \\(a second secret open\\): skipsecretbtn at 1180,676 160x44 and hintbtn "
         "at 1180,690 160x44 cover each other"},
        {"the map's frames",
         {{"ui/map.xml", "(name=\"BoardXY\" type=\"rect\") x=\"60\"", "$1 x=\"24\""}},
         {}, false, BoardOnly({"none"}, false, false, true),
         "ui/map\\.xml \\(stages stage 1\\): level 1: its frame at 24,150 150x130 runs out of its panel at 40,"},
        {"the map's hover captions",
         // The second level a three-colour one (captioned), the plate far wider than the panel.
         {{"stages.xml", "(filename=\"level02\\.xml\" laytype=)\"0\"", "$1\"1\""}},
         {{"textures/map/plashka_mini.png", 880, 30, 0, 30, 0xFFF2CC8Fu, 0}},
         false, BoardOnly({"none"}, false, false, true),
         "ui/map\\.xml \\(stages stage 1\\): level 2 \"[^\"]+\": its caption's plate at -?\\d+,\\d+ 880x30 runs out of its "
         "panel at 40,"},
        {"a ground without a text",
         // Around the first colour swatch: the board shows a ground that holds
         // a visible control, and no text stands on this one.
         {{"ui/interface.xml", "(<object name=\"imageground2\"[^\\n]*\\n)",
           "$1  <object name=\"imageground3\" type=\"image\" image=\"textures/gui/gamescreen/timerground\" x=\"4\" "
           "y=\"158\"/>\n"}},
         {}, false, BoardOnly({"stages stage 1 level 1"}),
         "board: stages stage 1 level 1 \\S+: ground imageground3 at 4,158 110x44 is drawn without a text"},
    };
    // On the desktop that stretches the design unevenly.
    const std::vector<TDesktopSize> desktops = {DesktopSizes().front()};
    const std::string at = std::to_string(desktops[0].w) + "x" + std::to_string(desktops[0].h) + ": ";
    for (const PlantedFault& fault : faults)
    {
        SCOPED_TRACE(fault.measurement);
        mEdits.clear();
        for (const PlantedFault::Edit& edit : fault.edits)
            EditAsset(edit.file, edit.pattern, edit.replacement);
        for (const PlantedFault::Picture& p : fault.pictures)
            ReplacePicture(p.file, p.w, p.h, [&p](int, int y) { return y >= p.top && y < p.bottom ? p.band : p.rest; });
        const std::string report =
            JoinedContrastLines(CheckEverywhere(desktops, !fault.screens, fault.scope, fault.screens));
        EXPECT_TRUE(std::regex_search(report, std::regex(at + fault.line))) << fault.line << "\n" << report;
    }
    mEdits.clear();
}

} // namespace
