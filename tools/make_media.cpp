// Makes the game's sound and video content and the media test clips: every
// sound is synthesised here (tones, noise, envelopes) and encoded with
// libvorbisenc; the test videos are drawn here and encoded with libtheoraenc.
//
// Build and run from the source tree:
//   cmake -S . -B build-tools -G Ninja -DORV_TOOLS=ON && cmake --build build-tools --target make_media
//   build-tools/tools/make_media .
// It rewrites assets/sounds/*.ogg, assets/textures/scene/flame.ogv,
// tests/media/data/*, bench/data/* (ghost256.ogv among them),
// tests/kinds/data/sounds/* and tests/kinds/data/textures/*/*.ogv.
#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small deterministic generator, so every run makes the same files.
uint32_t gSeed = 12345;
double Noise()
{
    gSeed = gSeed * 1664525u + 1013904223u;
    return static_cast<double>(gSeed >> 8) / 8388608.0 - 1.0;
}

bool WritePages(FILE* out, ogg_stream_state& os, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page))
    {
        if (std::fwrite(page.header, 1, page.header_len, out) != static_cast<size_t>(page.header_len) ||
            std::fwrite(page.body, 1, page.body_len, out) != static_cast<size_t>(page.body_len))
            return false;
    }
    return true;
}

// Mono or stereo float samples (-1..1, interleaved) to an Ogg Vorbis file.
bool WriteVorbis(const std::string& path, const std::vector<float>& samples, int channels, int rate, float quality)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0)
    {
        std::fclose(out);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "orvalle7 make_media");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    bool ok = WritePages(out, os, true);
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t done = 0;
    bool eos = false;
    while (!eos && ok)
    {
        const size_t chunk = std::min<size_t>(1024, frames - done);
        if (chunk == 0)
            vorbis_analysis_wrote(&vd, 0);
        else
        {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
            for (size_t i = 0; i < chunk; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * channels + c];
            vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
            done += chunk;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet))
            {
                ogg_stream_packetin(&os, &packet);
                ok = ok && WritePages(out, os, false);
                if (packet.e_o_s)
                    eos = true;
            }
        }
    }
    ok = ok && WritePages(out, os, true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    ok = std::fclose(out) == 0 && ok;
    std::printf("%s: %ld bytes\n", path.c_str(), static_cast<long>(std::filesystem::file_size(path)));
    return ok;
}

// Attack and release in seconds around a sustain level of 1.
double Envelope(double t, double length, double attack, double release)
{
    if (t < 0 || t > length)
        return 0;
    if (t < attack)
        return t / attack;
    if (t > length - release)
        return std::max(0.0, (length - t) / release);
    return 1;
}

std::vector<float> Silence(double seconds, int rate)
{
    return std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f);
}

// A soft tone with a few harmonics and a falling pitch bend.
void AddTone(std::vector<float>& out, int rate, double start, double length, double freq, double level,
             double bend = 0.0, double attack = 0.005, double release = 0.05)
{
    const size_t first = static_cast<size_t>(start * rate);
    const size_t count = static_cast<size_t>(length * rate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / rate;
        const double f = freq * (1.0 + bend * t / length);
        phase += 2 * kPi * f / rate;
        const double v = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
        out[first + i] += static_cast<float>(level * Envelope(t, length, attack, release) * v / 1.4);
    }
}

// Filtered noise with an envelope: whooshes and clicks.
void AddNoise(std::vector<float>& out, int rate, double start, double length, double level, double smooth,
              double attack, double release)
{
    const size_t first = static_cast<size_t>(start * rate);
    const size_t count = static_cast<size_t>(length * rate);
    double low = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / rate;
        low += (Noise() - low) * smooth;
        out[first + i] += static_cast<float>(level * Envelope(t, length, attack, release) * low);
    }
}

double Note(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A calm piece: a slow pad on a chord progression, a pentatonic melody on top.
std::vector<float> CalmPiece(int rate, double seconds, const std::vector<std::vector<int>>& chords,
                             const std::vector<int>& melody, double beat)
{
    std::vector<float> out = Silence(seconds, rate);
    const double chordLength = seconds / static_cast<double>(chords.size());
    for (size_t c = 0; c < chords.size(); ++c)
        for (int n : chords[c])
            AddTone(out, rate, c * chordLength, chordLength + 0.4, Note(n), 0.12, 0.0, 0.8, 1.2);
    for (size_t i = 0; i < melody.size(); ++i)
    {
        if (melody[i] == 99)
            continue;
        AddTone(out, rate, i * beat, beat * 1.8, Note(melody[i]), 0.22, 0.0, 0.02, beat);
    }
    // Fade both ends so a loop or a cross-fade never clicks.
    const size_t edge = static_cast<size_t>(0.05 * rate);
    for (size_t i = 0; i < edge && i < out.size(); ++i)
    {
        const float k = static_cast<float>(i) / edge;
        out[i] *= k;
        out[out.size() - 1 - i] *= k;
    }
    return out;
}

bool MakeSounds(const std::string& root)
{
    const std::string dir = root + "/assets/sounds/";
    std::filesystem::create_directories(dir);
    const int rate = 22050;
    bool ok = true;

    std::vector<float> enter = Silence(0.08, rate);
    AddTone(enter, rate, 0, 0.08, Note(15), 0.35, 0.05, 0.003, 0.05);
    ok = ok && WriteVorbis(dir + "btnmouseenter.ogg", enter, 1, rate, 0.1f);

    std::vector<float> down = Silence(0.12, rate);
    AddNoise(down, rate, 0, 0.02, 0.5, 0.6, 0.001, 0.015);
    AddTone(down, rate, 0, 0.12, Note(3), 0.45, -0.2, 0.002, 0.09);
    ok = ok && WriteVorbis(dir + "btnmousedown.ogg", down, 1, rate, 0.1f);

    std::vector<float> fly = Silence(0.45, rate);
    AddNoise(fly, rate, 0, 0.45, 0.7, 0.08, 0.15, 0.25);
    ok = ok && WriteVorbis(dir + "flywindow.ogg", fly, 1, rate, 0.0f);
    // Scene objects: a tool put back, a click that wants a tool, an item found.
    // The noise sequence is put back afterwards so the other files stay as they were.
    const auto noiseSeed = gSeed;
    std::vector<float> drop = Silence(0.25, rate);
    AddNoise(drop, rate, 0, 0.05, 0.4, 0.3, 0.002, 0.04);
    AddTone(drop, rate, 0.02, 0.2, Note(-5), 0.4, -0.3, 0.003, 0.12);
    ok = ok && WriteVorbis(dir + "drop_tool.ogg", drop, 1, rate, 0.0f);
    std::vector<float> need = Silence(0.35, rate);
    AddTone(need, rate, 0, 0.15, Note(-2), 0.35, 0.0, 0.005, 0.05);
    AddTone(need, rate, 0.17, 0.18, Note(-7), 0.35, 0.0, 0.005, 0.08);
    ok = ok && WriteVorbis(dir + "need_tool.ogg", need, 1, rate, 0.0f);
    std::vector<float> found = Silence(0.6, rate);
    AddTone(found, rate, 0, 0.2, Note(7), 0.3, 0.0, 0.004, 0.1);
    AddTone(found, rate, 0.12, 0.2, Note(12), 0.3, 0.0, 0.004, 0.1);
    AddTone(found, rate, 0.24, 0.35, Note(19), 0.3, 0.0, 0.004, 0.25);
    ok = ok && WriteVorbis(dir + "ho_item_found.ogg", found, 1, rate, 0.0f);
    gSeed = noiseSeed;

    std::vector<float> tutorial = Silence(0.5, rate);
    AddTone(tutorial, rate, 0.00, 0.25, Note(12), 0.3, 0.0, 0.005, 0.2);
    AddTone(tutorial, rate, 0.12, 0.25, Note(16), 0.3, 0.0, 0.005, 0.2);
    AddTone(tutorial, rate, 0.24, 0.26, Note(19), 0.3, 0.0, 0.005, 0.2);
    ok = ok && WriteVorbis(dir + "showtutorial.ogg", tutorial, 1, rate, 0.0f);

    std::vector<float> paint = Silence(0.07, rate);
    AddNoise(paint, rate, 0, 0.07, 0.35, 0.3, 0.002, 0.05);
    AddTone(paint, rate, 0, 0.06, Note(22), 0.2, 0.0, 0.002, 0.04);
    ok = ok && WriteVorbis(dir + "cellpaint.ogg", paint, 1, rate, 0.0f);

    std::vector<float> mistake = Silence(0.3, rate);
    AddTone(mistake, rate, 0, 0.3, Note(-14), 0.4, -0.15, 0.005, 0.15);
    AddTone(mistake, rate, 0, 0.3, Note(-13), 0.3, -0.15, 0.005, 0.15);
    ok = ok && WriteVorbis(dir + "mistake.ogg", mistake, 1, rate, 0.0f);

    std::vector<float> complete = Silence(1.0, rate);
    const int steps[] = {0, 4, 7, 12};
    for (int i = 0; i < 4; ++i)
        AddTone(complete, rate, i * 0.12, 0.6, Note(3 + steps[i]), 0.25, 0.0, 0.005, 0.4);
    ok = ok && WriteVorbis(dir + "complete.ogg", complete, 1, rate, 0.0f);

    // The voice: a soft vowel-like hum (a few formants over a low pitch).
    std::vector<float> voice = Silence(0.9, rate);
    for (int k = 1; k <= 12; ++k)
    {
        const double f = 160.0 * k;
        const double formant = std::exp(-std::pow((f - 700) / 300, 2)) + 0.6 * std::exp(-std::pow((f - 1200) / 300, 2));
        AddTone(voice, rate, 0, 0.9, f, 0.25 * (0.2 + formant) / k, -0.08, 0.05, 0.3);
    }
    ok = ok && WriteVorbis(dir + "voicehello.ogg", voice, 1, rate, 0.0f);

    // Two calm pieces in C major pentatonic (A4 = 0), twelve and sixteen seconds.
    const std::vector<std::vector<int>> chordsA = {{-21, -14, -9}, {-16, -9, -4}, {-19, -12, -7}, {-21, -14, -9}};
    const std::vector<int> melodyA = {3, 7, 10, 7, 5, 3, 99, 0, 3, 5, 7, 12, 10, 7, 99, 5,
                                      3, 0, 3, 5, 7, 5, 3, 99, -2, 0, 3, 99, 0, 99, 99, 99};
    ok = ok && WriteVorbis(dir + "calmmorning.ogg", CalmPiece(rate, 12.8, chordsA, melodyA, 0.4), 1, rate, -0.1f);
    const std::vector<std::vector<int>> chordsB = {{-24, -17, -12}, {-19, -12, -7}, {-22, -15, -10}, {-17, -10, -5}};
    const std::vector<int> melodyB = {0, 99, 3, 5, 7, 99, 5, 3, 10, 99, 7, 5, 3, 99, 0, 99,
                                      -2, 0, 3, 99, 5, 3, 0, 99, 3, 5, 7, 10, 7, 99, 3, 99};
    ok = ok && WriteVorbis(dir + "calmevening.ogg", CalmPiece(rate, 16.0, chordsB, melodyB, 0.5), 1, rate, -0.1f);

    // The board: hovering a cell, a wrong cell, a bomb, a lost level, the
    // time running out, choosing a colour or a tileset, a skip, the cells
    // flying into place and a finished secret. The noise sequence is put
    // back afterwards so the test sounds stay as they were.
    const auto boardSeed = gSeed;
    std::vector<float> over = Silence(0.04, rate);
    AddTone(over, rate, 0, 0.04, Note(27), 0.15, 0.0, 0.002, 0.03);
    ok = ok && WriteVorbis(dir + "mosaiccellover.ogg", over, 1, rate, 0.0f);
    std::vector<float> wrong = Silence(0.35, rate);
    AddTone(wrong, rate, 0, 0.35, Note(-17), 0.4, -0.2, 0.004, 0.2);
    AddTone(wrong, rate, 0, 0.35, Note(-16), 0.3, -0.2, 0.004, 0.2);
    AddNoise(wrong, rate, 0, 0.06, 0.25, 0.2, 0.002, 0.05);
    ok = ok && WriteVorbis(dir + "wrongmosaic.ogg", wrong, 1, rate, 0.0f);
    std::vector<float> bomb = Silence(0.7, rate);
    AddNoise(bomb, rate, 0, 0.7, 0.9, 0.05, 0.003, 0.6);
    AddTone(bomb, rate, 0, 0.5, Note(-33), 0.5, -0.4, 0.003, 0.4);
    ok = ok && WriteVorbis(dir + "bomb.ogg", bomb, 1, rate, 0.0f);
    std::vector<float> lose = Silence(1.0, rate);
    const int falling[] = {7, 3, 0, -5};
    for (int i = 0; i < 4; ++i)
        AddTone(lose, rate, i * 0.18, 0.45, Note(falling[i]), 0.25, 0.0, 0.005, 0.3);
    ok = ok && WriteVorbis(dir + "loselevel.ogg", lose, 1, rate, 0.0f);
    std::vector<float> timeup = Silence(0.6, rate);
    AddTone(timeup, rate, 0.0, 0.15, Note(14), 0.35, 0.0, 0.003, 0.05);
    AddTone(timeup, rate, 0.25, 0.3, Note(14), 0.35, 0.0, 0.003, 0.2);
    ok = ok && WriteVorbis(dir + "timeup.ogg", timeup, 1, rate, 0.0f);
    std::vector<float> colour = Silence(0.12, rate);
    AddTone(colour, rate, 0, 0.12, Note(10), 0.3, 0.15, 0.003, 0.08);
    ok = ok && WriteVorbis(dir + "changemosaiccolor.ogg", colour, 1, rate, 0.0f);
    std::vector<float> tiles = Silence(0.3, rate);
    AddNoise(tiles, rate, 0, 0.3, 0.4, 0.15, 0.03, 0.2);
    AddTone(tiles, rate, 0.05, 0.2, Note(5), 0.2, 0.1, 0.01, 0.15);
    ok = ok && WriteVorbis(dir + "changemosaictileset.ogg", tiles, 1, rate, 0.0f);
    std::vector<float> skip = Silence(0.4, rate);
    AddNoise(skip, rate, 0, 0.4, 0.5, 0.1, 0.1, 0.2);
    AddTone(skip, rate, 0, 0.35, Note(0), 0.25, 0.6, 0.02, 0.2);
    ok = ok && WriteVorbis(dir + "skip.ogg", skip, 1, rate, 0.0f);
    std::vector<float> move = Silence(0.05, rate);
    AddNoise(move, rate, 0, 0.03, 0.3, 0.4, 0.001, 0.02);
    AddTone(move, rate, 0, 0.05, Note(24), 0.15, 0.0, 0.002, 0.04);
    ok = ok && WriteVorbis(dir + "cellmove.ogg", move, 1, rate, 0.0f);
    std::vector<float> solved = Silence(0.7, rate);
    const int up[] = {0, 7, 12};
    for (int i = 0; i < 3; ++i)
        AddTone(solved, rate, i * 0.1, 0.4, Note(up[i]), 0.25, 0.0, 0.004, 0.3);
    ok = ok && WriteVorbis(dir + "puzzledone.ogg", solved, 1, rate, 0.0f);
    gSeed = boardSeed;
    return ok;
}

// The screens: the game's name announced on the first main menu of a run (a
// rising motif), and the main menu's own music, a third calm piece. Tones
// only, so the noise sequence of the other sounds is untouched.
bool MakeScreenSounds(const std::string& root)
{
    const std::string dir = root + "/assets/sounds/";
    std::filesystem::create_directories(dir);
    const int rate = 22050;
    bool ok = true;
    std::vector<float> name = Silence(1.6, rate);
    const int motif[] = {-5, 0, 4, 7, 12};
    for (int i = 0; i < 5; ++i)
        AddTone(name, rate, i * 0.14, 0.9 - i * 0.08, Note(motif[i]), 0.2, 0.0, 0.01, 0.5);
    AddTone(name, rate, 0.7, 0.9, Note(-8), 0.15, 0.0, 0.05, 0.6);
    ok = ok && WriteVorbis(dir + "gamename.ogg", name, 1, rate, 0.0f);
    const std::vector<std::vector<int>> chords = {{-21, -17, -12}, {-24, -17, -14}, {-19, -15, -10}, {-22, -17, -14}};
    const std::vector<int> melody = {7, 99, 5, 3, 0, 99, 3, 5, 7, 10, 12, 99, 10, 7, 5, 99,
                                     3, 5, 7, 99, 5, 3, 0, -2, 0, 99, 3, 99, 0, 99, 99, 99};
    ok = ok && WriteVorbis(dir + "mainmenu.ogg", CalmPiece(rate, 19.2, chords, melody, 0.6), 1, rate, -0.1f);
    return ok;
}

// Test sounds: known lengths around the stream manager's buffer size.
bool MakeTestSounds(const std::string& root)
{
    const std::string dir = root + "/tests/media/data/";
    std::filesystem::create_directories(dir);
    const int rate = 44100;
    bool ok = true;
    // 0.2 s: shorter than one 49,152-byte buffer (24,576 mono frames).
    std::vector<float> beep = Silence(0.2, rate);
    AddTone(beep, rate, 0, 0.2, 440, 0.5, 0, 0.002, 0.002);
    ok = ok && WriteVorbis(dir + "short.ogg", beep, 1, rate, 0.2f);
    // 1.5 s: nearly three buffers' worth, so it must be refilled.
    std::vector<float> tone = Silence(1.5, rate);
    AddTone(tone, rate, 0, 1.5, 330, 0.5, 0, 0.002, 0.002);
    ok = ok && WriteVorbis(dir + "long.ogg", tone, 1, rate, 0.2f);
    // Stereo, 0.3 s.
    std::vector<float> stereo(static_cast<size_t>(0.3 * rate) * 2, 0.0f);
    for (size_t i = 0; i < stereo.size() / 2; ++i)
    {
        stereo[2 * i] = static_cast<float>(0.4 * std::sin(2 * kPi * 500 * i / rate));
        stereo[2 * i + 1] = static_cast<float>(0.4 * std::sin(2 * kPi * 700 * i / rate));
    }
    ok = ok && WriteVorbis(dir + "stereo.ogg", stereo, 2, rate, 0.2f);
    // Headers and no samples at all.
    ok = ok && WriteVorbis(dir + "empty.ogg", {}, 1, rate, 0.2f);
    return ok;
}

struct TheoraPicture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> y, cb, cr;
};

// Frames drawn by a callback into full-range-free Y'CbCr 4:2:0 planes.
template <class Draw>
bool WriteTheora(const std::string& path, int width, int height, int fps, int frames, int quality, Draw draw)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<ogg_uint32_t>((width + 15) & ~15);
    info.frame_height = static_cast<ogg_uint32_t>((height + 15) & ~15);
    info.pic_width = static_cast<ogg_uint32_t>(width);
    info.pic_height = static_cast<ogg_uint32_t>(height);
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = static_cast<ogg_uint32_t>(fps);
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.target_bitrate = 0;
    info.quality = quality;
    info.keyframe_granule_shift = 5;
    th_enc_ctx* enc = th_encode_alloc(&info);
    if (!enc)
    {
        std::fclose(out);
        return false;
    }
    th_comment comment;
    th_comment_init(&comment);
    ogg_stream_state os;
    ogg_stream_init(&os, 7);
    ogg_packet packet;
    bool ok = true;
    while (th_encode_flushheader(enc, &comment, &packet) > 0)
    {
        ogg_stream_packetin(&os, &packet);
        // The first header goes on a page of its own, as readers expect.
        if (packet.b_o_s)
            ok = ok && WritePages(out, os, true);
    }
    ok = ok && WritePages(out, os, true);
    const int fw = static_cast<int>(info.frame_width);
    const int fh = static_cast<int>(info.frame_height);
    TheoraPicture pic;
    pic.width = fw;
    pic.height = fh;
    for (int f = 0; f < frames && ok; ++f)
    {
        pic.y.assign(static_cast<size_t>(fw * fh), 16);
        pic.cb.assign(static_cast<size_t>(fw / 2 * fh / 2), 128);
        pic.cr.assign(static_cast<size_t>(fw / 2 * fh / 2), 128);
        draw(f, pic);
        th_ycbcr_buffer buffer;
        buffer[0] = {fw, fh, fw, pic.y.data()};
        buffer[1] = {fw / 2, fh / 2, fw / 2, pic.cb.data()};
        buffer[2] = {fw / 2, fh / 2, fw / 2, pic.cr.data()};
        if (th_encode_ycbcr_in(enc, buffer) != 0)
            ok = false;
        while (ok && th_encode_packetout(enc, f == frames - 1, &packet) > 0)
        {
            ogg_stream_packetin(&os, &packet);
            ok = WritePages(out, os, false);
        }
    }
    ok = ok && WritePages(out, os, true);
    ogg_stream_clear(&os);
    th_comment_clear(&comment);
    th_encode_free(enc);
    th_info_clear(&info);
    ok = std::fclose(out) == 0 && ok;
    std::printf("%s: %ld bytes\n", path.c_str(), static_cast<long>(std::filesystem::file_size(path)));
    return ok;
}

void FillRect(std::vector<uint8_t>& plane, int stride, int x0, int y0, int x1, int y1, uint8_t value)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            plane[static_cast<size_t>(y * stride + x)] = value;
}

bool MakeVideos(const std::string& root)
{
    const std::string dir = root + "/tests/media/data/";
    bool ok = true;
    // 64x48 at 10 frames per second, 8 frames: frame f is flat grey with
    // luma 40 + 20 f, so a test can tell the frames apart by one pixel.
    ok = ok && WriteTheora(dir + "clip.ogv", 64, 48, 10, 8, 63, [](int f, TheoraPicture& p) {
        std::fill(p.y.begin(), p.y.end(), static_cast<uint8_t>(40 + 20 * f));
    });
    // Alpha clip, 128x48 (two 64x48 halves): the left half is a warm orange,
    // the right half's luma is the alpha: opaque top half, clear bottom half.
    ok = ok && WriteTheora(dir + "alpha.ogv", 128, 48, 10, 4, 63, [](int, TheoraPicture& p) {
        FillRect(p.y, p.width, 0, 0, 64, 48, 150);
        FillRect(p.cb, p.width / 2, 0, 0, 32, 24, 80);
        FillRect(p.cr, p.width / 2, 0, 0, 32, 24, 190);
        FillRect(p.y, p.width, 64, 0, 128, 24, 235);
        FillRect(p.y, p.width, 64, 24, 128, 48, 16);
    });
    // Headers and no frame at all.
    ok = ok && WriteTheora(dir + "headers.ogv", 64, 48, 10, 0, 63, [](int, TheoraPicture&) {});
    // The benchmark's clip: 640x360, a moving soft gradient.
    const std::string bench = root + "/bench/data/";
    std::filesystem::create_directories(bench);
    ok = ok && WriteTheora(bench + "wide640.ogv", 640, 360, 25, 25, 20, [](int f, TheoraPicture& p) {
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x)
                p.y[static_cast<size_t>(y * p.width + x)] =
                    static_cast<uint8_t>(40 + (x + 4 * f) % 160 / 2 + y / 8);
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x)
            {
                p.cb[static_cast<size_t>(y * p.width / 2 + x)] = static_cast<uint8_t>(100 + x / 8);
                p.cr[static_cast<size_t>(y * p.width / 2 + x)] = static_cast<uint8_t>(150 - y / 6);
            }
    });
    return ok;
}

// Coverage-free disc test on a plane at full or half resolution.
bool InEllipse(int x, int y, double cx, double cy, double rx, double ry)
{
    const double dx = (x + 0.5 - cx) / rx;
    const double dy = (y + 0.5 - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// An alpha clip of width w (the visible half) by h: colour(f, x, y) gives
// luma, cb, cr of the visible half; alpha(f, x, y) 0..255 goes to the right
// half's luma (0 there reads back as fully clear, 245 as fully opaque).
template <class Colour, class Alpha>
bool WriteAlphaTheora(const std::string& path, int w, int h, int frames, int quality, Colour colour, Alpha alpha)
{
    return WriteTheora(path, 2 * w, h, 10, frames, quality, [&](int f, TheoraPicture& p) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                uint8_t yy = 16, cb = 128, cr = 128;
                colour(f, x, y, yy, cb, cr);
                p.y[static_cast<size_t>(y * p.width + x)] = yy;
                if (x % 2 == 0 && y % 2 == 0)
                {
                    p.cb[static_cast<size_t>(y / 2 * p.width / 2 + x / 2)] = cb;
                    p.cr[static_cast<size_t>(y / 2 * p.width / 2 + x / 2)] = cr;
                }
                const int a = alpha(f, x, y);
                p.y[static_cast<size_t>(y * p.width + w + x)] = static_cast<uint8_t>(a <= 0 ? 0 : 15 + a * 230 / 255);
            }
    });
}

// The clips of the video objects and the ghost hunt: three for the tests of
// the interactive kinds (tests/kinds/data/textures/) and the menu
// backdrop's lantern flame (assets/textures/scene/flame.ogv), all 64x48 at
// 10 frames per second.
bool MakeKindVideos(const std::string& root)
{
    const std::string dir = root + "/tests/kinds/data/textures/kinds/";
    const std::string catcher = root + "/tests/kinds/data/textures/tools/catcher/";
    std::filesystem::create_directories(dir);
    std::filesystem::create_directories(catcher);
    bool ok = true;
    // Plain, 1.5 s: frame f is flat grey with luma 40 + 10 f.
    ok = ok && WriteTheora(dir + "cues.ogv", 64, 48, 10, 15, 63, [](int f, TheoraPicture& p) {
        std::fill(p.y.begin(), p.y.end(), static_cast<uint8_t>(40 + 10 * f));
    });
    // A pale ghost, 1 s: a round head and a body, clear around it; opaque
    // inside the 40 x 28 block at (12, 12).
    ok = ok && WriteAlphaTheora(
                   dir + "ghost.ogv", 64, 48, 10, 63,
                   [](int, int, int, uint8_t& y, uint8_t& cb, uint8_t& cr) {
                       y = 200;
                       cb = 150;
                       cr = 118;
                   },
                   [](int f, int x, int y) {
                       const bool head = InEllipse(x, y, 32, 18, 22, 16);
                       const bool body = x >= 10 && x < 54 && y >= 18 && y < 44 - (((x + f) / 4) % 2) * 3;
                       return head || body ? 255 : 0;
                   });
    // The catcher's flash, 1 s: a green ring growing from the centre.
    ok = ok && WriteAlphaTheora(
                   catcher + "catch.ogv", 64, 48, 10, 63,
                   [](int, int, int, uint8_t& y, uint8_t& cb, uint8_t& cr) {
                       y = 170;
                       cb = 90;
                       cr = 80;
                   },
                   [](int f, int x, int y) {
                       const double r = 4.0 + 2.0 * f;
                       const bool outer = InEllipse(x, y, 32, 24, r + 3, r + 3);
                       const bool inner = InEllipse(x, y, 32, 24, r, r);
                       return outer && !inner ? 255 - 20 * f : 0;
                   });
    // The ghost-hunt benchmark's ghost: 256 x 256 (512 x 256 with its alpha),
    // a soft blob drifting across a gradient.
    const std::string bench = root + "/bench/data/";
    std::filesystem::create_directories(bench);
    ok = ok && WriteAlphaTheora(
                   bench + "ghost256.ogv", 256, 256, 10, 24,
                   [](int, int x, int y, uint8_t& yy, uint8_t& cb, uint8_t& cr) {
                       yy = static_cast<uint8_t>(120 + (x + y) / 8);
                       cb = 150;
                       cr = 118;
                   },
                   [](int f, int x, int y) {
                       const double dx = (x - 100.0 - 6.0 * f) / 90.0;
                       const double dy = (y - 128.0) / 110.0;
                       const double d = dx * dx + dy * dy;
                       return d >= 1.0 ? 0 : static_cast<int>(255.0 * std::min(1.0, (1.0 - d) * 3.0));
                   });
    // The lantern's flame, 1 s, looped by the backdrop: a flickering drop.
    const std::string assets = root + "/assets/textures/scene/";
    std::filesystem::create_directories(assets);
    ok = ok && WriteAlphaTheora(
                   assets + "flame.ogv", 64, 48, 10, 40,
                   [](int, int x, int y, uint8_t& yy, uint8_t& cb, uint8_t& cr) {
                       const bool core = InEllipse(x, y, 32, 30, 5, 9);
                       yy = core ? 235 : 180;
                       cb = core ? 110 : 70;
                       cr = core ? 150 : 190;
                   },
                   [](int f, int x, int y) {
                       const double sway = std::sin(f * kPi / 5.0) * 2.0;
                       const double height = 16.0 + ((f * 7) % 5);
                       if (y < 8 || y > 44)
                           return 0;
                       const double t = (44.0 - y) / height;
                       const double half = t > 1.0 ? 0.0 : 9.0 * std::sqrt(1.0 - t * t) * (y > 36 ? (44.0 - y) / 8.0 + 0.3 : 1.0);
                       const double dx = std::fabs(x + 0.5 - 32.0 - sway * (1.0 - t));
                       if (dx > half)
                           return 0;
                       return static_cast<int>(255.0 * std::min(1.0, (half - dx) / 2.5));
                   });
    return ok;
}

} // namespace

// The interactive kinds' test sounds: a clock hand's tick, a slider's slide,
// a launcher's shot and the ball's kick off the bar. The noise sequence is
// put back afterwards so the files made after these stay as they were.
bool MakeKindsSounds(const std::string& root)
{
    const std::string dir = root + "/tests/kinds/data/sounds/";
    std::filesystem::create_directories(dir);
    const int rate = 22050;
    const auto noiseSeed = gSeed;
    bool ok = true;
    std::vector<float> tick = Silence(0.06, rate);
    AddNoise(tick, rate, 0, 0.02, 0.4, 0.2, 0.001, 0.015);
    AddTone(tick, rate, 0, 0.05, Note(27), 0.3, 0.0, 0.001, 0.04);
    ok = ok && WriteVorbis(dir + "tick.ogg", tick, 1, rate, 0.0f);
    std::vector<float> slide = Silence(0.3, rate);
    AddNoise(slide, rate, 0, 0.3, 0.25, 0.7, 0.03, 0.1);
    ok = ok && WriteVorbis(dir + "slide.ogg", slide, 1, rate, 0.0f);
    std::vector<float> shot = Silence(0.25, rate);
    AddNoise(shot, rate, 0, 0.05, 0.5, 0.4, 0.001, 0.04);
    AddTone(shot, rate, 0, 0.22, Note(-12), 0.45, 0.6, 0.002, 0.15);
    ok = ok && WriteVorbis(dir + "shot.ogg", shot, 1, rate, 0.0f);
    std::vector<float> kick = Silence(0.12, rate);
    AddTone(kick, rate, 0, 0.1, Note(10), 0.4, -0.3, 0.001, 0.08);
    ok = ok && WriteVorbis(dir + "kick.ogg", kick, 1, rate, 0.0f);
    gSeed = noiseSeed;
    return ok;
}

// The end of a level and the board's help: the level complete jingle, a star
// awarded, a hint, a further combo stroke and bonus time reaching the clock.
// Made after everything else, with the noise sequence put back, so every
// earlier file stays byte for byte as it was.
bool MakeResultSounds(const std::string& root)
{
    const std::string dir = root + "/assets/sounds/";
    std::filesystem::create_directories(dir);
    const int rate = 22050;
    const auto savedSeed = gSeed;
    bool ok = true;
    std::vector<float> complete = Silence(1.4, rate);
    const int rising[] = {0, 4, 7, 12};
    for (int i = 0; i < 4; ++i)
        AddTone(complete, rate, i * 0.14, 0.8, Note(rising[i]), 0.22, 0.0, 0.005, 0.5);
    AddTone(complete, rate, 0.56, 0.8, Note(16), 0.15, 0.0, 0.01, 0.6);
    ok = ok && WriteVorbis(dir + "levelcomplete.ogg", complete, 1, rate, 0.0f);
    std::vector<float> star = Silence(0.5, rate);
    AddTone(star, rate, 0, 0.45, Note(19), 0.3, 0.0, 0.002, 0.35);
    AddTone(star, rate, 0.05, 0.4, Note(26), 0.18, 0.0, 0.002, 0.3);
    ok = ok && WriteVorbis(dir + "gotstar.ogg", star, 1, rate, 0.0f);
    std::vector<float> hint = Silence(0.6, rate);
    AddNoise(hint, rate, 0, 0.5, 0.2, 0.3, 0.05, 0.4);
    AddTone(hint, rate, 0, 0.5, Note(12), 0.2, 0.5, 0.01, 0.35);
    ok = ok && WriteVorbis(dir + "hint.ogg", hint, 1, rate, 0.0f);
    std::vector<float> pair = Silence(0.2, rate);
    AddTone(pair, rate, 0, 0.08, Note(14), 0.25, 0.0, 0.002, 0.05);
    AddTone(pair, rate, 0.08, 0.1, Note(21), 0.25, 0.0, 0.002, 0.07);
    ok = ok && WriteVorbis(dir + "newpair.ogg", pair, 1, rate, 0.0f);
    std::vector<float> bonus = Silence(0.7, rate);
    AddTone(bonus, rate, 0, 0.6, Note(9), 0.2, 0.8, 0.01, 0.4);
    AddNoise(bonus, rate, 0.1, 0.5, 0.15, 0.25, 0.05, 0.4);
    ok = ok && WriteVorbis(dir + "timerbonus.ogg", bonus, 1, rate, 0.0f);
    gSeed = savedSeed;
    return ok;
}

// The sounds of the collection, counter and map kinds: an item caught, a
// clock's ticking (one second, played again while a countdown runs, so not
// looping), the pointer entering a map marker (in assets/, as the kinds name
// them), and an ambient chime the delayed-sound kind plays in the tests'
// rooms. The noise sequence is put back afterwards.
bool MakeCollectionKindsSounds(const std::string& root)
{
    const std::string assets = root + "/assets/sounds/";
    const std::string tests = root + "/tests/kinds/data/sounds/";
    std::filesystem::create_directories(assets);
    std::filesystem::create_directories(tests);
    const int rate = 22050;
    const auto noiseSeed = gSeed;
    bool ok = true;
    std::vector<float> caught = Silence(0.45, rate);
    AddTone(caught, rate, 0, 0.18, Note(14), 0.3, 0.0, 0.003, 0.12);
    AddTone(caught, rate, 0.09, 0.3, Note(21), 0.28, 0.0, 0.003, 0.25);
    AddNoise(caught, rate, 0, 0.04, 0.15, 0.2, 0.001, 0.03);
    ok = ok && WriteVorbis(assets + "collection_item_catch.ogg", caught, 1, rate, 0.0f);
    std::vector<float> ticking = Silence(1.0, rate);
    for (int i = 0; i < 2; ++i)
    {
        AddNoise(ticking, rate, i * 0.5, 0.03, 0.35, 0.15, 0.001, 0.02);
        AddTone(ticking, rate, i * 0.5, 0.04, Note(i == 0 ? 24 : 19), 0.25, 0.0, 0.001, 0.03);
    }
    ok = ok && WriteVorbis(assets + "clockticking.ogg", ticking, 1, rate, 0.0f);
    std::vector<float> enter = Silence(0.15, rate);
    AddTone(enter, rate, 0, 0.14, Note(9), 0.25, 0.1, 0.01, 0.1);
    ok = ok && WriteVorbis(assets + "mapmouseenter.ogg", enter, 1, rate, 0.0f);
    std::vector<float> chime = Silence(1.6, rate);
    const int chord[] = {0, 7, 12, 16};
    for (int i = 0; i < 4; ++i)
        AddTone(chime, rate, i * 0.15, 1.3, Note(-2 + chord[i]), 0.16, 0.0, 0.02, 1.0);
    ok = ok && WriteVorbis(tests + "ambient.ogg", chime, 1, rate, 0.0f);
    gSeed = noiseSeed;
    return ok;
}

// The puzzle kinds' test sounds: the tiles' win and refusal, a tile's move,
// a weight or picture put down and a picture taken. The noise sequence is put
// back afterwards, as above.
bool MakePuzzleKindsSounds(const std::string& root)
{
    const std::string dir = root + "/tests/kinds/data/sounds/";
    std::filesystem::create_directories(dir);
    const int rate = 22050;
    const auto noiseSeed = gSeed;
    bool ok = true;
    std::vector<float> win = Silence(0.7, rate);
    const int steps[] = {0, 4, 7, 12};
    for (int i = 0; i < 4; ++i)
        AddTone(win, rate, 0.12 * i, 0.3, Note(steps[i] + 12), 0.3, 0.0, 0.005, 0.2);
    ok = ok && WriteVorbis(dir + "onwin.ogg", win, 1, rate, 0.0f);
    std::vector<float> wrong = Silence(0.3, rate);
    AddTone(wrong, rate, 0, 0.25, Note(-17), 0.35, -0.1, 0.005, 0.1);
    AddTone(wrong, rate, 0, 0.25, Note(-16), 0.25, -0.1, 0.005, 0.1);
    ok = ok && WriteVorbis(dir + "wrong.ogg", wrong, 1, rate, 0.0f);
    std::vector<float> move = Silence(0.1, rate);
    AddNoise(move, rate, 0, 0.08, 0.3, 0.5, 0.002, 0.05);
    ok = ok && WriteVorbis(dir + "tilemove.ogg", move, 1, rate, 0.0f);
    std::vector<float> drop = Silence(0.15, rate);
    AddTone(drop, rate, 0, 0.12, Note(-5), 0.4, -0.4, 0.001, 0.1);
    AddNoise(drop, rate, 0, 0.03, 0.3, 0.3, 0.001, 0.02);
    ok = ok && WriteVorbis(dir + "drop.ogg", drop, 1, rate, 0.0f);
    std::vector<float> take = Silence(0.15, rate);
    AddTone(take, rate, 0, 0.12, Note(5), 0.3, 0.4, 0.002, 0.08);
    ok = ok && WriteVorbis(dir + "take.ogg", take, 1, rate, 0.0f);
    gSeed = noiseSeed;
    return ok;
}

int main(int argc, char** argv)
{
    const std::string root = argc > 1 ? argv[1] : ".";
    bool ok = MakeSounds(root);
    ok = MakeScreenSounds(root) && ok;
    ok = MakeTestSounds(root) && ok;
    ok = MakeVideos(root) && ok;
    ok = MakeKindVideos(root) && ok;
    ok = MakeKindsSounds(root) && ok;
    ok = MakePuzzleKindsSounds(root) && ok;
    ok = MakeResultSounds(root) && ok;
    ok = MakeCollectionKindsSounds(root) && ok;
    if (!ok)
        std::fprintf(stderr, "make_media: writing failed\n");
    return ok ? 0 : 1;
}
