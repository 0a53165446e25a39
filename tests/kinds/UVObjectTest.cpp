// Texture windows: the cells a window makes (a table of cuts), the pixels
// of whole and fractional windows, unturned and turned, and the spinning
// window that waits, then scrolls one picture height per cycle.
#include "support/kinds/KindsHarness.h"

#include "kinds/UVObject.h"

#include <cmath>

namespace {

// Each row gives a label, the scene XML, the log text the load is expected to write and an
// optional extra check (none here). The first row expects a log line refusing the 100000-unit
// window as wider than 256 units. The second row loads a backward window and a spin with no time
// and a negative delay, and expects an empty log. Because the bool is set at namespace scope by
// calling AddDegenerateRows, the rows are registered before any test runs.
const bool kUVRows = AddDegenerateRows({
    {"a window wider than any screen", R"(<object type="uv_obj" id="wide" name="stripes" udf="0" u2="100000"/>)",
     "uv object wide: window 0..100000 x 0..1 is wider than 256 units, not drawn", nullptr},
    {"a backward window and a spin of no time",
     R"(<object type="uv_obj" id="back" u1="2" u2="1" v1="1" v2="1"/>
        <object type="uvspin_obj" id="spin" time="0" stime="-1" v1="3" v2="2.5"/>)",
     "", nullptr},
});

// Four bands of four texels across (red, green, blue, white); the lower half
// of the picture is at half brightness.
uint32_t UVStripe(int x, int y)
{
    // Bands are four texels wide, so on the 16-texel picture x / 4 runs 0..3; the % 4 keeps any
    // wider x inside the table.
    static const uint32_t bands[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    const uint32_t c = bands[(x / 4) % 4];
    // Rows from y = 8 down have each colour channel halved while alpha stays whole. For red,
    // 0xFFFF0000 >> 1 is 0x7FFF8000; the mask leaves 0x007F0000, and with alpha restored that
    // gives 0xFF7F0000.
    return y < 8 ? c : (c & 0xFF000000u) | ((c >> 1) & 0x007F7F7Fu);
}

// A window in texture units (u1, v1 to u2, v2) and the cells BuildUVCells is expected to produce
// for it, in order.
struct UVCase
{
    const char* what;
    float u1, v1, u2, v2;
    std::vector<TUVCell> cells;
};

bool SameCell(const TUVCell& a, const TUVCell& b)
{
    // The tolerance of 0.001 is in pixels, since every cell field is a pixel value.
    auto near = [](float p, float q) { return std::fabs(p - q) < 1e-3f; };
    return near(a.srcX, b.srcX) && near(a.srcY, b.srcY) && near(a.srcW, b.srcW) && near(a.srcH, b.srcH) &&
           near(a.dx, b.dx) && near(a.dy, b.dy);
}

std::string CellText(const TUVCell& c)
{
    char text[128];
    // %g drops trailing zeros, so a whole cell prints as "src 0,0 64x32 at 0,0" and fits the 128
    // bytes with room to spare.
    std::snprintf(text, sizeof text, "src %g,%g %gx%g at %g,%g", double(c.srcX), double(c.srcY), double(c.srcW),
                  double(c.srcH), double(c.dx), double(c.dy));
    return text;
}

using UVKinds = KindsTest;

TEST_F(UVKinds, AWindowIsCutAtWholeUnitsIntoCells)
{
    // The picture is 64 by 32 pixels. In "half across the seam", u 0.5 to 1 reads texels 32..64
    // drawn at 0, then u 1 to 1.5 wraps to texels 0..32 drawn at 32.
    const float W = 64.0f, H = 32.0f;
    // The table mixes windows that produce cells with windows that must produce none: an empty
    // window, a backward one, one with no height, one wider than the limit, and a NaN bound. In "u
    // outer, v inner", all cells of the first u span come before those of the second.
    const UVCase cases[] = {
        {"half across the seam", 0.5f, 0.0f, 1.5f, 1.0f, {{32, 0, 32, 32, 0, 0}, {0, 0, 32, 32, 32, 0}}},
        {"two copies side by side", 0.0f, 0.0f, 2.0f, 1.0f, {{0, 0, 64, 32, 0, 0}, {0, 0, 64, 32, 64, 0}}},
        {"the whole picture", 0.0f, 0.0f, 1.0f, 1.0f, {{0, 0, 64, 32, 0, 0}}},
        {"u outer, v inner",
         0.0f,
         0.5f,
         2.0f,
         1.5f,
         {{0, 16, 64, 16, 0, 0}, {0, 0, 64, 16, 0, 16}, {0, 16, 64, 16, 64, 0}, {0, 0, 64, 16, 64, 16}}},
        {"from a whole number", 1.0f, 0.0f, 2.5f, 1.0f, {{0, 0, 64, 32, 0, 0}, {0, 0, 32, 32, 64, 0}}},
        {"below zero", -0.5f, 0.0f, 0.5f, 1.0f, {{32, 0, 32, 32, 0, 0}, {0, 0, 32, 32, 32, 0}}},
        {"a cut within 0.000001 of the end ends the list", 0.0f, 0.0f, 1.0000005f, 1.0f, {{0, 0, 64, 32, 0, 0}}},
        {"a narrow window", 0.25f, 0.25f, 0.75f, 0.5f, {{16, 8, 32, 8, 0, 0}}},
        {"an empty window", 1.0f, 0.0f, 1.0f, 1.0f, {}},
        {"a backward window", 2.0f, 0.0f, 1.0f, 1.0f, {}},
        {"no height", 0.0f, 1.0f, 1.0f, 1.0f, {}},
        {"wider than any screen", 0.0f, 0.0f, 1000.0f, 1.0f, {}},
        {"no number", NAN, 0.0f, 1.0f, 1.0f, {}},
    };
    // These vectors are reused from case to case, so any entries left over from an earlier case
    // would fail the size check.
    std::vector<float> cutsU, cutsV;
    std::vector<TUVCell> cells;
    for (const UVCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        BuildUVCells(c.u1, c.v1, c.u2, c.v2, W, H, cutsU, cutsV, cells);
        // ASSERT_EQ returns from the whole test function, so a wrong cell count stops all
        // remaining cases, not just this one.
        ASSERT_EQ(cells.size(), c.cells.size());
        for (size_t i = 0; i < cells.size(); ++i)
            EXPECT_TRUE(SameCell(cells[i], c.cells[i])) << i << ": " << CellText(cells[i]);
    }
}

TEST_F(UVKinds, AWindowFarFromZeroIsCutAndEnds)
{
    // There a float step of one is lost: the cuts still end, rise and cover the window.
    const float W = 64.0f;
    // Every window lies at or beyond 2^24 in magnitude, where adding 1 to a float may leave it
    // unchanged. At 3e9 neighbouring floats are 256 apart, so that window spans just two adjacent
    // values.
    const float windows[][2] = {{16777216.0f, 16777218.0f}, {16777215.5f, 16777220.0f}, {-16777218.0f, -16777216.0f},
                                {1.0e9f, 1.0e9f + 128.0f}, {3.0e9f, 3.0e9f + 256.0f}};
    std::vector<float> cuts, cutsV;
    std::vector<TUVCell> cells;
    for (const auto& window : windows)
    {
        SCOPED_TRACE(window[0]);
        BuildUVCuts(window[0], window[1], cuts);
        // At least the two ends are required, and at most kMaxUVSpan interior cuts on top of them,
        // so a stalled step cannot grow the list without bound.
        ASSERT_GE(cuts.size(), 2u);
        ASSERT_LE(cuts.size(), size_t(kMaxUVSpan) + 2);
        // Exact equality is intended: the first and last cuts must be the window's own bounds, not
        // values recomputed from them.
        EXPECT_EQ(cuts.front(), window[0]);
        EXPECT_EQ(cuts.back(), window[1]);
        for (size_t i = 1; i < cuts.size(); ++i)
            EXPECT_LT(cuts[i - 1], cuts[i]) << i;
        BuildUVCells(window[0], 0.0f, window[1], 1.0f, W, W, cuts, cutsV, cells);
        float across = 0.0f;
        for (const TUVCell& cell : cells)
            across += cell.srcW;
        // The cells together must cover the whole window exactly once. For the first row, 2 units
        // times 64 gives 128 pixels across.
        EXPECT_FLOAT_EQ(across, (window[1] - window[0]) * W);
    }
}

class UVPixels : public KindsTest
{
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        // A 64 by 64 target with a 16 by 16 striped picture, so one texture unit is 16 pixels.
        UseTextures(64, 64);
        WritePicture("textures/stripes.png", 16, 16, UVStripe);
    }
    TUVObject* Window(const std::string& attributes)
    {
        return MakeAs<TUVObject>(R"(<object type="uv_obj" id="w" name="stripes" udf="0" )" + attributes + "/>");
    }
};

TEST_F(UVPixels, AWholeWindowRepeatsThePictureAcrossTheSeam)
{
    // u 0.5 to 1.5 starts at texel 8, so the bands read blue, white, then wrap to red and green. v
    // 0 to 2 stacks two copies 16 pixels apart; y = 6 + 16 samples the upper half of the second
    // copy.
    TUVObject* window = Window(R"(x="4" y="4" u1="0.5" u2="1.5" v1="0" v2="2")");
    ASSERT_NE(window, nullptr);
    DrawAlone(*window);
    // Across: blue, white (the picture's right half), then red, green.
    const uint32_t expected[] = {0xFF0000FFu, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u};
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_EQ(PixelAt(4 + band * 4 + 1, 6), expected[band]) << band;
        EXPECT_EQ(PixelAt(4 + band * 4 + 2, 6 + 16), expected[band]) << band;
    }
    // These three probes sit just outside the window: x = 3 is left of it, x = 20 is past 4 + 16,
    // and y = 36 is below 4 + 32.
    EXPECT_EQ(PixelAt(3, 6), 0xFF000000u);
    EXPECT_EQ(PixelAt(20, 6), 0xFF000000u);
    EXPECT_EQ(PixelAt(6, 36), 0xFF000000u);
    // The picture is back where it was, whole.
    EXPECT_EQ(window->mImage->mParams.mFlags & kDrawSourceRect, 0);
    // Drawing cells must put the shared image back: no source-rectangle flag, its position, and
    // its full 16-pixel width.
    EXPECT_EQ(window->mImage->GetX(), 4.0f);
    EXPECT_EQ(window->mImage->GetWidth(), 16);
    EXPECT_TRUE(MatchesReference(Surface(), "uv_window_whole", 0));
}

TEST_F(UVPixels, FractionalWindowsUnturnedAndTurned)
{
    TUVObject* window = Window(R"(x="6" y="5" u1="0.3" u2="1.7" v1="0.25" v2="1.4")");
    ASSERT_NE(window, nullptr);
    DrawAlone(*window);
    EXPECT_TRUE(MatchesReference(Surface(), "uv_window_fractional", 2));
    TUVObject* turned = Window(R"(x="30" y="8" u1="0.3" u2="1.7" v1="0.25" v2="1.4" angle="30")");
    ASSERT_NE(turned, nullptr);
    DrawAlone(*turned);
    EXPECT_TRUE(MatchesReference(Surface(), "uv_window_turned30", 2));
}

TEST_F(UVPixels, NothingIsDrawnForAnEmptyWindowOrAHiddenObject)
{
    // The cases are a zero-width u range, a v range that runs backward, and v set to 0, the hidden
    // case of the test name. Each must leave the whole target black.
    for (const char* attributes : {R"(x="4" y="4" u1="1" u2="1")", R"(x="4" y="4" v1="0.7" v2="0.2")",
                                   R"(x="4" y="4" v="0")"})
    {
        SCOPED_TRACE(attributes);
        TUVObject* window = Window(attributes);
        ASSERT_NE(window, nullptr);
        DrawAlone(*window);
        // Sampling every third pixel in both directions is enough to catch any band, since each
        // band is at least 4 pixels wide.
        for (int y = 0; y < 64; y += 3)
            for (int x = 0; x < 64; x += 3)
                ASSERT_EQ(PixelAt(x, y), 0xFF000000u) << x << ", " << y;
    }
}

TEST_F(UVKinds, TheSpinWaitsThenScrollsOnePictureHeightPerCycle)
{
    struct Case
    {
        const char* asc;
        float sign;
    };
    for (const Case& c : {Case{"1", 1.0f}, Case{"0", -1.0f}})
    {
        SCOPED_TRACE(c.asc);
        auto* spin = MakeAs<TUVSpinObject>(std::string(R"(<object type="uvspin_obj" id="s" stime="2" time="1"
            v1="0.5" v2="1.5" asc=")") + c.asc + "\"/>");
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->GetKind(), 59);
        // stime is 2, so two seconds of 0.25 s updates must leave the window where it started.
        Run(*spin, 2.0f, 0.25f);
        EXPECT_FLOAT_EQ(spin->mV1, 0.5f);
        EXPECT_FLOAT_EQ(spin->mV2, 1.5f);
        std::vector<float> v1;
        for (int i = 0; i < 6; ++i)
        {
            Step(*spin, 1, 0.25f);
            v1.push_back(spin->mV1);
        }
        const float s = c.sign;
        // With time 1, each 0.25 s update scrolls a quarter of a picture height in the direction
        // of sign. After four updates v1 reaches 0.5 + s; the fifth update gives 0.5 + 0.25 s
        // again, so each cycle scrolls from the starting place rather than adding to the last one.
        EXPECT_EQ(v1, (std::vector<float>{0.5f + 0.25f * s, 0.5f + 0.5f * s, 0.5f + 0.75f * s, 0.5f + s,
                                          0.5f + 0.25f * s, 0.5f + 0.5f * s}));
        // The window keeps its height of one unit while it scrolls.
        EXPECT_FLOAT_EQ(spin->mV2 - spin->mV1, 1.0f);
    }
    // Without a start delay the first cycle starts with the first update.
    auto* now = MakeAs<TUVSpinObject>(R"(<object type="uvspin_obj" id="n" time="2"/>)");
    ASSERT_NE(now, nullptr);
    Step(*now, 1, 0.5f);
    Step(*now, 1, 0.5f);
    // 0.25 is one 0.5 s step of a 2 s cycle. So when v1 starts at 0, only the second update has
    // scrolled: the first one starts the cycle.
    EXPECT_FLOAT_EQ(now->mV1, 0.25f);
}

} // namespace
