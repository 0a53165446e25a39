#pragma once
// SDL's software renderer drawing into a surface, installed as the game's
// renderer for the test, and the comparison with a reference image.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

// A surface with SDL's software renderer drawing into it, installed as the
// game's renderer (gRenderer, scale 1) while open.
struct TestCanvas
{
    ::testing::AssertionResult Open(int width, int height);
    // Destroys the renderer (textures let go first) and the surface.
    void Close();
    void Clear(Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255);
    // The colour at a pixel as 0xAARRGGBB.
    Uint32 PixelAt(int x, int y) const;
    // For a picture drawn in white over black: 1 where the pixel was drawn
    // whole, 0 where it was not drawn, -1 on a blended edge.
    int WhiteOverBlack(int x, int y) const;
    // Whether the pixel and its eight neighbours are alike by WhiteOverBlack,
    // so that no renderer's rounding at an edge decides (x, y not on the border).
    bool SettledWhiteOverBlack(int x, int y) const;

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

class SoftwareRendererTest : public ::testing::Test
{
protected:
    // Size of the drawing surface; override before SetUp runs.
    int mWidth = 64;
    int mHeight = 64;

    void SetUp() override;
    void TearDown() override;
    // Fills the surface with one colour.
    void Clear(Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255);
    // The colour at a pixel as 0xAARRGGBB.
    Uint32 PixelAt(int x, int y) const;

    TestCanvas mCanvas;
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

// Compares a surface with tests/reference/<name>.png, channel by channel.
// On a mismatch the actual and the difference images are written into the
// build tree and named in the failure message. With ORV_UPDATE_REFERENCES=1
// in the environment the reference is written instead (look at it before
// committing it).
::testing::AssertionResult MatchesReference(SDL_Surface* surface, const std::string& name, int tolerance);
