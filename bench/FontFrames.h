#pragma once
// FontBench's line of the bundled body font and one frame of each of its
// sides: the line drawn 1,000 times through the font, and the same glyph
// copies and state calls made directly.
#include "bench/BenchCanvas.h"
#include "app/Renderer.h"
#include "platform/OpaqueBlend.h"
#include "graphics/FontRegistry.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace font_bench {


constexpr int kLinesPerFrame = 1000;
inline const std::u16string kLine = u"Orvalle paints the picture cell by cell: \u00c5ngstr\u00f6m, \u0141\u00f3d\u017a 42!";

struct Screen
{
    Screen()
    {
        TFontRegistry::Instance()->Load(XmlLoadShared("fonts.xml"));
        XmlFreeShared();
        font = TFontRegistry::Instance()->Find("body");
        if (!font || !font->mData->mLoaded)
            std::abort();
    }
    ~Screen()
    {
        TFontRegistry::Destroy();
    }

    BenchCanvas canvas;
    ImageFont* font = nullptr;
};

inline void OurFrame(Screen& screen)
{
    for (int i = 0; i < kLinesPerFrame; ++i)
        screen.font->DrawString(20, 30 + (i % 24) * 30, kLine, 0xFF2B2D42, nullptr, true);
}

// The layout of each of the 24 rows is taken once from the font (in its draw
// order); every frame sets each glyph's colour, blend and alpha and copies
// its rectangle, as the font's draw does.
struct RawGlyphs
{
    struct Glyph
    {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
        Uint8 r, g, b, a;
    };

    explicit RawGlyphs(Screen& screen) : renderer(screen.canvas.renderer), rows(24)
    {
        ImageFont& font = *screen.font;
        for (int row = 0; row < 24; ++row)
        {
            font.DrawStringEx(20, 30 + row * 30, kLine, 0xFF2B2D42, nullptr, nullptr, nullptr, false);
            for (GlyphRecord* head : gOrderHeads)
                for (const GlyphRecord* r = head; r; r = r->next)
                {
                    // The font's draw skips a glyph without texture or alpha before any SDL call.
                    if (!r->texture || !*r->texture || (r->colour >> 24) == 0)
                        continue;
                    const GlyphRect& s = r->source;
                    rows[size_t(row)].push_back({(*r->texture)->GetSDLTexture(),
                                                 {s.x, s.y, s.width, s.height},
                                                 {float(r->x), float(r->y), float(s.width), float(s.height)},
                                                 Uint8(r->colour >> 16), Uint8(r->colour >> 8), Uint8(r->colour),
                                                 Uint8(r->colour >> 24)});
                }
        }
    }
    void Frame()
    {
        for (int i = 0; i < kLinesPerFrame; ++i)
            for (const Glyph& g : rows[size_t(i % 24)])
            {
                SDL_SetTextureColorMod(g.texture, g.r, g.g, g.b);
                SDL_SetTextureBlendMode(g.texture, OpaqueBlend(SDL_BLENDMODE_BLEND, g.texture, g.a));
                SDL_SetTextureAlphaMod(g.texture, g.a);
                if (g.src.w > 0 && g.src.h > 0)
                    SDL_RenderCopyF(renderer, g.texture, &g.src, &g.dst);
            }
    }

    SDL_Renderer* renderer = nullptr;
    std::vector<std::vector<Glyph>> rows;
};

} // namespace font_bench
