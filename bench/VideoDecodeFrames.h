#pragma once
// VideoDecodeBench's clip and one frame of each of its sides: TVideoWindow
// decoding the next frame into a streaming texture, and the same work with
// raw libogg, libtheora and SDL calls (pages read from the clip's bytes in
// the same blocks, the next packet decoded at the same post-processing
// level, the planes converted with the same integer formula into the locked
// texture).
#include "bench/BenchCanvas.h"
#include "bench/RawTheora.h"
#include "graphics/Texture.h"
#include "media/VideoWindow.h"

#include <SDL.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace video_bench {

inline std::vector<uint8_t> Clip()
{
    std::ifstream in(std::string(ORV_SOURCE_DIR) + "/bench/data/wide640.ogv", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Our side: the player decodes up to the next frame's time and converts it.
struct OurVideo
{
    OurVideo() : bytes(Clip())
    {
        video.mLoopLimit = -1;
        fps = video.OpenMemory(bytes.data(), bytes.size(), "wide640.ogv");
        texture = TTexture::CreateBlank(640, 360, TTexture::kAccessStreaming);
    }
    void Frame()
    {
        clock += 1.0f / fps;
        video.DecodeToTime(clock);
        if (video.mLooped)
        {
            video.mLooped = false;
            clock = 1.0f / fps;
        }
        video.CopyFrameToTexture(texture, false);
    }

    BenchCanvas canvas;
    std::vector<uint8_t> bytes;
    TVideoWindow video;
    float fps = 0.0f;
    float clock = 0.0f;
    TCountedRef<TTexture> texture;
};

// The raw side: the headers are read once; every frame demuxes and decodes
// its packet as the player does.
struct RawVideo
{
    RawVideo() : bytes(Clip())
    {
        texture = SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 360);
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
        th_setup_info* setup = nullptr;
        ogg_page page;
        ogg_packet packet;
        // The first page opens the stream; the three header packets follow.
        if (!ReadPage(page))
            return;
        ogg_stream_init(&stream, ogg_page_serialno(&page));
        started = true;
        ogg_stream_pagein(&stream, &page);
        for (int headers = 0; headers < 3;)
        {
            if (ogg_stream_packetout(&stream, &packet) == 1)
            {
                if (th_decode_headerin(&info, &comment, &setup, &packet) <= 0)
                    break;
                ++headers;
            }
            else if (!ReadPage(page))
                break;
            else if (ogg_page_serialno(&page) == stream.serialno)
                ogg_stream_pagein(&stream, &page);
        }
        decoder = th_decode_alloc(&info, setup);
        th_setup_free(setup);
        if (decoder)
            th_decode_ctl(decoder, TH_DECCTL_SET_PPLEVEL, &level, sizeof(level));
    }
    ~RawVideo()
    {
        if (decoder)
            th_decode_free(decoder);
        th_info_clear(&info);
        th_comment_clear(&comment);
        if (started)
            ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
        SDL_DestroyTexture(texture);
    }
    RawVideo(const RawVideo&) = delete;
    RawVideo& operator=(const RawVideo&) = delete;

    bool ReadPage(ogg_page& page) { return raw_theora::ReadPage(sync, bytes, at, page); }
    // The next packet of the stream; at the end the pages follow again from
    // the start (the header packets that come out again are refused).
    bool ReadPacket(ogg_packet& packet)
    {
        for (int rewinds = 0; rewinds < 2;)
        {
            const int got = ogg_stream_packetout(&stream, &packet);
            if (got == 1)
                return true;
            if (got < 0)
                continue;
            ogg_page page;
            if (!ReadPage(page))
            {
                at = 0;
                ++rewinds;
                continue;
            }
            if (ogg_page_serialno(&page) == stream.serialno)
                ogg_stream_pagein(&stream, &page);
        }
        return false;
    }
    void Frame()
    {
        if (!decoder)
            return;
        ogg_packet packet;
        while (ReadPacket(packet))
        {
            // The player eases its post-processing down a step a frame while
            // it keeps up: the same decoding work.
            if (step != 0)
            {
                level += step;
                th_decode_ctl(decoder, TH_DECCTL_SET_PPLEVEL, &level, sizeof(level));
                step = 0;
            }
            if (packet.granulepos >= 0)
                th_decode_ctl(decoder, TH_DECCTL_SET_GRANPOS, &packet.granulepos, sizeof(packet.granulepos));
            ogg_int64_t granule = -1;
            if (th_decode_packetin(decoder, &packet, &granule) == 0)
                break;
        }
        step = level > 0 ? -1 : 0;
        th_ycbcr_buffer frame;
        if (th_decode_ycbcr_out(decoder, frame) != 0)
            return;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
            return;
        for (int y = 0; y < 360; ++y)
        {
            const uint8_t* luma = frame[0].data + y * frame[0].stride;
            const uint8_t* cb = frame[1].data + (y / 2) * frame[1].stride;
            const uint8_t* cr = frame[2].data + (y / 2) * frame[2].stride;
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
            for (int x = 0; x < 640; ++x)
            {
                row[x] = raw_theora::Argb(0xFFu, raw_theora::ToRgb(luma[x], cb[x / 2], cr[x / 2]));
            }
        }
        SDL_UnlockTexture(texture);
    }

    BenchCanvas canvas;
    std::vector<uint8_t> bytes;
    size_t at = 0;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool started = false;
    th_info info{};
    th_comment comment{};
    th_dec_ctx* decoder = nullptr;
    // The player starts at the most post-processing.
    int level = 7;
    int step = 0;
    SDL_Texture* texture = nullptr;
};

} // namespace video_bench
