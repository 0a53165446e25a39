/*
 * Plays an Ogg Theora video from an in-memory copy of the file. Open or OpenMemory copies the
 * bytes, and ReadHeaders picks the first Theora stream and feeds it three headers. DecodeToTime
 * then pulls packets through ReadPacketLooping until a frame at or past the requested time
 * appears, rewinding the read position at the end of the data until the loop limit.
 * CopyFrameToPixels converts the last decoded frame to packed ARGB with integer arithmetic and can
 * store each pixel's alpha for GetAlphaAt. The post-processing level is stepped between packets by
 * how far decoding ran ahead of the request.
 */
#include "media/VideoWindow.h"

#include "app/Log.h"

#include <algorithm>
#include <cstring>

namespace {

// The most bytes ReadPage gives the sync layer at once; the last block is the remainder, e.g. a
// 10000-byte image goes in as 4096, 4096 and 1808.
constexpr uint32_t kReadBlock = 4096;

inline int Clamp255(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

} // namespace

TVideoWindow::TVideoWindow()
{
    th_info_init(&mInfo);
    th_comment_init(&mComment);
    ogg_sync_init(&mSync);
    // ResetState frees the decoder and setup only when they are non-null, which the member
    // initializers guarantee here.
    ResetState();
}

TVideoWindow::~TVideoWindow()
{
    Close();
    // Close only resets the sync state, so it is cleared once here.
    ogg_sync_clear(&mSync);
}

void TVideoWindow::ResetState()
{
    // Starts true so DecodeToTime may run; every read failure sets it false.
    mHasData = true;
    mReadPos = 0;
    mHeaderCount = 0;
    if (mDecoder)
        th_decode_free(mDecoder);
    mDecoder = nullptr;
    if (mSetup)
        th_setup_free(mSetup);
    mSetup = nullptr;
    mFrameMs = 0.0f;
    mFrameTime = 0.0f;
    mPpStep = 0;
    mDecodedFrames = 0;
    mDroppedFrames = 0;
    mHadFrame = false;
}

void TVideoWindow::Close()
{
    // Clearing and then initializing leaves info and comment empty for the next header parse.
    th_info_clear(&mInfo);
    th_comment_clear(&mComment);
    th_info_init(&mInfo);
    th_comment_init(&mComment);
    if (mSetup)
        th_setup_free(mSetup);
    mSetup = nullptr;
    if (mDecoder)
        th_decode_free(mDecoder);
    mDecoder = nullptr;
    if (mStreamOpen)
        ogg_stream_clear(&mStream);
    mStreamOpen = false;
    // Drops bytes still buffered from the previous image so its pages cannot mix with the next
    // one.
    ogg_sync_reset(&mSync);
    mFileData.clear();
    // Gives the image's memory back instead of only emptying the vector.
    mFileData.shrink_to_fit();
    mFileSize = 0;
}

float TVideoWindow::Open(const std::string& name)
{
    mFile.Close();
    if (!mFile.Open(name, false))
    {
        LogDebug(nullptr, "TVideoWindow : error opening file %s", name.c_str());
        return 0.0f;
    }
    // Measured in 64 bits; a file past the file layer's limit is refused
    // with its log line.
    std::vector<uint8_t> bytes;
    const bool read = mFile.ReadWhole(bytes, "video " + name);
    mFile.Close();
    if (!read)
    {
        LogDebug(nullptr, "TVideoWindow : error opening file %s", name.c_str());
        return 0.0f;
    }
    mFileName = name;
    // Close comes after the read, so an Open that fails leaves the current video as it was.
    Close();
    ResetState();
    mFileData = std::move(bytes);
    mFileSize = static_cast<uint32_t>(mFileData.size());
    return StartDecoding();
}

float TVideoWindow::OpenMemory(const uint8_t* data, size_t size, const std::string& name)
{
    mFileName = name;
    Close();
    ResetState();
    // The bytes are copied, so the caller's buffer may be freed after this call.
    mFileData.assign(data, data + size);
    mFileSize = static_cast<uint32_t>(mFileData.size());
    return StartDecoding();
}

float TVideoWindow::StartDecoding()
{
    // ResetState leaves these two alone, so each new image resets them here.
    mLoopCount = 0;
    mPassHadFrame = false;
    // Broken headers leave the rate at 0/0: that is no rate at all.
    if (!ReadHeaders() || mInfo.fps_numerator == 0 || mInfo.fps_denominator == 0)
    {
        mHasData = false;
        return 0.0f;
    }
    // E.g. a rate of 30000/1001 gives about 29.97.
    return static_cast<float>(mInfo.fps_numerator) / static_cast<float>(mInfo.fps_denominator);
}

bool TVideoWindow::ReadPage()
{
    // Feeds blocks until a complete page comes out; both 0 (more data needed) and -1 (bytes
    // skipped while resyncing) lead to another block.
    while (ogg_sync_pageout(&mSync, &mPage) != 1)
    {
        if (mReadPos >= mFileSize)
            return false;
        const uint32_t count = std::min(kReadBlock, mFileSize - mReadPos);
        char* buffer = ogg_sync_buffer(&mSync, static_cast<long>(count));
        if (!buffer)
            return false;
        std::memcpy(buffer, mFileData.data() + mReadPos, count);
        ogg_sync_wrote(&mSync, static_cast<long>(count));
        mReadPos += count;
    }
    return true;
}

bool TVideoWindow::ReadHeaders()
{
    // Beginning-of-stream pages: the first one whose first packet is a
    // Theora header chooses the stream.
    for (;;)
    {
        if (!ReadPage())
        {
            mHasData = false;
            return false;
        }
        if (!ogg_page_bos(&mPage))
            break;
        // Each beginning page gets a trial stream, so its first packet can be tried as a Theora
        // header without touching mStream.
        ogg_stream_state trial;
        ogg_stream_init(&trial, ogg_page_serialno(&mPage));
        ogg_stream_pagein(&trial, &mPage);
        ogg_packet packet;
        // Once a stream is chosen, later beginning pages are only cleared, so a second Theora
        // stream is never used.
        if (!mStreamOpen && ogg_stream_packetout(&trial, &packet) == 1 &&
            th_decode_headerin(&mInfo, &mComment, &mSetup, &packet) >= 0)
        {
            // The trial's state is copied and not cleared, so mStream now owns its buffers.
            mStream = trial;
            mStreamOpen = true;
            mHeaderCount = 1;
        }
        else
            ogg_stream_clear(&trial);
    }
    if (!mStreamOpen)
    {
        mHasData = false;
        return false;
    }
    // The first non-beginning page is already read and is fed in here; ogg_stream_pagein refuses
    // it if it belongs to another stream.
    ogg_stream_pagein(&mStream, &mPage);
    // The header from the beginning page counts as the first of three.
    while (mHeaderCount < 3)
    {
        const int got = ogg_stream_packetout(&mStream, &mPacket);
        if (got < 0)
        {
            mHasData = false;
            return false;
        }
        if (got == 1)
        {
            // A data packet before the third header, or a header the
            // decoder refuses: the stream cannot be decoded.
            if (th_decode_headerin(&mInfo, &mComment, &mSetup, &mPacket) <= 0)
            {
                mHasData = false;
                return false;
            }
            ++mHeaderCount;
            continue;
        }
        // No packet is ready, so the next page is read and fed in only if it belongs to the chosen
        // stream.
        if (!ReadPage())
        {
            mHasData = false;
            return false;
        }
        if (ogg_page_serialno(&mPage) == mStream.serialno)
            ogg_stream_pagein(&mStream, &mPage);
    }
    // The setup is needed only to make the decoder and is freed at once, whether that succeeds or
    // not.
    mDecoder = th_decode_alloc(&mInfo, mSetup);
    th_setup_free(mSetup);
    mSetup = nullptr;
    if (!mDecoder || mInfo.fps_numerator == 0 || mInfo.fps_denominator == 0)
    {
        mHasData = false;
        return false;
    }
    // Milliseconds per frame, e.g. 1001/30000 gives about 33.37.
    mFrameMs = static_cast<float>(mInfo.fps_denominator) * 1000.0f / static_cast<float>(mInfo.fps_numerator);
    // Decoding starts at level 7, the highest; dropped frames step it down.
    mPpLevelMax = 7;
    mPpLevel = 7;
    th_decode_ctl(mDecoder, TH_DECCTL_SET_PPLEVEL, &mPpLevel, sizeof(mPpLevel));
    return mHasData;
}

bool TVideoWindow::ReadPacket()
{
    // Cleared on each call, so it reports only whether this call ran out of data.
    mAtEnd = false;
    for (;;)
    {
        const int got = ogg_stream_packetout(&mStream, &mPacket);
        if (got == 1)
            return true;
        // A gap in the packets ends the data without setting mAtEnd, so ReadPacketLooping does not
        // rewind.
        if (got < 0)
            break;
        if (!ReadPage())
        {
            mAtEnd = true;
            break;
        }
        if (ogg_page_serialno(&mPage) == mStream.serialno)
            ogg_stream_pagein(&mStream, &mPage);
    }
    // ReadPacketLooping sets it true again after a successful rewind.
    mHasData = false;
    return false;
}

bool TVideoWindow::ReadPacketLooping()
{
    if (ReadPacket())
        return true;
    if (!mAtEnd)
        return false;
    // Counted before the limit check: with the default limit of 1 the first end reaches 1 and
    // playback stops after one pass; -1 means no limit.
    ++mLoopCount;
    if (mListener)
        mListener->OnVideoLoopFinished(mLoopCount);
    // A pass that gave no frame would give none the next time either: end
    // it rather than rewind for ever.
    if ((mLoopLimit != -1 && mLoopCount >= mLoopLimit) || !mPassHadFrame)
    {
        mHasData = false;
        return false;
    }
    mPassHadFrame = false;
    // Only the read position moves; the stream and decoder keep their state and headers.
    mReadPos = 0;
    mFrameTime = 0.0f;
    // DecodeToTime compares against these times, so they restart with the pass.
    mRequestedTime = 0.0f;
    mLooped = true;
    // The pages follow again from the start; the header packets that come
    // out again are refused by the decoder and skipped.
    while (!ReadPacket())
        if (mAtEnd)
        {
            mHasData = false;
            return false;
        }
    mHasData = true;
    return true;
}

bool TVideoWindow::DecodeToTime(float time)
{
    // A missing decoder, as after failed headers, answers false before any packet is read.
    if (!mHasData || !mDecoder)
        return false;
    mRequestedTime = time;
    while (ReadPacketLooping())
    {
        // The step is applied once and then cleared; the conditions that choose it keep the level
        // within 0 to 7.
        if (mPpStep != 0)
        {
            mPpLevel += mPpStep;
            if (mPpLevel >= 0 && mPpLevel <= 7)
                th_decode_ctl(mDecoder, TH_DECCTL_SET_PPLEVEL, &mPpLevel, sizeof(mPpLevel));
            mPpStep = 0;
        }
        // A packet with a granule position resets the decoder's frame count, which the frame time
        // below is based on.
        if (mPacket.granulepos >= 0)
            th_decode_ctl(mDecoder, TH_DECCTL_SET_GRANPOS, &mPacket.granulepos, sizeof(mPacket.granulepos));
        ogg_int64_t granule = -1;
        // A nonzero result, such as a duplicate frame or a repeated header after a rewind, gives
        // no new picture, and the next packet is read.
        if (th_decode_packetin(mDecoder, &mPacket, &granule) != 0)
            continue;
        mPassHadFrame = true;
        mHadFrame = true;
        // The frame's end time is the frame index plus one over the rate, e.g. index 29 at 30/1
        // gives 1.0 s; without a granule it is -1, so decoding continues.
        mFrameTime = granule >= 0 ? static_cast<float>(th_granule_frame(mDecoder, granule) + 1) *
                                        static_cast<float>(mInfo.fps_denominator) /
                                        static_cast<float>(mInfo.fps_numerator)
                                  : -1.0f;
        ++mDecodedFrames;
        // Stops at the first frame due at or after the request; each earlier frame counts as
        // dropped and asks for one level less.
        if (mFrameTime >= mRequestedTime)
            break;
        ++mDroppedFrames;
        mPpStep = mPpLevel > 0 ? -1 : 0;
    }
    // The threshold is in milliseconds while the difference is in
    // seconds, so a decoder that keeps up settles at level 0.
    const float d = mFrameTime - mRequestedTime;
    // E.g. at 30/1 mFrameMs is about 33.3, so any lead of under 33 seconds steps the level down; a
    // difference exactly equal leaves the step at 0.
    if (d > mFrameMs)
        mPpStep = mPpLevel < mPpLevelMax ? 1 : 0;
    else if (d < mFrameMs)
        mPpStep = mPpLevel > 0 ? -1 : 0;
    return true;
}

void TVideoWindow::CopyFrameToPixels(uint32_t* pixels, int pitch, int width, int height, bool alpha, bool fillAlpha)
{
    // Kept so GetFrameWidth answers the half width for an alpha video.
    mAlphaMode = alpha;
    mMaskHit = false;
    th_ycbcr_buffer frame{};
    // Before the first frame nothing is converted, and the pixels, the alpha map and mFrameReady
    // are left as they were.
    if (!mDecoder || !mHadFrame || th_decode_ycbcr_out(mDecoder, frame) != 0)
        return;
    const int pictureWidth = static_cast<int>(alpha ? mInfo.pic_width / 2 : mInfo.pic_width);
    const int pictureHeight = static_cast<int>(mInfo.pic_height);
    // Never more than the destination holds, nor than the decoded planes.
    const int w = std::min({width, pitch, pictureWidth, frame[0].width / (alpha ? 2 : 1)});
    const int h = std::min({height, pictureHeight, frame[0].height});
    // Rebuilt at the converted size on each call, so GetAlphaAt answers 0 outside it.
    if (fillAlpha)
        mAlphaMap.assign(static_cast<size_t>(std::max(h, 0)), std::vector<int>(static_cast<size_t>(std::max(w, 0)), 0));
    const int maskWidth = mMask ? mMask->GetWidth() : 0;
    const int maskHeight = mMask ? mMask->GetHeight() : 0;
    for (int y = 0; y < h; ++y)
    {
        const uint8_t* luma = frame[0].data + static_cast<ptrdiff_t>(y) * frame[0].stride;
        // Chroma rows and columns are halved, so one chroma sample serves a 2x2 block of luma.
        const uint8_t* cb = frame[1].data + static_cast<ptrdiff_t>(y / 2) * frame[1].stride;
        const uint8_t* cr = frame[2].data + static_cast<ptrdiff_t>(y / 2) * frame[2].stride;
        uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < w; ++x)
        {
            // E.g. luma 15 with chroma 128 gives 0 in every channel, while luma 235 gives 256
            // after the shift and is clamped to 255.
            const int l = 9535 * (luma[x] - 15);
            const int u = cb[x / 2] - 128;
            const int v = cr[x / 2] - 128;
            const int r = Clamp255((l + 13074 * v) >> 13);
            const int g = Clamp255((l - 3203 * u - 6660 * v) >> 13);
            const int b = Clamp255((l + 16531 * u) >> 13);
            int a = 255;
            if (alpha)
            {
                // The alpha sample lies on the same row, pictureWidth pixels to the right.
                const int ax = x + pictureWidth;
                a = Clamp255((9535 * (luma[ax] - 15) + 13074 * (cr[ax / 2] - 128)) >> 13);
                if (mMask)
                {
                    const int mx = x + mMaskOffsetX;
                    const int my = y + mMaskOffsetY;
                    // Pixels outside the mask become transparent; inside, the mask's alpha scales
                    // the video alpha down, so a mask alpha of 255 gives 0 and a mask alpha of 0
                    // keeps it.
                    if (mx < 0 || my < 0 || mx > maskWidth - 1 || my > maskHeight - 1)
                        a = 0;
                    else
                    {
                        a = static_cast<int>(a * (255 - mMask->GetAlpha(mx, my)) / 255.0);
                        // Records whether any pixel stayed visible through the mask.
                        if (a > 0)
                            mMaskHit = true;
                    }
                }
            }
            row[x] = static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 |
                     static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
            if (fillAlpha)
                mAlphaMap[static_cast<size_t>(y)][static_cast<size_t>(x)] = a;
        }
    }
    mFrameReady = true;
}

void TVideoWindow::CopyToTexture(TTexture* texture, bool alpha, bool fillAlpha)
{
    void* pixels = nullptr;
    int pitch = 0;
    // A missing texture or a failed lock converts nothing.
    if (!texture || !texture->Lock(&pixels, &pitch))
        return;
    CopyFrameToPixels(static_cast<uint32_t*>(pixels), pitch, texture->GetWidth(), texture->GetHeight(), alpha,
                      fillAlpha);
    texture->Unlock();
}

void TVideoWindow::CopyFrameToTexture(TCountedRef<TTexture> texture, bool fillAlpha)
{
    CopyToTexture(texture.Get(), false, fillAlpha);
}

void TVideoWindow::CopyFrameWithAlphaToTexture(TCountedRef<TTexture> texture, bool fillAlpha)
{
    CopyToTexture(texture.Get(), true, fillAlpha);
}

int TVideoWindow::GetAlphaAt(unsigned column, unsigned row) const
{
    // Outside the last converted map, or before any map was filled, the answer is 0.
    if (row >= mAlphaMap.size() || column >= mAlphaMap[row].size())
        return 0;
    return mAlphaMap[row][column];
}

unsigned TVideoWindow::GetFrameWidth() const
{
    return mAlphaMode ? mInfo.pic_width / 2 : mInfo.pic_width;
}

int DecodeTheoraBytes(const uint8_t* data, size_t size, int maxFrames)
{
    // A local object, so its state and the copied bytes are released on return.
    TVideoWindow video;
    const float fps = video.OpenMemory(data, size, "fuzz");
    if (fps <= 0.0f)
        return 0;
    // The buffer is capped at 1024 pixels a side, and CopyFrameToPixels converts only what fits in
    // it.
    const int width = static_cast<int>(std::min(video.mInfo.pic_width, 1024u));
    const int height = static_cast<int>(std::min(video.mInfo.pic_height, 1024u));
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Frame n is requested at n/fps seconds, odd frames take the alpha path, and the loop ends
    // early once DecodeToTime reports no data.
    for (int frame = 0; frame < maxFrames && video.DecodeToTime(static_cast<float>(frame) / fps); ++frame)
        video.CopyFrameToPixels(pixels.data(), width, width, height, frame % 2 == 1, true);
    // Counts every decoded frame, dropped ones included, not only the calls made.
    return video.mDecodedFrames;
}
