// ParticleSystem: the shared random table, the description keys and the
// texture rectangles, emission counts with the carried remainder, births
// along the emitter's move, every emission area (and the mended degenerate
// ones), movement, lifetimes, the pool limit and a reference burst.
#include "GraphicsFixture.h"

#include "app/IniFile.h"
#include "graphics/ParticleSystem.h"
#include "platform/Random.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class ParticleSystemTest : public GraphicsTest
{
protected:
    // Cursor() is called first so that the table exists. It is then refilled from seed 1 with the
    // cursor at 0. The rectangle counter is static and shared by every emitter, so it is reset
    // too, or results would depend on which tests ran before.
    void SetUp() override
    {
        GraphicsTest::SetUp();
        CopyAsset("textures/fx/particles.png");
        // The table is made on its first use; refill it from a known seed.
        ParticleRandom::Cursor();
        orv::SeedRand(1);
        ParticleRandom::Fill();
        ParticleRandom::SetCursor(0);
        ParticleSystem::sRectCounter = 0;
    }

    // Reads a description given as INI text into the emitter.
    static void Describe(ParticleSystem& ps, const std::string& ini)
    {
        IniFile_t file;
        file.Parse(ini.data(), ini.size(), true);
        // A failed load stops only this helper. The calling test goes on.
        ASSERT_TRUE(ps.LoadInfo(file, "Default"));
    }
};

TEST_F(ParticleSystemTest, RandomTableComesFromThe15BitGenerator)
{
    orv::SeedRand(12345);
    ParticleRandom::Fill();
    orv::SeedRand(12345);
    int32_t largest = 0;
    for (size_t i = 0; i < ParticleRandom::kSize; ++i)
    {
        const int32_t expected = orv::Rand();
        // After the same seed, entry i of the table equals the i-th Rand() result.
        ASSERT_EQ(ParticleRandom::At(i), expected) << i;
        largest = std::max(largest, expected);
    }
    EXPECT_LE(largest, 32767);
    EXPECT_GT(largest, 32000);
    // rnd(a, b) = a + (b - a) / 32767 x table[cursor]; the cursor wraps at 65536.
    ParticleRandom::SetCursor(65535);
    ASSERT_EQ(ParticleRandom::Cursor(), 65535);
    EXPECT_FLOAT_EQ(ParticleRandom::Range(-2.0f, 2.0f), -2.0f + 4.0f / 32767.0f * float(ParticleRandom::At(65535)));
    EXPECT_EQ(ParticleRandom::Cursor(), 0);
}

TEST_F(ParticleSystemTest, MissingDescriptionRunsWithTheDefaultsAndDrawsNothing)
{
    // The description file does not exist, so the emitter keeps its defaults: stopped, 50 per
    // second, lifetime −1 (endless) and no image.
    ParticleSystem ps("particles/none.ini", TCountedRef<TTexture>());
    EXPECT_TRUE(ps.mStopped);
    EXPECT_EQ(ps.mInfo.mEmission, 50);
    EXPECT_FLOAT_EQ(ps.mInfo.mLifetime, -1.0f);
    EXPECT_EQ(ps.mInfo.mImageRef.Get(), nullptr);
    ps.Fire();
    EXPECT_FLOAT_EQ(ps.mAge, -1.0f);
    ps.Update(0.1f);
    ps.MoveTo(0.1f);
    // 50 per second × 0.1 s = 5 births, which are not drawn because there is no image.
    EXPECT_EQ(ps.mLiveCount, 5);
    Clear(0, 0, 0);
    ps.Render(1.0f, 32, 32);
    Present();
    EXPECT_EQ(PixelAt(32, 32), 0xFF000000u);
}

TEST_F(ParticleSystemTest, TextureRectanglesAreTakenOnlyInsideTheImage)
{
    ParticleSystem ps;
    Describe(ps, "[Default]\n"
                 "ImageFile=textures/fx/particles\n"
                 "TextureRect0=0,0,16,16\n"
                 "TextureRect1=0,0,70,16\n"   // wider than the 64-pixel image
                 "TextureRect2=0,0,16\n"      // two commas
                 "TextureRect3=1,,2,3\n"      // a comma after a comma
                 "TextureRect4=-1,0,8,8\n"    // left of the image
                 "TextureRect5=48,48,16,16\n" // touches the corner: inside
                 "TextureRect7=0,0,8,8\n");   // after the missing index 6
    ASSERT_NE(ps.mInfo.mImageRef.Get(), nullptr);
    // Only rectangles 0 and 5 pass. Rectangle 7 is valid but is not taken, so reading stops at the
    // gap at index 6.
    ASSERT_EQ(ps.mInfo.mRects.size(), 2u);
    EXPECT_EQ(ps.mInfo.mRects[0].w, 16);
    EXPECT_EQ(ps.mInfo.mRects[1].x, 48);

    ParticleSystem noImage;
    Describe(noImage, "[Default]\nImageFile=textures/fx/none\nTextureRect0=0,0,16,16\n");
    // Without a loaded image, no rectangle is kept.
    EXPECT_TRUE(noImage.mInfo.mRects.empty());

    // One rectangle: every particle uses it.
    ParticleSystem one;
    Describe(one, "[Default]\nTextureRect0=0,0,16,16\nnEmission=100\n");
    one.Fire();
    one.Update(0.1f);
    // 100 per second × 0.1 s = 10 particles.
    ASSERT_EQ(one.mLiveCount, 10);
    for (int i = 0; i < one.mLiveCount; ++i)
        EXPECT_EQ(one.mParticles[size_t(i)].srcW, 16);
}

TEST_F(ParticleSystemTest, RectanglesInTurnGoRoundOneCounterThatEveryEmitterShares)
{
    const auto lefts = [](const ParticleSystem& ps) {
        std::vector<int> out;
        for (int i = 0; i < ps.mLiveCount; ++i)
            out.push_back(ps.mParticles[size_t(i)].srcX);
        return out;
    };
    ParticleSystem three;
    Describe(three, "[Default]\nbUseRandomRect=0\nnEmission=50\nfLifetime=-1\n"
                    "TextureRect0=0,0,16,16\nTextureRect1=16,0,16,16\nTextureRect2=32,0,16,16\n");
    three.Fire();
    three.Update(0.1f);
    // The counter moves on before it is used: the first particle takes the
    // second rectangle.
    EXPECT_EQ(lefts(three), (std::vector<int>{16, 32, 0, 16, 32}));

    // Another emitter goes on from where the first one left the counter (2):
    // past its last rectangle, back to its first.
    ParticleSystem two;
    Describe(two, "[Default]\nbUseRandomRect=0\nnEmission=30\nfLifetime=-1\n"
                  "TextureRect0=0,0,16,16\nTextureRect1=48,48,16,16\n");
    two.Fire();
    two.Update(0.1f);
    // 30 × 0.1 gives 3 births. The counter goes 3, which is past index 1 and so back to 0, then 1
    // (x = 48), then 2, which wraps to 0 again.
    EXPECT_EQ(lefts(two), (std::vector<int>{0, 48, 0}));
}

TEST_F(ParticleSystemTest, DescriptionKeys)
{
    ParticleSystem ps;
    Describe(ps, "[Default]\niDrawMode=5\nbUseRandomRect=0\nbRelative=1\nfDirection=1.5\n");
    // Draw mode 5 maps to additive and mode 0 maps to alpha. The spread, left unset, defaults to
    // π.
    EXPECT_EQ(ps.mInfo.mDrawMode, kBlendAdd);
    EXPECT_FALSE(ps.mInfo.mRandomRect);
    EXPECT_TRUE(ps.mInfo.mRelative);
    EXPECT_FLOAT_EQ(ps.mInfo.mDirection, 1.5f);
    EXPECT_FLOAT_EQ(ps.mInfo.mSpread, 3.1415927f);
    IniFile_t other;
    other.Parse("[Other]\nnEmission=3\n", 19, true);
    // A file without the requested section fails to load. It leaves the emission at its default of
    // 50, because the first description never set it.
    EXPECT_FALSE(ps.LoadInfo(other, "Default"));
    EXPECT_EQ(ps.mInfo.mEmission, 50);

    ParticleSystem zero;
    Describe(zero, "[Default]\niDrawMode=0\n");
    EXPECT_EQ(zero.mInfo.mDrawMode, kBlendAlpha);
}

TEST_F(ParticleSystemTest, EmissionCarriesTheRemainder)
{
    ParticleSystem ps;
    Describe(ps, "[Default]\nnEmission=50\nfParticleLifeMin=100\nfParticleLifeMax=100\n");
    ps.Fire();
    std::vector<int32_t> born;
    int32_t before = 0;
    for (int i = 0; i < 6; ++i)
    {
        ps.Update(0.03f);
        born.push_back(ps.mLiveCount - before);
        before = ps.mLiveCount;
    }
    // 50 per second × 0.03 s = 1.5 per update. The update emits 1 and carries 0.5; the next has
    // 0.5 + 1.5 = 2.0 and emits 2. The pattern then repeats.
    EXPECT_EQ(born, (std::vector<int32_t>{1, 2, 1, 2, 1, 2}));
}

TEST_F(ParticleSystemTest, LifeRangeOfZeroGivesOneHundredthAndLifetimeStopsEmission)
{
    ParticleSystem ps;
    Describe(ps, "[Default]\nfParticleLifeMin=0\nfParticleLifeMax=0\nfLifetime=2\nnEmission=10\n");
    ps.Fire();
    ps.Update(0.5f);
    ASSERT_EQ(ps.mLiveCount, 5);
    // A life range of 0 to 0 becomes 0.01 s, so an update of 0.01 removes all five particles.
    EXPECT_FLOAT_EQ(ps.mParticles[0].life, 0.01f);
    ps.Update(0.01f);
    EXPECT_EQ(ps.mLiveCount, 0);

    ParticleSystem timed;
    Describe(timed, "[Default]\nfParticleLifeMin=5\nfParticleLifeMax=5\nfLifetime=2\nnEmission=10\n");
    timed.Fire();
    for (int i = 0; i < 4; ++i)
        timed.Update(0.5f);
    EXPECT_TRUE(timed.mStopped);
    const int32_t live = timed.mLiveCount;
    // Updates 1–3 each emit 10 × 0.5 = 5. The fourth brings the age to 2.0 and stops the emitter
    // before it emits.
    EXPECT_EQ(live, 15); // the fourth update reached the lifetime before emitting
    timed.Update(0.5f);
    EXPECT_EQ(timed.mLiveCount, live);
}

TEST_F(ParticleSystemTest, BirthsSpreadAlongTheEmittersMove)
{
    ParticleSystem ps;
    Describe(ps, "[Default]\nnEmission=10\nSrcAreaType=9\n");
    ps.Fire();
    ps.mEmitterX = 100.0f;
    ps.mEmitterY = 50.0f;
    const uint16_t cursor = ParticleRandom::Cursor();
    ps.Update(0.1f);
    ASSERT_EQ(ps.mLiveCount, 1);
    // The life takes the first draw, the share of the move the second.
    const float t = float(ParticleRandom::At(cursor + 1)) / 32767.0f;
    EXPECT_FLOAT_EQ(ps.mParticles[0].x, 100.0f * t);
    EXPECT_FLOAT_EQ(ps.mParticles[0].y, 50.0f * t);
    EXPECT_FLOAT_EQ(ps.mEmitterPrevX, 100.0f);
}

TEST_F(ParticleSystemTest, EveryEmissionArea)
{
    // A 16 x 16 mask whose only opaque pixels are the 8 x 8 block at (4, 4).
    SDL_Surface* maskPicture = MakePicture(16, 16, [](int x, int y) {
        return (x >= 4 && x < 12 && y >= 4 && y < 12) ? 0xFFFFFFFFu : 0x00000000u;
    });
    TCountedRef<TTexture> mask = TTexture::CreateFromSurface(maskPicture, "mask");
    SDL_FreeSurface(maskPicture);
    SDL_Surface* thinPicture = MakePicture(1, 16, [](int, int) { return 0xFFFFFFFFu; });
    TCountedRef<TTexture> thin = TTexture::CreateFromSurface(thinPicture, "thin");
    SDL_FreeSurface(thinPicture);

    struct Case
    {
        const char* what;
        int32_t type;
        float sx, sy;
        TCountedRef<TTexture> mask;
        std::vector<TParticlePoint> polygon;
        std::function<bool(float, float)> holds;
    };
    const std::vector<Case> cases = {
        {"point", 0, 0, 0, {}, {}, [](float x, float y) { return std::fabs(x) <= 2 && std::fabs(y) <= 2; }},
        {"rectangle", 1, 40, 10, {}, {}, [](float x, float y) { return std::fabs(x) <= 20 && std::fabs(y) <= 5; }},
        {"ellipse", 2, 40, 10, {}, {},
         [](float x, float y) { return x * x / 400.0f + y * y / 25.0f <= 1.0001f; }},
        {"mask", 3, 0, 0, mask, {}, [](float x, float y) { return x >= 4 && x < 12 && y >= 4 && y < 12; }},
        {"polygon", 4, 0, 0, {}, {{10, 10}, {30, 10}, {30, 20}, {10, 20}, {10, 10}},
         [](float x, float y) { return x >= 0 && x <= 20 && y >= 0 && y <= 10; }},
        {"unknown type", 7, 40, 40, {}, {}, [](float x, float y) { return x == 0 && y == 0; }},
        // The degenerate areas give the offset (0, 0) instead of hanging or dividing by zero.
        {"zero-size ellipse", 2, 0, 0, {}, {}, [](float x, float y) { return x == 0 && y == 0; }},
        {"flat ellipse", 2, 0, 10, {}, {}, [](float x, float y) { return x == 0 && y == 0; }},
        {"one-pixel mask", 3, 0, 0, thin, {}, [](float x, float y) { return x == 0 && y == 0; }},
        {"mask missing", 3, 0, 0, {}, {}, [](float x, float y) { return x == 0 && y == 0; }},
        {"single polygon point", 4, 0, 0, {}, {{5, 5}}, [](float x, float y) { return x == 0 && y == 0; }},
    };
    for (const Case& c : cases)
    {
        // The description is missing, so the fields are set directly. 1000 per second × 0.2 s
        // gives 200 births, and a life of 100 means none die.
        ParticleSystem ps("particles/none.ini", c.mask);
        ps.mInfo.mEmission = 1000;
        ps.mInfo.mLifeMin = ps.mInfo.mLifeMax = 100.0f;
        ps.mAreaType = c.type;
        ps.mAreaSizeX = c.sx;
        ps.mAreaSizeY = c.sy;
        if (!c.polygon.empty())
            ps.SetEmitPoints(c.polygon);
        ps.Fire();
        ps.Update(0.2f);
        ASSERT_EQ(ps.mLiveCount, 200) << c.what;
        int held = 0;
        for (int i = 0; i < ps.mLiveCount; ++i)
            held += c.holds(ps.mParticles[size_t(i)].x, ps.mParticles[size_t(i)].y);
        // The polygon's twentieth try is taken untested; the rest must hold.
        if (c.type == 4 && c.polygon.size() > 1)
            EXPECT_GE(held, 195) << c.what;
        else
            EXPECT_EQ(held, 200) << c.what;
    }
}

TEST_F(ParticleSystemTest, PolygonOutlineIsNotClosedByItself)
{
    ParticleSystem open;
    open.SetEmitPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // x runs from 0 to 10, and the width counts both ends: 10 − 0 + 1 = 11.
    EXPECT_FLOAT_EQ(open.mAreaSizeX, 11.0f);
    EXPECT_TRUE(open.InsidePolygon(5, 5));
    // Without the closing point there is no left edge: a point left of the
    // square crosses only the right edge.
    EXPECT_TRUE(open.InsidePolygon(-5, 5));
    ParticleSystem closed;
    closed.SetEmitPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_TRUE(closed.InsidePolygon(5, 5));
    EXPECT_FALSE(closed.InsidePolygon(-5, 5));
}

TEST_F(ParticleSystemTest, MovementAccelerationsAndFading)
{
    ParticleSystem ps;
    ps.mLiveCount = 1;
    TParticle& p = ps.mParticles[0];
    p.x = 10.0f;
    p.radial = 10.0f;
    p.tangential = 5.0f;
    p.gravity = 20.0f;
    p.size = 1.0f;
    p.sizeDelta = -1.0f;
    p.colour[3] = 0.05f;
    p.colourDelta[3] = -1.0f;
    // Over 0.1 s, radial 10 adds 1 to vx, tangential 5 adds 0.5 to vy and gravity 20 adds 2 to vy.
    // The position then moves by the whole velocity, giving x 11 and y 2.5. Size loses 0.1, and
    // alpha would fall below 0 but ends at 0.
    ps.MoveTo(0.1f);
    // Away from the emitter by 1, across the radius (clockwise) by 0.5, down by 2.
    EXPECT_FLOAT_EQ(p.vx, 1.0f);
    EXPECT_FLOAT_EQ(p.vy, 0.5f + 2.0f);
    EXPECT_FLOAT_EQ(p.x, 11.0f);
    EXPECT_FLOAT_EQ(p.y, 2.5f);
    EXPECT_FLOAT_EQ(p.size, 0.9f);
    EXPECT_FLOAT_EQ(p.colour[3], 0.0f);
}

TEST_F(ParticleSystemTest, StartAlphaIsRaisedAtTheFirstBirthAndColoursReachTheirEnd)
{
    ParticleSystem ps;
    Describe(ps, "[Default]\nnEmission=10\nfParticleLifeMin=2\nfParticleLifeMax=2\ncolColorStartR=1\n"
                 "colColorEndR=0\ncolColorStartA=0\ncolColorEndA=1\nfColorVar=0\nfAlphaVar=0\n");
    EXPECT_FLOAT_EQ(ps.mInfo.mColourStart[3], 0.0f);
    ps.Fire();
    ps.Update(0.1f);
    // A start alpha of 0 is raised to 0.005 at the first birth. Red falls from 1 to 0 over the 2 s
    // life, a delta of −0.5 per second, and alpha reaches exactly 1 at the end of the life.
    EXPECT_FLOAT_EQ(ps.mInfo.mColourStart[3], 0.005f);
    const TParticle& p = ps.mParticles[0];
    EXPECT_FLOAT_EQ(p.colour[0], 1.0f);
    EXPECT_FLOAT_EQ(p.colour[3], 0.005f);
    EXPECT_FLOAT_EQ(p.colourDelta[0], -0.5f);
    EXPECT_FLOAT_EQ(p.colour[3] + p.colourDelta[3] * p.life, 1.0f);
}

TEST_F(ParticleSystemTest, FullPoolDropsFurtherBirths)
{
    ParticleSystem ps;
    Describe(ps, "[Default]\nnEmission=10000\nfParticleLifeMin=50\nfParticleLifeMax=50\n");
    ps.Fire();
    ps.Update(0.1f);
    // 10000 × 0.1 asks for more births than the pool holds. The pool stays full on the next update
    // too.
    EXPECT_EQ(ps.mLiveCount, ParticleSystem::kPoolSize);
    ps.Update(0.1f);
    EXPECT_EQ(ps.mLiveCount, ParticleSystem::kPoolSize);

    // A rate beyond any count fills the pool without overflowing.
    ParticleSystem flood;
    Describe(flood, "[Default]\nnEmission=2000000000\nfParticleLifeMin=50\nfParticleLifeMax=50\n");
    flood.Fire();
    // 2e9 × 10 s exceeds any int count. The pool still just fills, and the carried remainder stays
    // in [0, 1).
    flood.Update(10.0f);
    EXPECT_EQ(flood.mLiveCount, ParticleSystem::kPoolSize);
    EXPECT_GE(flood.mEmitRemainder, 0.0f);
    EXPECT_LT(flood.mEmitRemainder, 1.0f);
}

TEST_F(ParticleSystemTest, BurstMatchesItsReference)
{
    CopyAsset("particles/sparkle.ini");
    ParticleSystem ps("particles/sparkle.ini", TCountedRef<TTexture>());
    ASSERT_EQ(ps.mInfo.mRects.size(), 2u);
    // The emitter is placed at (24, 40). Then 12 paired Update/MoveTo frames run before the render
    // is compared with the stored image.
    ps.PlaceAt(24.0f, 40.0f);
    ps.Fire();
    for (int i = 0; i < 12; ++i)
    {
        ps.Update(0.033f);
        ps.MoveTo(0.033f);
    }
    Clear(0x2B, 0x2D, 0x42);
    ps.Render(1.0f, 0.0f, 0.0f);
    Present();
    EXPECT_TRUE(MatchesReference(mSurface, "particle_burst", 2));
}

} // namespace
