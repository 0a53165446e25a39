#pragma once
// Contrast measured on drawn pixels. A screen is drawn as the player sees it,
// and again with every text in white and then in black (clue numbers: the
// numbers alone over a clear canvas), which tells where each glyph reaches the
// screen and how much of it does. The ink is the drawn colour at the core of
// the strokes, the background the drawn colour around them, past their soft
// edges and shadows; the two are compared by relative luminance, as text
// contrast is usually measured. Each text below its figure is one line: the
// desktop, where it stands, the two colours and the ratio. A text is also
// drawn alone, over nothing: one whose glyphs reach the screen clearly less
// than they do alone is partly hidden by something drawn over it, however
// well what still shows stands out.
#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class FontData;
class ImageFont;
struct TUIColor;

// The figures asked of text: large text (24 px and up, or bold from 19 px)
// may have less.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLargeTextContrast = 3.0;

// A colour as 0xRRGGBB.
double RelativeLuminance(Uint32 rgb);
double ContrastRatio(Uint32 a, Uint32 b);
std::string HexColour(Uint32 rgb);

// What to measure and where it is drawn (design points).
struct TContrastText
{
    std::string where;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    double wanted = kTextContrast;
};

class TContrastMeter
{
public:
    // screen: the renderer's surface (32-bit ARGB); prefix starts every line.
    TContrastMeter(SDL_Surface* screen, std::string prefix);

    // draw paints the whole screen; ink paints every listed text in the
    // colour given, or in its own colour for null; alone, when given, paints
    // the listed texts and nothing else. Each text is one result.
    void MeasureTexts(const std::function<void()>& draw, const std::function<void(const TUIColor*)>& ink,
                      const std::vector<TContrastText>& texts, const std::function<void()>& alone = nullptr);
    // draw paints the whole screen; drawMarks paints the marks alone. The
    // marks are one group (a level's clue numbers of one colour): a group
    // with faint marks is one line, naming how many and the faintest.
    void MeasureMarks(const std::string& group, const std::function<void()>& draw,
                      const std::function<void()>& drawMarks, const std::vector<TContrastText>& marks);

    // The figure a text in this font must reach: its size, and whether the
    // face its description names is a bold one.
    double Wanted(const ImageFont* font);
    // A line of its own (a screen that could not be measured).
    void Problem(const std::string& line) { mProblems.push_back(mPrefix + line); }
    // The screen as draw paints it over a clear one colour, row by row.
    void Drawn(const std::function<void()>& draw, Uint32 clear, std::vector<Uint32>& out) { Grab(draw, clear, out); }
    int Width() const { return mScreen->w; }
    int Height() const { return mScreen->h; }
    const std::vector<std::string>& Problems() const { return mProblems; }

    // One mark or text measured: its ink, what lies around it, and whether
    // any of it reached the screen.
    struct Reading
    {
        bool seen = false;
        Uint32 ink = 0;
        Uint32 around = 0;
        double ratio = 1.0;
        // The glyphs' coverage summed over the text's box: on the screen,
        // and drawn alone (0 when not drawn alone).
        double shownCoverage = 0.0;
        double aloneCoverage = 0.0;
    };

private:
    // The screen as draw paints it over a clear one colour.
    void Grab(const std::function<void()>& draw, Uint32 clear, std::vector<Uint32>& out);
    // How much of the measured glyphs reaches a pixel (0 to 1).
    float Coverage(size_t at) const;
    Reading Read(const TContrastText& text) const;
    // With ORV_CONTRAST_SHOTS naming a folder, the screen as measured is
    // written there to be looked at.
    void Keep(const std::string& name) const;
    static std::string Said(const Reading& r, double wanted);

    SDL_Surface* mScreen;
    std::string mPrefix;
    // The screen as shown, and with the texts in white and in black, or
    // the marks alone (kept from one measure to the next).
    std::vector<Uint32> mShown;
    std::vector<Uint32> mLight;
    std::vector<Uint32> mDark;
    std::vector<Uint32> mAlone;
    // The texts alone in white over black (empty when not drawn alone).
    std::vector<Uint32> mTextsAlone;
    bool mMarks = false;
    // The figure of each font met (by its shared data).
    std::map<const FontData*, double> mWanted;
    std::vector<std::string> mProblems;
};
