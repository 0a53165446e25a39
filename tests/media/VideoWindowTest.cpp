#include "AudioFixture.h"

#include "app/Renderer.h"
#include "media/VideoWindow.h"
#include "support/SoftwareRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cmath>
#include <future>
#include <thread>

namespace {

class VideoTest : public TestFolders
{
protected:
    void SetUp() override
    {
        TestFolders::SetUp();
        for (const char* clip : {"clip.ogv", "alpha.ogv", "headers.ogv", "short.ogg"})
            std::filesystem::copy_file(MediaData(clip), mRoot + "/assets/" + clip);
        ASSERT_TRUE(mCanvas.Open(64, 48));
    }
    void TearDown() override
    {
        TRenderer::Destroy();
        mCanvas.Close();
        TestFolders::TearDown();
    }

    // The grey a flat frame of luma y converts to.
    static int Grey(int y) { return std::clamp((9535 * (y - 15)) >> 13, 0, 255); }

    // The current frame's luma, read back through the converter.
    static int FrameLuma(TVideoWindow& video)
    {
        std::vector<uint32_t> pixels(64 * 48);
        video.CopyFrameToPixels(pixels.data(), 64, 64, 48, false, false);
        return static_cast<int>(pixels[20 * 64 + 30] & 0xFF);
    }

    // The index of the test clip's frame that shows (frame f has luma 40 + 20 f).
    static int FrameIndex(TVideoWindow& video)
    {
        const int grey = FrameLuma(video);
        for (int f = 0; f < 8; ++f)
            if (std::abs(grey - Grey(40 + 20 * f)) <= 4)
                return f;
        return -1;
    }

    TestCanvas mCanvas;
};

class LoopListener : public TVideoWindowDataListener
{
public:
    void OnVideoLoopFinished(int loopCount) override { mCounts.push_back(loopCount); }
    std::vector<int> mCounts;
};

} // namespace

TEST_F(VideoTest, ClipDecodesFrameByFrameAtItsRateIntoATextureOfItsSize)
{
    TVideoWindow video;
    ASSERT_FLOAT_EQ(video.Open("clip.ogv"), 10.0f);
    EXPECT_EQ(video.mInfo.pic_width, 64u);
    EXPECT_EQ(video.mInfo.pic_height, 48u);
    EXPECT_EQ(video.GetFrameWidth(), 64u);
    EXPECT_FLOAT_EQ(video.mFrameMs, 100.0f);
    EXPECT_FALSE(video.mFrameReady);
    // At time t the frame whose end time first reaches t shows.
    for (int k = 0; k < 8; ++k)
    {
        ASSERT_TRUE(video.DecodeToTime((k + 0.5f) / 10.0f));
        EXPECT_EQ(FrameIndex(video), k) << k;
    }
    EXPECT_EQ(video.mDecodedFrames, 8);
    EXPECT_EQ(video.mDroppedFrames, 0);

    // Into a streaming texture, drawn and read back.
    TCountedRef<TTexture> texture = TTexture::CreateBlank(64, 48, TTexture::kAccessStreaming);
    ASSERT_TRUE(texture);
    video.CopyFrameToTexture(texture, true);
    EXPECT_TRUE(video.mFrameReady);
    mCanvas.Clear(0, 0, 0);
    SDL_RenderCopy(mCanvas.renderer, texture->GetSDLTexture(), nullptr, nullptr);
    const int grey = static_cast<int>(mCanvas.PixelAt(10, 10) & 0xFF);
    EXPECT_NEAR(grey, Grey(40 + 20 * 7), 4);
    EXPECT_EQ(video.GetAlphaAt(63, 47), 255);
    EXPECT_EQ(video.GetAlphaAt(64, 0), 0);
    EXPECT_EQ(video.GetAlphaAt(0, 48), 0);
}

TEST_F(VideoTest, ATimeFarAheadDropsEveryFrameBeforeIt)
{
    TVideoWindow video;
    video.Open("clip.ogv");
    // Before any conversion the alpha map is empty.
    EXPECT_EQ(video.GetAlphaAt(0, 0), 0);
    ASSERT_TRUE(video.DecodeToTime(0.75f));
    EXPECT_EQ(FrameIndex(video), 7);
    EXPECT_EQ(video.mDecodedFrames, 8);
    EXPECT_EQ(video.mDroppedFrames, 7);
}

TEST_F(VideoTest, LoopsAreCountedAndTheLimitEndsTheVideo)
{
    struct Case
    {
        int limit;
        std::vector<int> counts;
        bool endsAfter;
    };
    for (const Case& c : {Case{1, {1}, true}, Case{2, {1, 2}, true}, Case{-1, {1, 2, 3}, false}})
    {
        SCOPED_TRACE(c.limit);
        TVideoWindow video;
        LoopListener listener;
        video.mListener = &listener;
        video.mLoopLimit = c.limit;
        video.Open("clip.ogv");
        std::vector<int> starts;
        // Three passes' worth of frames, each pass's clock restarting when
        // the player says it looped, as the owner does.
        float clock = 0.0f;
        bool running = true;
        for (int frame = 0; frame < 24 && running; ++frame)
        {
            clock += 0.1f;
            running = video.DecodeToTime(clock - 0.05f);
            if (running && video.mLooped)
            {
                video.mLooped = false;
                starts.push_back(FrameIndex(video));
                clock = 0.1f;
            }
        }
        EXPECT_EQ(listener.mCounts, c.counts);
        EXPECT_EQ(!video.DecodeToTime(0.05f), c.endsAfter);
        // The call that crosses the end returns with the new pass's first frame.
        for (int first : starts)
            EXPECT_EQ(first, 0);
    }
}

TEST_F(VideoTest, AlphaClipTakesItsAlphaFromTheRightHalf)
{
    TVideoWindow video;
    video.mAlphaMode = true;
    ASSERT_FLOAT_EQ(video.Open("alpha.ogv"), 10.0f);
    ASSERT_TRUE(video.DecodeToTime(0.05f));
    TCountedRef<TTexture> texture = TTexture::CreateBlank(64, 48, TTexture::kAccessStreaming);
    video.CopyFrameWithAlphaToTexture(texture, true);
    EXPECT_EQ(video.GetFrameWidth(), 64u);
    EXPECT_GE(video.GetAlphaAt(10, 5), 250);
    EXPECT_GE(video.GetAlphaAt(63, 0), 250);
    EXPECT_LE(video.GetAlphaAt(10, 40), 5);
    EXPECT_EQ(video.GetAlphaAt(64, 5), 0);
    // The visible half keeps its colour: a warm orange.
    std::vector<uint32_t> pixels(64 * 48);
    video.CopyFrameToPixels(pixels.data(), 64, 64, 48, true, false);
    const uint32_t top = pixels[5 * 64 + 10];
    EXPECT_GE(top >> 24, 250u);
    EXPECT_GT((top >> 16) & 0xFF, (top & 0xFF) + 100);
    EXPECT_LE(pixels[40 * 64 + 10] >> 24, 5u);
    EXPECT_FALSE(video.mMaskHit);
}

TEST_F(VideoTest, AColouredFrameTakesBothChromaPlanesIntoEachChannel)
{
    // The alpha clip's left half: luma 150, blue difference 80, red
    // difference 190. Without the red term red would be 157, without the
    // blue term blue would be 157 and green 106, without the red term in
    // green 175.
    TVideoWindow video;
    ASSERT_FLOAT_EQ(video.Open("alpha.ogv"), 10.0f);
    ASSERT_TRUE(video.DecodeToTime(0.05f));
    for (bool alpha : {false, true})
    {
        SCOPED_TRACE(alpha ? "alpha layout" : "plain layout");
        std::vector<uint32_t> pixels(64 * 48);
        video.CopyFrameToPixels(pixels.data(), 64, 64, 48, alpha, false);
        for (const int at : {5 * 64 + 10, 40 * 64 + 50})
        {
            const uint32_t p = pixels[size_t(at)];
            EXPECT_EQ((p >> 16) & 0xFF, 255u) << at;
            EXPECT_NEAR(int((p >> 8) & 0xFF), 125, 4) << at;
            EXPECT_NEAR(int(p & 0xFF), 60, 4) << at;
        }
    }
}

TEST_F(VideoTest, AMaskTakesAwayAlpha)
{
    TVideoWindow video;
    video.mAlphaMode = true;
    video.Open("alpha.ogv");
    video.DecodeToTime(0.05f);
    // A 64x48 mask, opaque (alpha 255) on its left half: the video shows
    // only where the mask is clear.
    auto* mask = new TTexture();
    mask->mWidth = 64;
    mask->mHeight = 48;
    mask->mAlphaMap.assign(64 * 48, 0);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x)
            mask->mAlphaMap[static_cast<size_t>(y * 64 + x)] = 255;
    video.mMask = TCountedRef<TTexture>(mask);
    std::vector<uint32_t> pixels(64 * 48);
    video.CopyFrameToPixels(pixels.data(), 64, 64, 48, true, true);
    EXPECT_EQ(video.GetAlphaAt(10, 5), 0);
    EXPECT_GE(video.GetAlphaAt(40, 5), 250);
    EXPECT_TRUE(video.mMaskHit);
    // Shifted so the mask lies wholly outside the frame: nothing shows.
    video.mMaskOffsetX = 64;
    video.CopyFrameToPixels(pixels.data(), 64, 64, 48, true, true);
    EXPECT_EQ(video.GetAlphaAt(40, 5), 0);
    EXPECT_EQ(video.GetAlphaAt(10, 5), 0);
    EXPECT_FALSE(video.mMaskHit);
}

TEST_F(VideoTest, BrokenFilesGiveNoRateAndNoFrames)
{
    WriteFile("assets/text.ogv", "no video in here, only text");
    WriteFile("assets/empty.ogv", "");
    // The clip cut after its first page: the first header alone.
    const std::vector<uint8_t> clip = ReadBytes(MediaData("clip.ogv"));
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(clip.size()));
    std::memcpy(buffer, clip.data(), clip.size());
    ogg_sync_wrote(&sync, static_cast<long>(clip.size()));
    ogg_page page;
    ASSERT_EQ(ogg_sync_pageout(&sync, &page), 1);
    WriteFile("assets/cut.ogv", std::string(reinterpret_cast<const char*>(page.header), page.header_len) +
                                    std::string(reinterpret_cast<const char*>(page.body), page.body_len));
    ogg_sync_clear(&sync);
    for (const char* name : {"missing.ogv", "text.ogv", "empty.ogv", "short.ogg", "cut.ogv"})
    {
        SCOPED_TRACE(name);
        TVideoWindow video;
        const float fps = video.Open(name);
        EXPECT_EQ(fps, 0.0f);
        EXPECT_FALSE(video.DecodeToTime(0.5f));
        std::vector<uint32_t> pixels(64 * 48, 0x12345678u);
        video.CopyFrameToPixels(pixels.data(), 64, 64, 48, false, true);
        EXPECT_EQ(pixels[0], 0x12345678u);
        EXPECT_FALSE(video.mFrameReady);
    }
}

// A clip followed by 4 GiB of nothing is measured in 64 bits and refused
// with the file layer's log line, not read as the clip alone.
TEST_F(VideoTest, AFilePastFourGibibytesIsRefused)
{
    const std::vector<uint8_t> clip = ReadBytes(MediaData("clip.ogv"));
    WriteFile("assets/huge.ogv", std::string(clip.begin(), clip.end()));
    const uint64_t size = (uint64_t(1) << 32) + clip.size();
    std::filesystem::resize_file(mRoot + "/assets/huge.ogv", size);
    TVideoWindow video;
    EXPECT_EQ(video.Open("huge.ogv"), 0.0f);
    EXPECT_FALSE(video.DecodeToTime(0.5f));
    const std::string log = ReadFile(User("log.txt"));
    EXPECT_NE(log.find("video huge.ogv is " + std::to_string(size) + " bytes, over the limit of 67108864; refused"),
              std::string::npos)
        << log;
    std::filesystem::remove(mRoot + "/assets/huge.ogv");
}

TEST_F(VideoTest, AFileWithoutFramesEndsInsteadOfLoopingForEver)
{
    TVideoWindow video;
    video.mLoopLimit = -1;
    ASSERT_FLOAT_EQ(video.Open("headers.ogv"), 10.0f);
    WithinSeconds(60, [&] { video.DecodeToTime(1.0f); });
    EXPECT_FALSE(video.DecodeToTime(1.0f));
    EXPECT_FALSE(video.mHasData);
}

// Before its first frame the decoder has no picture: a file of headers
// only leaves the pixels alone, even when an earlier video's decoder left
// its memory behind for this one.
TEST_F(VideoTest, NoPictureIsReadBeforeTheFirstFrame)
{
    for (int round = 0; round < 3; ++round)
    {
        {
            TVideoWindow earlier;
            earlier.Open("clip.ogv");
            for (int frame = 0; frame < 4; ++frame)
            {
                earlier.DecodeToTime(0.1f * static_cast<float>(frame));
                std::vector<uint32_t> pixels(64 * 48);
                earlier.CopyFrameToPixels(pixels.data(), 64, 64, 48, false, true);
            }
        }
        TVideoWindow video;
        ASSERT_FLOAT_EQ(video.Open("headers.ogv"), 10.0f);
        video.DecodeToTime(0.0f);
        std::vector<uint32_t> pixels(64 * 48, 0x12345678u);
        video.CopyFrameToPixels(pixels.data(), 64, 64, 48, round == 1, true);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x12345678u), 64 * 48);
        EXPECT_EQ(video.GetAlphaAt(0, 0), 0);
        EXPECT_EQ(video.mDecodedFrames, 0);
    }
}

TEST_F(VideoTest, FramesAreClampedToTheTextureSize)
{
    TVideoWindow video;
    video.Open("clip.ogv");
    video.DecodeToTime(0.05f);
    // A destination smaller than the frame, with a guard row after it.
    std::vector<uint32_t> pixels(32 * 17, 0xDEADBEEFu);
    video.CopyFrameToPixels(pixels.data(), 32, 32, 16, false, true);
    EXPECT_NEAR(static_cast<int>(pixels[15 * 32 + 31] & 0xFF), Grey(40), 4);
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(pixels[16 * 32 + x], 0xDEADBEEFu);
    EXPECT_EQ(video.GetAlphaAt(31, 15), 255);
    EXPECT_EQ(video.GetAlphaAt(32, 0), 0);
    // The same through a small texture.
    TCountedRef<TTexture> texture = TTexture::CreateBlank(16, 8, TTexture::kAccessStreaming);
    video.CopyFrameToTexture(texture, true);
    EXPECT_EQ(video.GetAlphaAt(15, 7), 255);
    EXPECT_EQ(video.GetAlphaAt(16, 7), 0);
    // An alpha clip into a texture narrower than its visible half still
    // reads its alpha from the right half.
    TVideoWindow alpha;
    alpha.mAlphaMode = true;
    alpha.Open("alpha.ogv");
    alpha.DecodeToTime(0.05f);
    alpha.CopyFrameWithAlphaToTexture(texture, true);
    EXPECT_GE(alpha.GetAlphaAt(15, 7), 250);
}

TEST(VideoBytes, TheFuzzEntryDecodesTheTestClips)
{
    // The alpha clip repeats one picture: its later frames are
    // duplicates, which the decoder does not count.
    for (auto [clip, frames] : {std::pair{"clip.ogv", 6}, {"alpha.ogv", 1}})
    {
        const std::vector<uint8_t> bytes = ReadBytes(MediaData(clip));
        EXPECT_EQ(DecodeTheoraBytes(bytes.data(), bytes.size(), 6), frames) << clip;
    }
    const std::vector<uint8_t> none = ReadBytes(MediaData("short.ogg"));
    EXPECT_EQ(DecodeTheoraBytes(none.data(), none.size(), 6), 0);
}
