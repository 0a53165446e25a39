// Theora decoding into a texture on the software renderer: one 640 x 360
// frame per iteration decoded and converted into a streaming texture through
// TVideoWindow, and beside it the same work done with raw libtheora and SDL
// calls (decode the next packet, take the planes, convert with the same
// integer formula, write into the locked texture). Run from the build folder:
//     build/bench/bench_VideoDecodeBench
#include "bench/BenchCanvas.h"
#include "graphics/Texture.h"
#include "media/VideoWindow.h"

#include <benchmark/benchmark.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Clip()
{
    std::ifstream in(std::string(ORV_SOURCE_DIR) + "/bench/data/wide640.ogv", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_VideoWindowFrameToTexture(benchmark::State& state)
{
    BenchCanvas canvas;
    const std::vector<uint8_t> bytes = Clip();
    TVideoWindow video;
    video.mLoopLimit = -1;
    const float fps = video.OpenMemory(bytes.data(), bytes.size(), "wide640.ogv");
    if (fps <= 0.0f)
    {
        state.SkipWithError("bench/data/wide640.ogv did not open");
        return;
    }
    TCountedRef<TTexture> texture = TTexture::CreateBlank(640, 360, TTexture::kAccessStreaming);
    float clock = 0.0f;
    for (auto _ : state)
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
    state.counters["decoded"] = video.mDecodedFrames;
}
BENCHMARK(BM_VideoWindowFrameToTexture)->Unit(benchmark::kMillisecond);

// The same work without the player: packets in order, rewinding at the end.
void BM_RawTheoraFrameToTexture(benchmark::State& state)
{
    BenchCanvas canvas;
    const std::vector<uint8_t> bytes = Clip();
    SDL_Texture* texture =
        SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 360);
    // Every packet of the Theora stream, read once.
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    ogg_stream_state stream;
    bool started = false;
    std::vector<std::vector<unsigned char>> packets;
    std::vector<ogg_packet> headers;
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1)
    {
        if (!started)
        {
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            started = true;
        }
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        while (ogg_stream_packetout(&stream, &packet) == 1)
            packets.emplace_back(packet.packet, packet.packet + packet.bytes);
    }
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_info_init(&info);
    th_comment_init(&comment);
    size_t first = 0;
    for (; first < packets.size(); ++first)
    {
        ogg_packet packet{};
        packet.packet = packets[first].data();
        packet.bytes = static_cast<long>(packets[first].size());
        packet.b_o_s = first == 0;
        if (th_decode_headerin(&info, &comment, &setup, &packet) <= 0)
            break;
    }
    th_dec_ctx* decoder = th_decode_alloc(&info, setup);
    th_setup_free(setup);
    int level = 0;
    th_decode_ctl(decoder, TH_DECCTL_SET_PPLEVEL, &level, sizeof(level));
    size_t next = first;
    for (auto _ : state)
    {
        ogg_packet packet{};
        packet.packet = packets[next].data();
        packet.bytes = static_cast<long>(packets[next].size());
        packet.granulepos = -1;
        ogg_int64_t granule = 0;
        th_decode_packetin(decoder, &packet, &granule);
        if (++next == packets.size())
            next = first;
        th_ycbcr_buffer frame;
        th_decode_ycbcr_out(decoder, frame);
        void* pixels = nullptr;
        int pitch = 0;
        SDL_LockTexture(texture, nullptr, &pixels, &pitch);
        for (int y = 0; y < 360; ++y)
        {
            const uint8_t* luma = frame[0].data + y * frame[0].stride;
            const uint8_t* cb = frame[1].data + (y / 2) * frame[1].stride;
            const uint8_t* cr = frame[2].data + (y / 2) * frame[2].stride;
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
            for (int x = 0; x < 640; ++x)
            {
                const int l = 9535 * (luma[x] - 15);
                const int u = cb[x / 2] - 128;
                const int v = cr[x / 2] - 128;
                const int r = std::clamp((l + 13074 * v) >> 13, 0, 255);
                const int g = std::clamp((l - 3203 * u - 6660 * v) >> 13, 0, 255);
                const int b = std::clamp((l + 16531 * u) >> 13, 0, 255);
                row[x] = 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
                         static_cast<uint32_t>(b);
            }
        }
        SDL_UnlockTexture(texture);
    }
    th_decode_free(decoder);
    th_info_clear(&info);
    th_comment_clear(&comment);
    ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_RawTheoraFrameToTexture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
