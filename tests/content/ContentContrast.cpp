#include "content/ContentContrast.h"

#include "app/Renderer.h"
#include "graphics/FontRegistry.h"
#include "graphics/ImageFont.h"
#include "ui/UIStyle.h"

#include <tinyxml2.h>

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// A glyph's soft edge and its shadow are part of it down to this coverage;
// its core is what reaches this share of its strongest pixel.
constexpr float kTouched = 0.03f;
constexpr float kCore = 0.8f;
// A text whose strongest pixel reaches less than this does not show at all.
constexpr float kSeen = 0.08f;
// A text whose glyphs reach the screen less than this share of what they
// reach drawn alone is partly hidden (the rest is rounding of soft edges).
constexpr double kReached = 0.85;

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int Channel(Uint32 rgb, int shift)
{
    return int((rgb >> shift) & 0xFF);
}

// Grows a mask by r pixels in every direction (a square), in place.
void Grow(std::vector<uint8_t>& mask, int w, int h, int r)
{
    if (r <= 0)
        return;
    std::vector<uint8_t> row(mask.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (mask[size_t(y * w + x)])
                for (int k = std::max(0, x - r); k <= std::min(w - 1, x + r); ++k)
                    row[size_t(y * w + k)] = 1;
    std::fill(mask.begin(), mask.end(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (row[size_t(y * w + x)])
                for (int k = std::max(0, y - r); k <= std::min(h - 1, y + r); ++k)
                    mask[size_t(k * w + x)] = 1;
}

// The middle value of each channel: neither stray edge pixels nor a
// neighbouring picture's corner move it.
Uint32 MedianColour(std::vector<Uint32>& pixels)
{
    Uint32 out = 0;
    std::vector<int> channel(pixels.size());
    for (int shift : {16, 8, 0})
    {
        for (size_t i = 0; i < pixels.size(); ++i)
            channel[i] = Channel(pixels[i], shift);
        std::nth_element(channel.begin(), channel.begin() + long(channel.size() / 2), channel.end());
        out |= Uint32(channel[channel.size() / 2]) << shift;
    }
    return out;
}

// Whether the face a font was made from is a bold one: its description's
// first line names the face ("# title: ... Sans-Bold.ttf at 30 px").
bool MadeFromBoldFace(const ImageFont& font)
{
    bool bold = false;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile("assets/fonts.xml") == tinyxml2::XML_SUCCESS && doc.RootElement())
        for (const tinyxml2::XMLElement* e = doc.RootElement()->FirstChildElement("font"); e;
             e = e->NextSiblingElement("font"))
        {
            const char* id = e->Attribute("id");
            const char* file = e->Attribute("name");
            ImageFont* registered = id && file ? TFontRegistry::Instance()->Find(id) : nullptr;
            if (!registered || registered->mData != font.mData)
                continue;
            std::ifstream in(std::string("assets/") + file, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            std::string line;
            // The descriptions are UTF-16 or 8-bit; the first line is ASCII either way.
            for (char c : bytes)
            {
                if (c == '\n')
                    break;
                if (c != '\0' && static_cast<unsigned char>(c) < 0x80)
                    line.push_back(c);
            }
            bold = line.find("Bold") != std::string::npos;
            break;
        }
    return bold;
}

} // namespace

double RelativeLuminance(Uint32 rgb)
{
    return 0.2126 * Linear(Channel(rgb, 16)) + 0.7152 * Linear(Channel(rgb, 8)) + 0.0722 * Linear(Channel(rgb, 0));
}

double ContrastRatio(Uint32 a, Uint32 b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string HexColour(Uint32 rgb)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%06X", unsigned(rgb & 0xFFFFFF));
    return buffer;
}

double TContrastMeter::Wanted(const ImageFont* font)
{
    if (!font)
        return kTextContrast;
    if (auto it = mWanted.find(font->mData); it != mWanted.end())
        return it->second;
    const int size = font->GetPointSize() > 0 ? font->GetPointSize() : font->GetDefaultPointSize();
    const bool large = size >= 24 || (size >= 19 && MadeFromBoldFace(*font));
    return mWanted[font->mData] = large ? kLargeTextContrast : kTextContrast;
}

TContrastMeter::TContrastMeter(SDL_Surface* screen, std::string prefix) : mScreen(screen), mPrefix(std::move(prefix)) {}

void TContrastMeter::Grab(const std::function<void()>& draw, Uint32 clear, std::vector<Uint32>& out)
{
    SDL_Renderer* renderer = gRenderer ? gRenderer->mRenderer : nullptr;
    if (renderer)
        SDL_RenderFlush(renderer);
    SDL_FillRect(mScreen, nullptr, clear);
    draw();
    if (renderer)
        SDL_RenderFlush(renderer);
    out.resize(size_t(mScreen->w) * size_t(mScreen->h));
    for (int y = 0; y < mScreen->h; ++y)
    {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mScreen->pixels) + y * mScreen->pitch);
        std::copy(row, row + mScreen->w, out.begin() + long(y) * mScreen->w);
    }
}

void TContrastMeter::Keep(const std::string& name) const
{
    const char* folder = std::getenv("ORV_CONTRAST_SHOTS");
    if (!folder)
        return;
    std::string file = (mPrefix + name).substr(0, 160);
    for (char& c : file)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    IMG_SavePNG(mScreen, (std::string(folder) + "/" + file + ".png").c_str());
}

float TContrastMeter::Coverage(size_t at) const
{
    if (mMarks)
        return float(mAlone[at] >> 24) / 255.0f;
    // How much of a text in white over the same text in black reaches the
    // pixel: its glyphs' coverage as the screen shows it, whatever lies over
    // it already taken off.
    int most = 0;
    for (int shift : {16, 8, 0})
        most = std::max(most, std::abs(Channel(mLight[at], shift) - Channel(mDark[at], shift)));
    return most / 255.0f;
}

TContrastMeter::Reading TContrastMeter::Read(const TContrastText& text) const
{
    const std::vector<Uint32>& shown = mShown;
    const int W = mScreen->w;
    const int H = mScreen->h;
    // The text's box on the screen, a little larger: a font's padding may
    // put a stroke a point outside the measured box.
    const int x0 = std::clamp(int(std::floor((text.x - 2) * scalex)), 0, W);
    const int y0 = std::clamp(int(std::floor((text.y - 2) * scaley)), 0, H);
    const int x1 = std::clamp(int(std::ceil((text.x + text.w + 2) * scalex)), 0, W);
    const int y1 = std::clamp(int(std::ceil((text.y + text.h + 2) * scaley)), 0, H);
    // "Around" reaches this far past the glyphs' edges.
    const int reach = std::max(3, int(std::lround(4 * scalex)));
    const int rx0 = std::max(0, x0 - reach - 1);
    const int ry0 = std::max(0, y0 - reach - 1);
    const int rx1 = std::min(W, x1 + reach + 1);
    const int ry1 = std::min(H, y1 + reach + 1);
    const int rw = rx1 - rx0;
    const int rh = ry1 - ry0;
    Reading r;
    if (x1 <= x0 || y1 <= y0 || rw <= 0 || rh <= 0)
        return r;
    float strongest = 0.0f;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const size_t at = size_t(y * W + x);
            const float c = Coverage(at);
            strongest = std::max(strongest, c);
            r.shownCoverage += c;
            if (!mMarks && !mTextsAlone.empty())
            {
                const Uint32 alone = mTextsAlone[at];
                r.aloneCoverage += std::max({Channel(alone, 16), Channel(alone, 8), Channel(alone, 0)}) / 255.0;
            }
        }
    std::vector<uint8_t> touched(size_t(rw * rh), 0);
    std::vector<uint8_t> glyphs(size_t(rw * rh), 0);
    std::vector<Uint32> core;
    for (int y = ry0; y < ry1; ++y)
        for (int x = rx0; x < rx1; ++x)
        {
            const float c = Coverage(size_t(y * W + x));
            const size_t at = size_t((y - ry0) * rw + (x - rx0));
            touched[at] = c > kTouched;
            const bool inBox = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (inBox && strongest >= kSeen && c >= 0.5f * strongest)
                glyphs[at] = 1;
            if (inBox && strongest >= kSeen && c >= kCore * strongest)
                core.push_back(shown[size_t(y * W + x)]);
        }
    Grow(touched, rw, rh, 1);
    Grow(glyphs, rw, rh, reach);
    std::vector<Uint32> around;
    for (int y = ry0; y < ry1; ++y)
        for (int x = rx0; x < rx1; ++x)
        {
            const size_t at = size_t((y - ry0) * rw + (x - rx0));
            const bool inBox = x >= x0 - reach && x < x1 + reach && y >= y0 - reach && y < y1 + reach;
            if (!touched[at] && (strongest < kSeen ? inBox : glyphs[at] != 0))
                around.push_back(shown[size_t(y * W + x)]);
        }
    if (around.empty())
        return r;
    r.around = MedianColour(around);
    if (core.empty())
    {
        // Nothing of it reaches the screen: it is as faint as can be.
        r.ink = r.around;
        return r;
    }
    r.seen = true;
    r.ink = MedianColour(core);
    r.ratio = ContrastRatio(r.ink, r.around);
    return r;
}

std::string TContrastMeter::Said(const Reading& r, double wanted)
{
    char ratio[64];
    std::snprintf(ratio, sizeof ratio, "%.2f:1, wants %.1f:1", std::floor(r.ratio * 100.0) / 100.0, wanted);
    return (r.seen ? std::string() : "does not reach the screen: ") + HexColour(r.ink) + " on " + HexColour(r.around) +
           ", contrast " + ratio;
}

void TContrastMeter::MeasureTexts(const std::function<void()>& draw, const std::function<void(const TUIColor*)>& ink,
                                  const std::vector<TContrastText>& texts, const std::function<void()>& alone)
{
    if (texts.empty())
        return;
    Grab(draw, 0xFFF4F1EAu, mShown);
    Keep(texts.front().where);
    const TUIColor white{1.0f, 1.0f, 1.0f, 1.0f};
    const TUIColor black{0.0f, 0.0f, 0.0f, 1.0f};
    ink(&white);
    Grab(draw, 0xFFF4F1EAu, mLight);
    ink(&black);
    Grab(draw, 0xFFF4F1EAu, mDark);
    mTextsAlone.clear();
    if (alone)
    {
        ink(&white);
        Grab(alone, 0xFF000000u, mTextsAlone);
    }
    ink(nullptr);
    mMarks = false;
    for (const TContrastText& text : texts)
    {
        const Reading r = Read(text);
        if (r.ratio < text.wanted)
            mProblems.push_back(mPrefix + text.where + ": " + Said(r, text.wanted));
        if (r.aloneCoverage > 0.0 && r.shownCoverage < kReached * r.aloneCoverage)
        {
            char share[96];
            std::snprintf(share, sizeof share, "partly hidden: %d%% of its glyphs reach the screen, wants %d%%",
                          int(std::floor(100.0 * r.shownCoverage / r.aloneCoverage)),
                          int(std::lround(100.0 * kReached)));
            mProblems.push_back(mPrefix + text.where + ": " + share);
        }
    }
}

void TContrastMeter::MeasureMarks(const std::string& group, const std::function<void()>& draw,
                                  const std::function<void()>& drawMarks, const std::vector<TContrastText>& marks)
{
    if (marks.empty())
        return;
    Grab(draw, 0xFF000000u, mShown);
    Keep(group);
    // The marks alone over a clear canvas: their alpha is their coverage.
    Grab(drawMarks, 0x00000000u, mAlone);
    mMarks = true;
    int faint = 0;
    const TContrastText* faintest = nullptr;
    Reading worst;
    for (const TContrastText& mark : marks)
    {
        const Reading r = Read(mark);
        if (r.ratio >= mark.wanted)
            continue;
        ++faint;
        if (!faintest || r.ratio < worst.ratio)
        {
            faintest = &mark;
            worst = r;
        }
    }
    if (faintest)
        mProblems.push_back(mPrefix + group + ": " + std::to_string(faint) + " of " + std::to_string(marks.size()) +
                            " below " + (faintest->wanted == kTextContrast ? "4.5:1" : "3:1") + ", the faintest " +
                            faintest->where + ": " + Said(worst, faintest->wanted));
}
