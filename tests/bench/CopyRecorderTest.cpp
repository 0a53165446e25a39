// The recorder is what the fairness of every benchmark rests on: two draws
// that differ in anything SDL draws with must give different lists, and two
// spellings of the same copy must give the same one.
#include "bench/CopyRecorder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A 64 x 64 software renderer drawing into a memory surface, with three 8 x 8 pictures. Two are
// loaded separately from the same colour value and the third from a different value, so a test can
// tell "another texture with the same pixels" apart from "other pixels".
struct Canvas
{
    Canvas()
    {
        // Paired with SDL_Quit in the destructor, so each canvas brings SDL up and takes it down
        // around itself. The tests here only ever hold one canvas at a time.
        SDL_Init(SDL_INIT_VIDEO);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        // The three pictures are uploaded here, before any recorder exists, so their uploads never
        // show up in a recorded list.
        picture = Make(0xFF336699u);
        samePicture = Make(0xFF336699u);
        otherPicture = Make(0xFF996633u);
    }
    ~Canvas()
    {
        // The textures are destroyed before the renderer that made them.
        for (SDL_Texture* t : {picture, samePicture, otherPicture})
            SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SDL_Quit();
    }
    // An 8 x 8 picture of one colour, loaded as the game loads pictures.
    SDL_Texture* Make(Uint32 colour)
    {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(pixels, nullptr, colour);
        // The surface can be freed right after this call because the texture holds its own pixels.
        // BLEND is the mode every picture starts with, which is why OtherBlend can differ by
        // switching to ADD.
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
        SDL_FreeSurface(pixels);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;
    SDL_Texture* samePicture = nullptr;
    SDL_Texture* otherPicture = nullptr;
};

using Draw = std::function<void(Canvas&)>;

// The reference draw that every case is compared with: the whole picture, copied through the float
// entry point to 4,4 at 8 x 8.
void Plain(Canvas& c)
{
    const SDL_FRect dst{4, 4, 8, 8};
    SDL_RenderCopyF(c.renderer, c.picture, nullptr, &dst);
}

// One draw compared against Plain. same says whether the two recorded lists must match exactly as
// multisets.
struct RecorderCase
{
    const char* name;
    Draw other;
    bool same;
};

// The first five cases spell the plain copy another way and must record alike. Each later case
// changes one thing SDL draws with, or adds a draw, and must record differently.
const RecorderCase kRecorderCases[] = {
    {"TheSameCopy", Plain, true},
    {"WholeSourceSpelledOut",
     [](Canvas& c) {
         // A source rectangle that names the whole 8 x 8 picture must record as if no source were
         // given.
         const SDL_Rect src{0, 0, 8, 8};
         const SDL_FRect dst{4, 4, 8, 8};
         SDL_RenderCopyF(c.renderer, c.picture, &src, &dst);
     },
     true},
    {"IntegerCopy",
     [](Canvas& c) {
         // The same numbers as integers must record as the float copy does.
         const SDL_Rect dst{4, 4, 8, 8};
         SDL_RenderCopy(c.renderer, c.picture, nullptr, &dst);
     },
     true},
    {"UnturnedExCopy",
     [](Canvas& c) {
         // An angle of 0 with no pivot and no flip must record as a plain copy.
         const SDL_FRect dst{4, 4, 8, 8};
         SDL_RenderCopyExF(c.renderer, c.picture, nullptr, &dst, 0.0, nullptr, SDL_FLIP_NONE);
     },
     true},
    {"SamePixelsLoadedAgain",
     [](Canvas& c) {
         const SDL_FRect dst{4, 4, 8, 8};
         SDL_RenderCopyF(c.renderer, c.samePicture, nullptr, &dst);
     },
     true},
    {"OtherPixels",
     [](Canvas& c) {
         const SDL_FRect dst{4, 4, 8, 8};
         SDL_RenderCopyF(c.renderer, c.otherPicture, nullptr, &dst);
     },
     false},
    {"OtherAlpha",
     [](Canvas& c) {
         // This change stays on the picture for the rest of this draw only. RecordOn gives each
         // draw a fresh canvas, so Plain's own recording never sees it.
         SDL_SetTextureAlphaMod(c.picture, 76);
         Plain(c);
     },
     false},
    {"OtherColour",
     [](Canvas& c) {
         SDL_SetTextureColorMod(c.picture, 255, 128, 255);
         Plain(c);
     },
     false},
    {"OtherBlend",
     [](Canvas& c) {
         SDL_SetTextureBlendMode(c.picture, SDL_BLENDMODE_ADD);
         Plain(c);
     },
     false},
    {"UnderAClip",
     [](Canvas& c) {
         const SDL_Rect clip{0, 0, 2, 2};
         // The clip, like the scale below, is renderer state rather than texture state, yet it is
         // still part of what is recorded.
         SDL_RenderSetClipRect(c.renderer, &clip);
         Plain(c);
     },
     false},
    {"UnderTheRenderersStretch",
     [](Canvas& c) {
         // Only the horizontal scale changes, so the recorder must keep both axes of the stretch.
         SDL_RenderSetScale(c.renderer, 0.75f, 1.0f);
         Plain(c);
     },
     false},
    {"PartOfThePicture",
     [](Canvas& c) {
         // The left half of the picture: the same destination, with a different source.
         const SDL_Rect src{0, 0, 4, 8};
         const SDL_FRect dst{4, 4, 8, 8};
         SDL_RenderCopyF(c.renderer, c.picture, &src, &dst);
     },
     false},
    {"StretchedByAFraction",
     [](Canvas& c) {
         // A width of 8.5 must not be rounded to 8 when the copy is recorded.
         const SDL_FRect dst{4, 4, 8.5f, 8};
         SDL_RenderCopyF(c.renderer, c.picture, nullptr, &dst);
     },
     false},
    {"Turned",
     [](Canvas& c) {
         const SDL_FRect dst{4, 4, 8, 8};
         SDL_RenderCopyExF(c.renderer, c.picture, nullptr, &dst, 90.0, nullptr, SDL_FLIP_NONE);
     },
     false},
    {"Flipped",
     [](Canvas& c) {
         const SDL_FRect dst{4, 4, 8, 8};
         SDL_RenderCopyExF(c.renderer, c.picture, nullptr, &dst, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
     },
     false},
    {"AFillBeside",
     [](Canvas& c) {
         // The copy is the same as Plain's, but the extra fill makes the list longer, so the lists
         // differ even though their first lines match.
         Plain(c);
         const SDL_Rect rect{0, 0, 4, 4};
         SDL_RenderFillRect(c.renderer, &rect);
     },
     false},
};

class CopyRecorderCases : public testing::TestWithParam<RecorderCase>
{
};

// The canvas is built before the recorder, and its pictures' uploads stay out of the list. The
// recorder is destroyed first, so the canvas's teardown is not recorded either.
std::vector<std::string> RecordOn(const Draw& draw)
{
    // Each draw on a canvas of its own: no state carries over.
    Canvas canvas;
    CopyRecorder recorder;
    draw(canvas);
    return recorder.Calls();
}

TEST_P(CopyRecorderCases, TellsCopiesApartByWhatSdlDrawsWith)
{
    // Exactly one line confirms that only the copy was recorded: no upload, no setup call.
    const std::vector<std::string> plain = RecordOn(Plain);
    const std::vector<std::string> other = RecordOn(GetParam().other);
    ASSERT_EQ(plain.size(), 1u);
    // On failure, the first line of each list is shown, or "nothing" when the other draw recorded
    // nothing.
    EXPECT_EQ(CopyListDifferences(plain, other).empty(), GetParam().same)
        << "plain: " << plain[0] << "\nother: " << (other.empty() ? std::string("nothing") : other[0]);
}

INSTANTIATE_TEST_SUITE_P(Draws, CopyRecorderCases, testing::ValuesIn(kRecorderCases),
                         [](const testing::TestParamInfo<RecorderCase>& info) { return std::string(info.param.name); });

TEST(CopyRecorder, ListsDifferAsMultisets)
{
    // Order does not matter; how often a copy is made does.
    EXPECT_TRUE(CopyListDifferences({"a", "b", "a"}, {"a", "a", "b"}).empty());
    // "a" appears twice on our side and once on the raw side, so exactly one "a" is left over as
    // ours only.
    EXPECT_EQ(CopyListDifferences({"a", "a", "b"}, {"a", "b"}), std::vector<std::string>{"ours only: a"});
    EXPECT_EQ(CopyListDifferences({"a"}, {"a", "c"}), std::vector<std::string>{"raw only:  c"});
}

TEST(CopyRecorder, UploadsNameTheirPixels)
{
    Canvas canvas;
    // The streaming texture is created outside any recorder. Each upload below opens its own
    // recorder, so each list holds that lock-and-unlock upload followed by the copy of it.
    SDL_Texture* streamed =
        SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 8, 8);
    auto upload = [&](Uint32 colour) {
        CopyRecorder recorder;
        void* pixels = nullptr;
        int pitch = 0;
        EXPECT_EQ(SDL_LockTexture(streamed, nullptr, &pixels, &pitch), 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                static_cast<Uint32*>(pixels)[y * pitch / 4 + x] = colour;
        SDL_UnlockTexture(streamed);
        const SDL_FRect dst{0, 0, 8, 8};
        SDL_RenderCopyF(canvas.renderer, streamed, nullptr, &dst);
        return recorder.Calls();
    };
    const std::vector<std::string> first = upload(0xFF336699u);
    const std::vector<std::string> again = upload(0xFF336699u);
    const std::vector<std::string> other = upload(0xFF996633u);
    // Two lines: the upload that unlocking the texture makes, and the copy.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(CopyListDifferences(first, again).empty());
    // Both the upload and the copy of what it put there differ.
    EXPECT_EQ(CopyListDifferences(first, other).size(), 4u);
    // Destroyed while the canvas, and so its renderer, is still alive.
    SDL_DestroyTexture(streamed);
}

} // namespace
