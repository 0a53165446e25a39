#pragma once
// One Ogg Theora file played into a texture: the whole file is read into
// memory, the first Theora stream decoded frame by frame up to a requested
// time, the current frame converted from Y'CbCr 4:2:0 to ARGB, with a
// per-pixel alpha map for hit tests. An alpha video is double width: its
// right half carries the alpha of the left half in its luma.
#include "app/MyFile.h"
#include "graphics/Texture.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstdint>
#include <string>
#include <vector>

class TVideoWindowDataListener
{
public:
    virtual ~TVideoWindowDataListener() = default;
    virtual void OnVideoLoopFinished(int loopCount) { (void)loopCount; }
};

class TVideoWindow
{
public:
    TVideoWindow();
    ~TVideoWindow();
    TVideoWindow(const TVideoWindow&) = delete;
    TVideoWindow& operator=(const TVideoWindow&) = delete;

    // Frames per second; 0 when the file cannot be opened or holds no
    // usable Theora stream.
    float Open(const std::string& name);
    // The same over a file image in memory (also the fuzzing entry).
    float OpenMemory(const uint8_t* data, size_t size, const std::string& name);
    // Decodes up to the frame due at time (seconds from the start of the
    // pass); false once no data remains.
    bool DecodeToTime(float time);
    void CopyFrameToTexture(TCountedRef<TTexture> texture, bool fillAlpha);
    void CopyFrameWithAlphaToTexture(TCountedRef<TTexture> texture, bool fillAlpha);
    // The conversion itself, into width x height pixels at pitch (in
    // pixels); never more than the frame's visible size.
    void CopyFrameToPixels(uint32_t* pixels, int pitch, int width, int height, bool alpha, bool fillAlpha);
    int GetAlphaAt(unsigned column, unsigned row) const;
    unsigned GetFrameWidth() const;
    void ResetState();
    void Close();
    bool ReadPage();
    bool ReadPacket();
    bool ReadPacketLooping();
    bool ReadHeaders();

    bool mHasData = true;
    uint32_t mReadPos = 0;
    ogg_sync_state mSync{};
    ogg_page mPage{};
    ogg_packet mPacket{};
    ogg_stream_state mStream{};
    bool mStreamOpen = false;
    int mHeaderCount = 0;
    th_info mInfo{};
    th_comment mComment{};
    th_dec_ctx* mDecoder = nullptr;
    th_setup_info* mSetup = nullptr;
    float mFrameMs = 0.0f;
    float mFrameTime = 0.0f;
    int mPpLevel = 0;
    int mPpLevelMax = 0;
    int mPpStep = 0;
    int mDecodedFrames = 0;
    int mDroppedFrames = 0;
    std::vector<uint8_t> mFileData;
    uint32_t mFileSize = 0;
    float mRequestedTime = 0.0f;
    bool mLooped = false;
    std::string mFileName;
    TMyFile mFile;
    int mLoopLimit = 1;
    int mLoopCount = 0;
    bool mAlphaMode = false;
    bool mMaskHit = false;
    bool mFrameReady = false;
    int mMaskOffsetX = 0;
    int mMaskOffsetY = 0;
    TCountedRef<TTexture> mMask;
    uint32_t mStartTicks = 0;
    TVideoWindowDataListener* mListener = nullptr;
    std::vector<std::vector<int>> mAlphaMap;

private:
    float StartDecoding();
    // Locks the texture and converts into it at its own size.
    void CopyToTexture(TTexture* texture, bool alpha, bool fillAlpha);
    // A frame was decoded since the data last started over.
    bool mPassHadFrame = false;
    // The last ReadPacket failed because the file image was used up.
    bool mAtEnd = false;
    // The decoder has given a frame since the file was opened; before its
    // first frame it has no picture to hand out.
    bool mHadFrame = false;
};

// Opens a Theora file image from memory and decodes and converts up to
// maxFrames frames; answers the frames decoded. The entry for fuzzing the
// video reader.
int DecodeTheoraBytes(const uint8_t* data, size_t size, int maxFrames);
