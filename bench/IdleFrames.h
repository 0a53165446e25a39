#pragma once
// IdleRun's two sides of the idle main menu. The window is made with SDL as
// the game makes it (the scale-quality hint, the mode and size the start-up
// asks for, the renderer factory). Our side is the game's own start-up on it
// without sound, left alone through the title card to the menu of a first
// start (the name box over the running room, no pointer), and the game's
// own frame (the update, the clear, the stretched draw of the windows and
// the cursor). The raw side makes the same frames with SDL alone: a tape of
// our side's copies and fills, recorded in-process and then replayed, the
// flame movie decoded with libogg and libtheora and uploaded when the movie
// object would, and the menu's music list streamed with libvorbisfile
// through OpenAL as our audio thread does. After recording, our objects only
// own the textures the tape names.
#include "bench/RawCopies.h"
#include "bench/RawTheora.h"

#include "app/AppEnvironment.h"
#include "app/DisplayMode.h"
#include "app/Frame.h"
#include "app/GameApp.h"
#include "app/Log.h"
#include "app/Renderer.h"
#include "app/Settings.h"
#include "app/Termins.h"
#include "platform/KeptStretch.h"
#include "entry/Startup.h"
#include "game/MainMenu.h"
#include "media/SoundManager.h"
#include "platform/Clock.h"
#include "platform/RendererFactory.h"
#include "kinds/VideoObject.h"
#include "ui/MyWindowManager.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>
#include <SDL_image.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace idle_bench {

constexpr int kDesignWidth = 1366;
constexpr int kDesignHeight = 768;
// The window task's period, and the step of our recorded frames.
constexpr uint32_t kTickMs = 16;
constexpr float kTick = 0.016f;

// The game's window and renderer, made with SDL alone: SDL and the hints
// as the game starts them, then (Open) the window in the mode and at the
// size the start-up asks for, the renderer from the game's factory,
// installed as the renderer our objects load their textures on.
struct GameWindow
{
    GameWindow()
    {
        // The assets are beside the bench folder in the build tree.
        if (char* base = SDL_GetBasePath())
        {
            if (chdir((std::string(base) + "..").c_str()) != 0)
                std::abort();
            SDL_free(base);
        }
        started = SDL_Init(SDL_INIT_VIDEO) == 0;
        SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "2");
        SDL_SetHint("SDL_FRAMEBUFFER_ACCELERATION", "1");
    }
    bool Open(int width, int height, bool fullscreen)
    {
        const Uint32 mode = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_MAXIMIZED;
        window = SDL_CreateWindow("idle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_SHOWN | mode);
        const orv::RendererChoice choice = orv::CreateRenderer(window);
        renderer = choice.renderer;
        vsync = choice.vsync;
        if (!renderer)
            return false;
        gRenderer = new TRenderer(renderer, false);
        // As the game's own renderer does.
        orv::KeepStretches(renderer);
        return true;
    }
    // A first start's window: full screen at the screen's size, never
    // above the design size.
    bool OpenAsFirstStart()
    {
        SDL_DisplayMode desktop{};
        SDL_GetDesktopDisplayMode(0, &desktop);
        return Open(std::min(desktop.w > 0 ? desktop.w : kDesignWidth, kDesignWidth),
                    std::min(desktop.h > 0 ? desktop.h : kDesignHeight, kDesignHeight), true);
    }
    ~GameWindow()
    {
        TRenderer::Destroy();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool started = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
};

// Our side: the game's own start-up on that window (settings, every loader,
// the title card first), without its sound: the sound manager is closed
// before the start-up would open it, so our side plays nothing. Frames run
// on a stopped clock moved 16 ms a frame, as the game's own frame does them
// (the update of the frame, the clear, the scaled draw), without the events
// and the present.
struct IdleGame
{
    IdleGame()
    {
        orv::SetFakeTicks(ticks);
        TLogger::Reopen();
        TSoundManager::Reopen();
        TAppEnvironment::CreateInstance();
        TAppEnvironment* env = TAppEnvironment::Instance();
        env->mAppFolderName = "Orvalle7";
        env->mCompanyFolderName = "Korvane";
        env->CreateUserFolders();
        TTermins::Instance()->Load("termins.xml");
        IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
        gApp = new TGameApp();
        gHasFocus = true;
        gQuit = false;
        mDesignWidth = kDesignWidth;
        mDesignHeight = kDesignHeight;
        InitScreenResolution();
        int width = mRealResolutionWidth;
        int height = mRealResolutionHeight;
        bool fullscreen = false;
        if (TSettings* settings = CreateSettings("mysettings"))
        {
            settings->LoadSettings();
            settings->GetStartWindow(width, height, fullscreen);
        }
        if (!window.started || !window.Open(width, height, fullscreen))
        {
            std::fprintf(stderr, "no window or renderer: %s\n", SDL_GetError());
            std::abort();
        }
        gMainWindow = window.window;
        env->mWindow = window.window;
        gRenderer->UpdateScale();
        TSoundManager::DestroyInstance();
        AppInit();
    }
    ~IdleGame()
    {
        ReleaseSingletons();
        gMainWindow = nullptr;
        IMG_Quit();
        orv::ClearFakeTicks();
    }
    IdleGame(const IdleGame&) = delete;
    IdleGame& operator=(const IdleGame&) = delete;

    void Update()
    {
        ticks += kTickMs;
        orv::SetFakeTicks(ticks);
        FrameUpdate(kTick);
    }
    void Draw()
    {
        SDL_RenderClear(window.renderer);
        FrameDraw();
    }
    void Frame()
    {
        Update();
        Draw();
    }
    // The menu's flame movie once the menu is there; null before.
    TVideoObject* Flame() const
    {
        auto* menu = dynamic_cast<TMainMenu*>(TMyWindowManager::Instance()->FindWindowById(kMainMenuWindowId));
        auto* flame = menu ? dynamic_cast<TVideoObject*>(menu->mBackdrop.FindObject("flame")) : nullptr;
        return flame && flame->mFrameTexture ? flame : nullptr;
    }
    // Frames until the menu's flame plays (the title card goes on only
    // once it has been drawn).
    TVideoObject* FramesUntilFlame()
    {
        for (int i = 0; i < 2000; ++i)
        {
            if (TVideoObject* flame = Flame())
                return flame;
            Frame();
        }
        std::fprintf(stderr, "the menu's flame movie never played\n");
        std::abort();
    }

    GameWindow window;
    uint32_t ticks = 1000;
};

// The flame movie with libogg and libtheora: the file read whole, pages
// taken in 4 KiB blocks, each due frame decoded at the post-processing
// level the decoder eases to, the movie looped for ever, and each frame
// converted (colour from the left half, alpha from the right half's luma)
// into the locked texture. Its clock is the movie object's: a frame is due
// each period of movie time, decoded up to the time played.
struct RawMovie
{
    RawMovie(SDL_Texture* target, const std::string& path) : texture(target)
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
        if (!ReadHeaders() || info.fps_numerator == 0 || info.fps_denominator == 0)
        {
            std::fprintf(stderr, "%s: no Theora stream\n", path.c_str());
            std::abort();
        }
        period = float(info.fps_denominator) / float(info.fps_numerator);
        frameMs = float(info.fps_denominator) * 1000.0f / float(info.fps_numerator);
        pictureWidth = int(info.pic_width / 2);
        pictureHeight = int(info.pic_height);
        // The first frame shows as the movie loads.
        if (DecodeToTime(0.0f))
            Upload();
    }
    ~RawMovie()
    {
        if (decoder)
            th_decode_free(decoder);
        if (setup)
            th_setup_free(setup);
        th_info_clear(&info);
        th_comment_clear(&comment);
        if (streamOpen)
            ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
    }
    RawMovie(const RawMovie&) = delete;
    RawMovie& operator=(const RawMovie&) = delete;

    // Whether a step of dt makes a frame due.
    bool UploadDue(float dt) const { return !(clock + dt < period); }
    // A step of the movie's clock; true when it uploaded a frame.
    bool Advance(float dt)
    {
        elapsed += dt;
        clock += dt;
        if (clock < period)
            return false;
        clock = 0.0f;
        if (!DecodeToTime(elapsed))
            return false;
        if (looped)
        {
            elapsed = 0.0f;
            looped = false;
        }
        Upload();
        return true;
    }

    bool ReadPage() { return raw_theora::ReadPage(sync, bytes, at, page); }
    bool ReadHeaders()
    {
        for (;;)
        {
            if (!ReadPage())
                return false;
            if (!ogg_page_bos(&page))
                break;
            ogg_stream_state trial;
            ogg_stream_init(&trial, ogg_page_serialno(&page));
            ogg_stream_pagein(&trial, &page);
            if (!streamOpen && ogg_stream_packetout(&trial, &packet) == 1 &&
                th_decode_headerin(&info, &comment, &setup, &packet) >= 0)
            {
                stream = trial;
                streamOpen = true;
            }
            else
                ogg_stream_clear(&trial);
        }
        if (!streamOpen)
            return false;
        ogg_stream_pagein(&stream, &page);
        for (int headers = 1; headers < 3;)
        {
            const int got = ogg_stream_packetout(&stream, &packet);
            if (got < 0)
                return false;
            if (got == 1)
            {
                if (th_decode_headerin(&info, &comment, &setup, &packet) <= 0)
                    return false;
                ++headers;
                continue;
            }
            if (!ReadPage())
                return false;
            if (ogg_page_serialno(&page) == stream.serialno)
                ogg_stream_pagein(&stream, &page);
        }
        decoder = th_decode_alloc(&info, setup);
        th_setup_free(setup);
        setup = nullptr;
        if (!decoder)
            return false;
        th_decode_ctl(decoder, TH_DECCTL_SET_PPLEVEL, &level, sizeof(level));
        return true;
    }
    // The next packet; false at a hole or at the end of the bytes (atEnd).
    bool ReadPacket()
    {
        atEnd = false;
        for (;;)
        {
            const int got = ogg_stream_packetout(&stream, &packet);
            if (got == 1)
                return true;
            if (got < 0)
                return false;
            if (!ReadPage())
            {
                atEnd = true;
                return false;
            }
            if (ogg_page_serialno(&page) == stream.serialno)
                ogg_stream_pagein(&stream, &page);
        }
    }
    // At the end the pages follow again from the start; the header packets
    // that come out again are refused by the decoder.
    bool ReadPacketLooping()
    {
        if (ReadPacket())
            return true;
        if (!atEnd || !passHadFrame)
            return false;
        passHadFrame = false;
        at = 0;
        frameTime = 0.0f;
        requested = 0.0f;
        looped = true;
        while (!ReadPacket())
            if (atEnd)
                return false;
        return true;
    }
    bool DecodeToTime(float time)
    {
        requested = time;
        while (ReadPacketLooping())
        {
            if (step != 0)
            {
                level += step;
                if (level >= 0 && level <= 7)
                    th_decode_ctl(decoder, TH_DECCTL_SET_PPLEVEL, &level, sizeof(level));
                step = 0;
            }
            if (packet.granulepos >= 0)
                th_decode_ctl(decoder, TH_DECCTL_SET_GRANPOS, &packet.granulepos, sizeof(packet.granulepos));
            ogg_int64_t granule = -1;
            if (th_decode_packetin(decoder, &packet, &granule) != 0)
                continue;
            passHadFrame = true;
            hadFrame = true;
            frameTime = granule >= 0 ? float(th_granule_frame(decoder, granule) + 1) * float(info.fps_denominator) /
                                           float(info.fps_numerator)
                                     : -1.0f;
            if (frameTime >= requested)
                break;
            step = level > 0 ? -1 : 0;
        }
        const float d = frameTime - requested;
        if (d > frameMs)
            step = level < 7 ? 1 : 0;
        else if (d < frameMs)
            step = level > 0 ? -1 : 0;
        return true;
    }
    void Upload()
    {
        th_ycbcr_buffer frame;
        if (!hadFrame || th_decode_ycbcr_out(decoder, frame) != 0)
            return;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
            return;
        int textureWidth = 0, textureHeight = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
        const int w = std::min({textureWidth, pictureWidth, frame[0].width / 2});
        const int h = std::min({textureHeight, pictureHeight, frame[0].height});
        for (int y = 0; y < h; ++y)
        {
            const uint8_t* luma = frame[0].data + y * frame[0].stride;
            const uint8_t* cb = frame[1].data + (y / 2) * frame[1].stride;
            const uint8_t* cr = frame[2].data + (y / 2) * frame[2].stride;
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
            for (int x = 0; x < w; ++x)
            {
                // The alpha is the red of the right half's pixel.
                const int ax = x + pictureWidth;
                const int alpha = raw_theora::ToRgb(luma[ax], cb[ax / 2], cr[ax / 2]).r;
                row[x] = raw_theora::Argb(uint32_t(alpha), raw_theora::ToRgb(luma[x], cb[x / 2], cr[x / 2]));
            }
        }
        SDL_UnlockTexture(texture);
        orv::ForgetKeptStretch(texture);
    }

    SDL_Texture* texture = nullptr;
    std::vector<uint8_t> bytes;
    size_t at = 0;
    ogg_sync_state sync{};
    ogg_page page{};
    ogg_packet packet{};
    ogg_stream_state stream{};
    bool streamOpen = false;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    int pictureWidth = 0;
    int pictureHeight = 0;
    // The decoder starts at the most post-processing.
    int level = 7;
    int step = 0;
    float frameMs = 0.0f;
    float frameTime = 0.0f;
    float requested = 0.0f;
    bool atEnd = false;
    bool passHadFrame = false;
    bool hadFrame = false;
    bool looped = false;
    float period = 0.0f;
    float elapsed = 0.0f;
    float clock = 0.0f;
};

// A tape of our side's frames played round and round: a tape frame per
// window tick, each drawn over a clear with the design space stretched by
// the game's scale. The board's raw side is this alone (no movie; its music
// is RawMusic's board list).
struct RawTape
{
    RawTape(SDL_Renderer* target, float sx, float sy) : renderer(target), scaleX(sx), scaleY(sy) {}
    void Step(float)
    {
        if (!tape.empty())
            at = (at + 1) % tape.size();
    }
    void Draw()
    {
        SDL_RenderClear(renderer);
        SDL_RenderSetScale(renderer, scaleX, scaleY);
        if (!tape.empty())
            raw_copies::ReplayCopies(renderer, tape[at]);
    }

    SDL_Renderer* renderer = nullptr;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    raw_copies::CopyTape tape;
    size_t at = 0;
};

// The menu's raw frames: the tape, and a movie step per window tick. The
// movie starts when this is made.
struct RawIdle : RawTape
{
    RawIdle(SDL_Renderer* target, float sx, float sy, SDL_Texture* flame)
        : RawTape(target, sx, sy), movie(flame, "assets/textures/scene/flame.ogv")
    {
    }
    void Step(float dt)
    {
        movie.Advance(dt);
        RawTape::Step(dt);
    }

    RawMovie movie;
};

// The menu's music list as our sound manager plays it: each track once from
// its start (two 48 KiB buffers of 16-bit samples queued on a source of its
// own), faded in over five seconds to its volume times the player's music
// volume, the next of the list when it has ended; an audio thread refills
// the buffers every 100 ms.
class RawMusic
{
public:
    static constexpr size_t kBufferBytes = 0xC000;
    static constexpr float kFadeSeconds = 5.0f;
    // The menu's list in the game's order, from the menu's own track on, and
    // the board's; each track's volume in the sound list times a new
    // player's music volume.
    static std::vector<const char*> MenuTracks()
    {
        return {"assets/sounds/mainmenu.ogg", "assets/sounds/calmmorning.ogg", "assets/sounds/calmevening.ogg"};
    }
    static constexpr float kMenuGain = 0.8f * 0.4f;
    static std::vector<const char*> BoardTracks()
    {
        return {"assets/sounds/calmevening.ogg", "assets/sounds/calmmorning.ogg"};
    }
    static constexpr float kBoardGain = 0.7f * 0.4f;

    explicit RawMusic(const std::vector<const char*>& names = MenuTracks(), float gain = kMenuGain) : gain(gain)
    {
        device = alcOpenDevice(nullptr);
        context = device ? alcCreateContext(device, nullptr) : nullptr;
        if (!context)
            return;
        alcMakeContextCurrent(context);
        for (const char* name : names)
        {
            // Held by pointer: the decoder's state points into itself.
            auto track = std::make_unique<Track>();
            if (ov_fopen(name, &track->file) != 0)
                continue;
            const vorbis_info* vi = ov_info(&track->file, -1);
            track->format = vi && vi->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
            track->rate = vi ? vi->rate : 22050;
            alGenBuffers(2, track->buffers);
            tracks.push_back(std::move(track));
        }
        if (tracks.empty())
            return;
        Start();
        thread = SDL_CreateThread(Main, "audio", this);
    }
    ~RawMusic()
    {
        quit = true;
        if (thread)
            SDL_WaitThread(thread, nullptr);
        if (source)
        {
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
        for (auto& track : tracks)
        {
            alDeleteBuffers(2, track->buffers);
            ov_clear(&track->file);
        }
        alcMakeContextCurrent(nullptr);
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    }
    RawMusic(const RawMusic&) = delete;
    RawMusic& operator=(const RawMusic&) = delete;

private:
    struct Track
    {
        OggVorbis_File file{};
        ALenum format = AL_FORMAT_MONO16;
        long rate = 0;
        ALuint buffers[2] = {0, 0};
    };

    static int Main(void* data)
    {
        auto* music = static_cast<RawMusic*>(data);
        while (!music->quit)
        {
            music->Pass();
            SDL_Delay(100);
        }
        return 0;
    }
    bool Fill(ALuint buffer)
    {
        Track& track = *tracks[current];
        size_t filled = 0;
        while (filled < kBufferBytes)
        {
            int section = 0;
            const long got = ov_read(&track.file, reinterpret_cast<char*>(pcm.data() + filled),
                                     int(kBufferBytes - filled), 0, 2, 1, &section);
            if (got <= 0)
                break;
            filled += size_t(got);
        }
        if (filled == 0)
            return false;
        alBufferData(buffer, track.format, pcm.data(), ALsizei(filled), ALsizei(track.rate));
        return true;
    }
    void Start()
    {
        Track& track = *tracks[current];
        ov_raw_seek(&track.file, 0);
        alGenSources(1, &source);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        const int queued = Fill(track.buffers[0]) ? (Fill(track.buffers[1]) ? 2 : 1) : 0;
        started = SDL_GetTicks();
        alSourcef(source, AL_GAIN, 0.0f);
        alSourceQueueBuffers(source, queued, track.buffers);
        alSourcePlay(source);
    }
    void Pass()
    {
        const float faded = std::min(float(SDL_GetTicks() - started) / 1000.0f / kFadeSeconds, 1.0f);
        alSourcef(source, AL_GAIN, gain * faded);
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i)
        {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            if (Fill(buffer))
                alSourceQueueBuffers(source, 1, &buffer);
        }
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        ALint queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        if (state == AL_PLAYING)
            return;
        // Ran dry before this refill: it starts again on what is queued.
        if (queued > 0)
        {
            alSourcePlay(source);
            return;
        }
        // The track has ended: the next one of the list starts.
        alDeleteSources(1, &source);
        current = (current + 1) % tracks.size();
        Start();
    }

    float gain = kMenuGain;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<std::unique_ptr<Track>> tracks;
    size_t current = 0;
    ALuint source = 0;
    uint32_t started = 0;
    std::vector<uint8_t> pcm = std::vector<uint8_t>(kBufferBytes);
    SDL_Thread* thread = nullptr;
    std::atomic<bool> quit{false};
};

} // namespace idle_bench
