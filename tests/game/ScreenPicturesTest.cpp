// The bundled screen pictures as a player reads them: the ticked check box,
// titles against their header bands, captionless panels, the player list's
// chosen row, the help pictures and the menu's cloud band. Each case reads
// the shipped pictures and descriptions, not copies made by the test.
#include "game/BoardFixture.h"

#include "game/MapWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

using PicSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

PicSurface LoadShippedPicture(const std::string& name)
{
    const std::string base = SourceDir() + "/assets/" + name;
    SDL_Surface* loaded = IMG_Load((base + ".png").c_str());
    if (!loaded)
        loaded = IMG_Load((base + ".jpg").c_str());
    if (!loaded)
        return PicSurface(nullptr, SDL_FreeSurface);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return PicSurface(argb, SDL_FreeSurface);
}

Uint32 PicPixel(const SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

struct PicRgb
{
    double r, g, b;
};

PicRgb PicColour(Uint32 argb)
{
    return {double((argb >> 16) & 0xFF), double((argb >> 8) & 0xFF), double(argb & 0xFF)};
}

// A description's "AARRGGBB" colour.
PicRgb PicColour(const char* text)
{
    return PicColour(Uint32(std::strtoul(text ? text : "0", nullptr, 16)));
}

double PicLuminance(const PicRgb& c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double PicContrast(const PicRgb& a, const PicRgb& b)
{
    const double la = PicLuminance(a), lb = PicLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const TXmlElement* PicNamedObject(const TXmlElement* root, const std::string& name)
{
    for (const TXmlElement* e = root->FirstChildElement("object"); e; e = e->NextSiblingElement("object"))
        if (name == XmlGetString(e, "name", ""))
            return e;
    return nullptr;
}

class ScreenPictures : public BoardTest
{
};

TEST_F(ScreenPictures, CheckBoxTickStaysInsideItsBoxAndRisesToTheRight)
{
    const PicSurface strip = LoadShippedPicture("textures/gui/checkbox");
    ASSERT_TRUE(strip);
    const int side = strip->w;
    ASSERT_EQ(strip->h, side * 3);
    // The tick is the warm ink of the third frame.
    int left = side, right = -1, top = side, bottom = -1, rightTop = side, bottomX = -1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const Uint32 p = PicPixel(strip.get(), x, 2 * side + y);
            const PicRgb c = PicColour(p);
            if ((p >> 24) < 200 || c.r < 150 || c.b > 120 || c.r - c.b < 70)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            if (y > bottom)
                bottom = y, bottomX = x;
            if (x > right)
                right = x, rightTop = y;
            else if (x == right)
                rightTop = std::min(rightTop, y);
        }
    ASSERT_GE(right, 0) << "no tick in the ticked frame";
    // Inside the paper of the box (its dark rim is four pixels wide).
    EXPECT_GE(left, 4);
    EXPECT_GE(top, 4);
    EXPECT_LT(right, side - 4);
    EXPECT_LT(bottom, side - 4);
    // The corner of the tick is low and left of middle; the long stroke climbs to the right.
    EXPECT_LT(bottomX, side / 2 + 2);
    EXPECT_LT(rightTop, bottom - side / 3) << "the long stroke does not rise";
}

// Every row a title's glyphs can cover, from its ascent to its descent, keeps
// its colour readable against the window picture behind it.
TEST_F(ScreenPictures, TitlesReadAgainstTheirHeaderBands)
{
    struct Case
    {
        const char* file;
        const char* title;
    };
    const Case cases[] = {
        {"ui/username.xml", "caption"},       {"ui/selectdifficultymode.xml", "difficultytitle"},
        {"ui/selectuser.xml", "selectusertitle"}, {"ui/options.xml", "optionstitle"},
        {"ui/gamemenu.xml", "gamemenu_title"}, {"ui/mbok.xml", "caption"},
        {"ui/mbokcancel.xml", "caption"},      {"ui/quitgame.xml", "caption"},
        {"ui/levelname.xml", "levelname_stage"},
    };
    for (const Case& c : cases)
    {
        TXmlDocument document;
        ASSERT_EQ(document.LoadFile((SourceDir() + "/assets/" + c.file).c_str()), tinyxml2::XML_SUCCESS) << c.file;
        const TXmlElement* window = PicNamedObject(document.RootElement(), "window");
        const TXmlElement* title = PicNamedObject(document.RootElement(), c.title);
        ASSERT_TRUE(window && title) << c.file;
        const PicSurface panel = LoadShippedPicture(XmlGetString(window, "image", ""));
        ASSERT_TRUE(panel) << c.file;
        ImageFont* font = TFontRegistry::Instance()->Find(XmlGetString(title, "font", ""));
        ASSERT_NE(font, nullptr) << c.file;
        const int y = XmlGetInt(title, "y", 0), h = XmlGetInt(title, "h", 0);
        // The baseline that centres the ascent in the box, as the text image draws it.
        const int baseline = y + (font->GetAscent() + h) / 2 - 1;
        const PicRgb ink = PicColour(title->Attribute("color"));
        const int x = panel->w / 2;
        for (int row = baseline - font->GetAscent(); row < baseline + font->GetDescent(); ++row)
        {
            ASSERT_LT(row, panel->h) << c.file;
            EXPECT_GE(PicContrast(ink, PicColour(PicPixel(panel.get(), x, row))), 3.0)
                << c.file << ": title row " << row << " has no band behind it";
        }
    }
}

// The difficulty notice and the tips have no caption: their panels show no
// header band waiting for one.
TEST_F(ScreenPictures, CaptionlessPanelsShowNoEmptyBand)
{
    const PicRgb paper{0xF4, 0xF1, 0xEA};
    for (const char* name : {"textures/gui/dialog", "textures/gui/tutorialpanel"})
    {
        const PicSurface panel = LoadShippedPicture(name);
        ASSERT_TRUE(panel) << name;
        for (int row = 8; row < 36; row += 4)
            EXPECT_LT(PicContrast(paper, PicColour(PicPixel(panel.get(), panel->w / 2, row))), 1.2) << name << " row " << row;
    }
}

TEST_F(ScreenPictures, ChosenPlayerRowStandsOut)
{
    TXmlDocument document;
    ASSERT_EQ(document.LoadFile((SourceDir() + "/assets/ui/selectuser.xml").c_str()), tinyxml2::XML_SUCCESS);
    const TXmlElement* style = document.RootElement()->FirstChildElement("style");
    while (style && XmlGetString(style, "name", "") != "userrow")
        style = style->NextSiblingElement("style");
    ASSERT_NE(style, nullptr);
    const PicRgb paper{0xF4, 0xF1, 0xEA};
    // The chosen row's text on its fill, the others' text and the row under
    // the pointer on the panel's paper.
    EXPECT_GE(PicContrast(PicColour(style->Attribute("selectedcolor")), PicColour(style->Attribute("backcolor"))), 4.5);
    EXPECT_GE(PicContrast(PicColour(style->Attribute("backcolor")), paper), 3.0);
    EXPECT_GE(PicContrast(PicColour(style->Attribute("color")), paper), 4.5);
    EXPECT_GE(PicContrast(PicColour(style->Attribute("overcolor")), paper), 3.0);
}

// Pictures without clue numbers put their grid in the middle of the card.
TEST_F(ScreenPictures, HelpPicturesWithoutCluesAreCentred)
{
    for (const char* name : {"textures/help/mystery", "textures/help/labyrinth"})
    {
        const PicSurface picture = LoadShippedPicture(name);
        ASSERT_TRUE(picture) << name;
        int left = picture->w, right = -1, top = picture->h, bottom = -1;
        for (int y = 0; y < picture->h; ++y)
            for (int x = 0; x < picture->w; ++x)
            {
                const Uint32 p = PicPixel(picture.get(), x, y);
                const PicRgb c = PicColour(p);
                if ((p >> 24) != 0xFF || (c.r > 250 && c.g > 250 && c.b > 250))
                    continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        ASSERT_GE(right, 0) << name;
        EXPECT_NEAR(left, picture->w - 1 - right, 2) << name;
        EXPECT_NEAR(top, picture->h - 1 - bottom, 2) << name;
    }
}

// The menu's clouds drift right from the band's left edge: one copy of the
// picture must reach across the whole band, and its ends must meet.
TEST_F(ScreenPictures, MenuCloudBandReachesAcrossTheScreen)
{
    TXmlDocument document;
    ASSERT_EQ(document.LoadFile((SourceDir() + "/assets/scenes/backdrop.xml").c_str()), tinyxml2::XML_SUCCESS);
    const TXmlElement* cloud = document.RootElement()->FirstChildElement("object");
    while (cloud && XmlGetString(cloud, "type", "") != "cloud")
        cloud = cloud->NextSiblingElement("object");
    ASSERT_NE(cloud, nullptr);
    int rect[4] = {0, 0, 0, 0};
    ASSERT_EQ(std::sscanf(XmlGetString(cloud, "rect", "").c_str(), "%d,%d,%d,%d", &rect[0], &rect[1], &rect[2], &rect[3]), 4);
    const PicSurface strip = LoadShippedPicture(std::string("textures/") + XmlGetString(cloud, "imgclouds", ""));
    ASSERT_TRUE(strip);
    EXPECT_GE(strip->w, rect[0] + rect[2]);
    int worst = 0;
    for (int y = 0; y < strip->h; ++y)
        worst = std::max(worst, std::abs(int(PicPixel(strip.get(), 0, y) >> 24) - int(PicPixel(strip.get(), strip->w - 1, y) >> 24)));
    EXPECT_LT(worst, 40) << "the strip's ends do not meet";
}

// Before a level is solved the map shows a picture for it: within a stage,
// levels of different layouts never share one, and no plain level falls back
// to the one picture every plain level used to share.
TEST_F(ScreenPictures, UnsolvedLevelsOfAStageLookDifferent)
{
    for (int mode : {0, 1})
    {
        const TStageList& stages = StagesOfMode(mode);
        for (int stage = 0; stage < int(stages.size()); ++stage)
        {
            std::map<std::string, std::string> layoutOfPicture;
            for (int i = 0; i < CountStageLevels(stages, stage); ++i)
            {
                const TLevelInfo* level = GetLevelByIndex(GetLevelIndex(stage, i, stages), stages);
                ASSERT_NE(level, nullptr);
                const int32_t gameType =
                    level->mKind == 3 ? static_cast<const TLevelInfoMosaic*>(level)->mLayType : 0;
                const std::string picture = MapUnsolvedPicture(level->mFilename, gameType);
                EXPECT_NE(picture, MapPreviewOfGameType(0)) << mode << "/" << stage << ": " << level->mFilename;
                const auto [at, added] = layoutOfPicture.emplace(picture, level->mFilename);
                EXPECT_TRUE(added || at->second == level->mFilename)
                    << mode << "/" << stage << ": " << level->mFilename << " looks like " << at->second;
            }
        }
    }
}

} // namespace
