#pragma once
// ImageDrawBench's 2,000 interface pictures and one frame of each of its
// sides: drawn through StaticImage, and the same copies by raw
// SDL_RenderCopyExF calls.
#include "bench/BenchCanvas.h"
#include "app/Renderer.h"
#include "platform/OpaqueBlend.h"
#include "graphics/StaticImage.h"
#include "graphics/TextureCache.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace image_bench {


constexpr int kImagesPerFrame = 2000;

// The small interface pictures a screen is made of.
const char* const kPictures[] = {"textures/gui/star",  "textures/gui/stargrey", "textures/gui/heart",
                                 "textures/gui/hint",  "textures/gui/clock",    "textures/gui/cross",
                                 "textures/gui/cell",  "textures/demo/badge",   "textures/gui/button"};

struct Screen
{
    Screen()
    {
        for (const char* name : kPictures)
        {
            textures.push_back(TTextureCache::Get(name));
            if (!textures.back())
                std::abort();
        }
    }
    ~Screen()
    {
        textures.clear();
    }

    BenchCanvas canvas;
    std::vector<TTextureRef> textures;
};


// One scene, the same for both paths: positions spread over the screen,
// every fourth image centred; with turned set, every third one also turns
// and every fifth is scaled 1.5.
struct Sprite
{
    size_t texture;
    float x, y;
    bool centred;
    float angle;
    float scale;
};

inline std::vector<Sprite> MakeScene(bool turned)
{
    std::vector<Sprite> scene;
    for (int i = 0; i < kImagesPerFrame; ++i)
    {
        Sprite s;
        s.texture = size_t(i) % (sizeof(kPictures) / sizeof(kPictures[0]));
        s.x = float((i * 137) % 1300);
        s.y = float((i * 71) % 720);
        s.centred = i % 4 == 0;
        s.angle = (turned && i % 3 == 0) ? float(i % 360) * 0.017453292f : 0.0f;
        s.scale = (turned && i % 5 == 0) ? 1.5f : 1.0f;
        scene.push_back(s);
    }
    return scene;
}

// Our side: one StaticImage a sprite.
struct OurImages
{
    OurImages(bool turned) : images(kImagesPerFrame)
    {
        const std::vector<Sprite> scene = MakeScene(turned);
        for (size_t i = 0; i < scene.size(); ++i)
        {
            images[i].SetImage(kPictures[scene[i].texture]);
            images[i].SetPosition(scene[i].x, scene[i].y, scene[i].centred ? 1 : 0);
            images[i].SetAngle(scene[i].angle);
            images[i].SetScale(scene[i].scale);
        }
    }
    void Frame()
    {
        for (StaticImage& image : images)
            image.Draw(1.0f);
    }

    std::vector<StaticImage> images;
};

// The raw side: the same textures and places, straight to SDL.
struct RawImages
{
    RawImages(Screen& screen, bool turned) : screen(screen), scene(MakeScene(turned))
    {
        for (const TTextureRef& t : screen.textures)
        {
            textures.push_back(t->GetSDLTexture());
            SDL_SetTextureColorMod(t->GetSDLTexture(), 255, 255, 255);
            SDL_SetTextureAlphaMod(t->GetSDLTexture(), 255);
            SDL_SetTextureBlendMode(t->GetSDLTexture(), OpaqueBlend(SDL_BLENDMODE_BLEND, t->GetSDLTexture(), 255));
        }
    }
    void Frame()
    {
        for (const Sprite& s : scene)
        {
            const TTexture* t = screen.textures[s.texture].Get();
            const float w = float(t->GetWidth()) * s.scale;
            const float h = float(t->GetHeight()) * s.scale;
            SDL_FRect dst{s.x, s.y, w, h};
            if (s.centred)
            {
                dst.x -= w * 0.5f;
                dst.y -= h * 0.5f;
            }
            // The same pivot as StaticImage: the centre of a centred image,
            // the top-left corner of the others.
            const SDL_FPoint centre = s.centred ? SDL_FPoint{w * 0.5f, h * 0.5f} : SDL_FPoint{0.0f, 0.0f};
            SDL_RenderCopyExF(screen.canvas.renderer, textures[s.texture], nullptr, &dst, Degrees(s.angle), &centre,
                              SDL_FLIP_NONE);
        }
    }

    // The engine hands SDL a turn within a ten-thousandth of a degree of a
    // right angle as that right angle, which SDL draws faster.
    static double Degrees(float radians)
    {
        const double degrees = double(radians) * (180.0 / M_PI);
        const double quarters = std::round(degrees / 90.0);
        return std::fabs(degrees - quarters * 90.0) < 1.0e-4 ? quarters * 90.0 : degrees;
    }

    Screen& screen;
    const std::vector<Sprite> scene;
    std::vector<SDL_Texture*> textures;
};

} // namespace image_bench
