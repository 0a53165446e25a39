// The developer's sandbox: one room file shown in a window at half the design
// size, with the pointer routed to it as the game routes it and every layer
// drawn. Keys: P pause, N one step while paused, R reload, T hold the next
// tool of the room (0 holds none), F12 or S a screenshot, Esc quit.
//
// With --script FILE it plays timed lines instead of waiting for the player,
// at a fixed 60 updates a second, and writes its screenshots to --out DIR:
//   <seconds> press|release|move|drag X Y   (design points)
//   <seconds> tool ID | notool | activate NAME | shot NAME | quit
// Content: a scratch folder beside the program gets a copy of assets/, then
// of every --data DIR (a folder laid out like assets/) over it.
#include "SandboxRegistries.h"

#include "app/AppEnvironment.h"
#include "app/GameApp.h"
#include "app/Log.h"
#include "app/MyMessageManager.h"
#include "app/Renderer.h"
#include "app/Termins.h"
#include "app/Xml.h"
#include "graphics/FontRegistry.h"
#include "graphics/TextureCache.h"
#include "graphics/Trajectory.h"
#include "media/SoundManager.h"
#include "platform/Random.h"
#include "rooms/InventoryPanel.h"
#include "rooms/Room.h"
#include "scene/EffectorsFactory.h"
#include "scene/ObjectFactory.h"
#include "scene/Tool.h"
#include "scene/ToolList.h"
#include "kinds/InteractiveKinds.h"
#include "ui/GameCursors.h"
#include "ui/UIInfoHolder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// With scalex = scaley = 0.5 set in main, this window shows a 1366 by 768 design area; Shoot reads
// exactly this many pixels.
constexpr int kWindowW = 683;
constexpr int kWindowH = 384;
// The fixed step for script runs and for N while paused, about 0.0167 seconds.
constexpr float kScriptDt = 1.0f / 60.0f;

// One parsed script line: mX and mY are filled only for the pointer words, mName for the rest.
struct TScriptLine
{
    float mTime = 0.0f;
    std::string mCommand;
    std::string mName;
    int mX = 0;
    int mY = 0;
};

struct TSandboxOptions
{
    std::string mRoom;
    std::vector<std::string> mData;
    std::string mScript;
    // Made absolute against the start folder in main before the working folder changes.
    std::string mOut = ".";
};

// Open once, then run one of RunInteractive or RunScript, then Close; LoadRoom rebuilds the room
// on Open and on R.
class TSandbox
{
public:
    bool Open(const TSandboxOptions& options);
    void Close();
    int RunInteractive();
    int RunScript(const std::vector<TScriptLine>& lines);

private:
    void LoadRoom();
    void Step(float dt);
    void Draw();
    void Shoot(const std::string& name);
    void NextTool();
    // Also records the pointer position, which is why the pointer fields are mutable.
    TObjectEvent EventAt(int x, int y, int button) const;
    // The ghost catcher held at the pointer: a panel slot of its own drags
    // there, so rooms reveal ghosts and infrared objects through its shape.
    void HoldCatcher(float dt);
    void DrawCatcher();

    TSandboxOptions mOptions;
    std::unique_ptr<TRoom> mRoom;
    // Not owned: the room's global tool list and its own tool set own these, so LoadRoom clears
    // mHeld and mCatcher before they go.
    std::vector<TTool*> mTools;
    TInventoryPanel mPanel;
    TTool* mHeld = nullptr;
    // Meaningful only while mHeld is set; NextTool restarts at 0 when nothing is held.
    size_t mHeldIndex = 0;
    bool mPaused = false;
    // While set, mouse motion also sends a drag to the room.
    bool mButtonDown = false;
    int mShots = 0;
    // Where the last pointer event was, in design points.
    mutable int mPointerX = 0;
    mutable int mPointerY = 0;
    // One-slot panel installed as gInventoryPanel only while the catcher is held; LoadRoom and
    // HoldCatcher take it out again.
    TInventoryPanel mCatcherPanel;
    std::vector<TTool*> mCatcherTools;
    // The catcher held at the last step, compared with the new one so it is taken only once when
    // first held.
    TTool* mCatcher = nullptr;
};

// Flags with a value may stand anywhere; the first argument not starting with '-' is the room. A
// second room name, an unknown flag or a flag without a value fails, so "room.xml extra.xml" is
// rejected.
bool ReadOptions(int argc, char** argv, TSandboxOptions& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if ((arg == "--data" || arg == "--script" || arg == "--out") && i + 1 < argc)
        {
            const std::string value = argv[++i];
            if (arg == "--data")
                options.mData.push_back(value);
            else if (arg == "--script")
                options.mScript = value;
            else
                options.mOut = value;
        }
        else if (!arg.empty() && arg[0] != '-' && options.mRoom.empty())
            options.mRoom = arg;
        else
            return false;
    }
    // Succeeds only if a room was named.
    return !options.mRoom.empty();
}

// Fails only when the file cannot be opened. Blank and '#' lines are skipped, and a line whose
// time or command will not parse is dropped; RunScript relies on the kept lines being in rising
// time order.
bool ReadScript(const std::string& path, std::vector<TScriptLine>& lines)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string text;
    while (std::getline(in, text))
    {
        if (text.empty() || text[0] == '#')
            continue;
        std::istringstream words(text);
        TScriptLine line;
        if (!(words >> line.mTime >> line.mCommand))
            continue;
        // Missing coordinates leave 0, so "1.0 press" presses at (0, 0).
        if (line.mCommand == "press" || line.mCommand == "release" || line.mCommand == "move" ||
            line.mCommand == "drag")
            words >> line.mX >> line.mY;
        else
            words >> line.mName;
        lines.push_back(line);
    }
    return true;
}

// The scratch folder: assets/ beside the program, then each data folder over it.
bool PrepareContent(const TSandboxOptions& options, const std::string& exeFolder, std::string& work)
{
    // The scratch folder is wiped each start; only the copy's error code is checked, since each
    // call with an error_code resets it on success.
    std::error_code error;
    work = exeFolder + "/sandbox-work";
    fs::remove_all(work, error);
    fs::create_directories(work + "/assets", error);
    // Overwrite lets a data folder replace assets of the same name, and a later --data wins over
    // an earlier one.
    const auto copy = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(exeFolder + "/assets", work + "/assets", copy, error);
    if (error)
    {
        std::fprintf(stderr, "sandbox: no assets beside the program (%s)\n", error.message().c_str());
        return false;
    }
    for (const std::string& data : options.mData)
    {
        // The first failing data folder stops preparation; folders copied before it stay in place.
        fs::copy(data, work + "/assets", copy, error);
        if (error)
        {
            std::fprintf(stderr, "sandbox: cannot copy %s (%s)\n", data.c_str(), error.message().c_str());
            return false;
        }
    }
    return true;
}

// Factories and kinds are registered before LoadRoom so the room file can create its objects.
// Always returns true.
bool TSandbox::Open(const TSandboxOptions& options)
{
    mOptions = options;
    TObjectFactory::Instance();
    RegisterInteractiveKinds();
    TEffectorsFactory::Instance();
    TUIInfoHolder::Global().LoadFile("ui/interface.xml");
    if (TXmlElement* root = XmlLoadShared("fonts.xml"))
        TFontRegistry::Instance()->Load(root);
    // Freed only after the font registry has read the shared document.
    XmlFreeShared();
    TTrajectoryLibrary::Global().Load("trajectories.dat");
    if (TSoundManager* sounds = TSoundManager::Instance())
        sounds->LoadSounds("sounds.xml");
    // A fixed seed so random choices come out the same on each start, which script screenshots
    // depend on.
    orv::SeedRand(1);
    LoadRoom();
    return true;
}

// Order matters: held pointers are dropped and the catcher panel unhooked first, since the tools
// die with the old room and the global list.
void TSandbox::LoadRoom()
{
    mHeld = nullptr;
    mCatcher = nullptr;
    if (gInventoryPanel == &mCatcherPanel)
        gInventoryPanel = nullptr;
    if (mRoom)
    {
        // The old room is hidden and its textures unloaded before it is destroyed.
        mRoom->Hide();
        mRoom->UnloadTextures();
    }
    mRoom.reset();
    // Emptied before the new room loads, so mTools below gathers only what this room brought.
    TToolList::Global().Clear();
    mRoom = std::make_unique<TRoom>();
    // Installed before Load, as the collection kinds look their records up while reading.
    UseSandboxRegistries(mRoom.get());
    mRoom->Load(mOptions.mRoom);
    mRoom->LoadTextures();
    mRoom->mOpen = true;
    mRoom->Show();
    // Every tool the room brought, in the panel's order.
    mTools.clear();
    for (const auto& tool : TToolList::Global().mTools)
        mTools.push_back(tool.get());
    if (mRoom->mGlobalTools)
        for (const auto& tool : mRoom->mGlobalTools->mTools)
            mTools.push_back(tool.get());
    // The panel only points at mTools; Refill rebuilds its slots from the new list.
    mPanel.mTools = &mTools;
    mPanel.Refill(false);
    std::printf("sandbox: room %s, %zu objects, %zu tools\n", mOptions.mRoom.c_str(), mRoom->mObjects.size(),
                mTools.size());
}

void TSandbox::NextTool()
{
    if (mTools.empty())
    {
        mHeld = nullptr;
        return;
    }
    // Cycles: with 3 tools, holding index 2 moves to 0, and holding nothing starts at 0.
    mHeldIndex = mHeld ? (mHeldIndex + 1) % mTools.size() : 0;
    mHeld = mTools[mHeldIndex];
    mPanel.ShowToolSlot(mHeld);
    std::printf("sandbox: holding %s\n", mHeld->mId.c_str());
}

// Coordinates are design points, already divided by the render scale.
TObjectEvent TSandbox::EventAt(int x, int y, int button) const
{
    TObjectEvent event;
    event.x = x;
    event.y = y;
    event.button = button;
    event.tool = mHeld;
    mPointerX = x;
    mPointerY = y;
    return event;
}

void TSandbox::HoldCatcher(float dt)
{
    // Only a held tool of kind 3 is treated as the catcher; any other tool or none leaves mCatcher
    // null.
    TTool* catcher = mHeld && mHeld->GetKind() == 3 ? mHeld : nullptr;
    // LoadImages and Take run only when a catcher is newly held, not on every step.
    if (catcher && catcher != mCatcher)
    {
        catcher->LoadImages();
        catcher->Take();
    }
    mCatcher = catcher;
    // The room learns the held tool on each step, catcher or not.
    mRoom->mHeldTool = mHeld;
    if (!catcher)
    {
        // Only our own panel is taken out of the global slot, never another one.
        if (gInventoryPanel == &mCatcherPanel)
            gInventoryPanel = nullptr;
        return;
    }
    // Rebuilt each step: a one-tool list, refilled, with its slot dragging at the pointer, so the
    // room sees the catcher exactly where the pointer is.
    mCatcherTools.assign(1, catcher);
    mCatcherPanel.mTools = &mCatcherTools;
    mCatcherPanel.mFirstRow.resize(1);
    mCatcherPanel.Refill(false);
    TInventorySlot& slot = mCatcherPanel.mFirstRow[0];
    slot.mDragX = mPointerX;
    slot.mDragY = mPointerY;
    slot.mDragging = true;
    gInventoryPanel = &mCatcherPanel;
    // The shared cursor state follows the same pointer, in design points.
    TGameCursors::Instance()->mPointerX = mPointerX;
    TGameCursors::Instance()->mPointerY = mPointerY;
    // Updated after the slot has moved, so its effects follow the new position.
    catcher->Update(dt);
}

void TSandbox::DrawCatcher()
{
    // Nothing is drawn without a catcher or without a shape to centre on.
    StaticImage* shape = mCatcher ? mCatcher->GetShapeImage() : nullptr;
    if (!shape)
        return;
    // The tool's drawing origin: the shape's corner, centred on the pointer.
    const float x = float(mPointerX) - float(shape->GetWidth()) / 2.0f;
    const float y = float(mPointerY) - float(shape->GetHeight()) / 2.0f;
    // Back effects, the current image and front effects all use the same origin and unit scale.
    mCatcher->DrawEffectsBack(x, y, 1.0f, 1.0f);
    if (StaticImage* fly = mCatcher->GetCurrentImage())
    {
        fly->SetPosition(x, y, 0);
        fly->Draw(1.0f);
    }
    mCatcher->DrawEffectsFront(x, y, 1.0f, 1.0f);
}

void TSandbox::Step(float dt)
{
    // Catcher first, so the room's update already sees the held tool and the panel; the message
    // bus and sounds update only if they exist.
    HoldCatcher(dt);
    mRoom->Update(dt);
    if (TMyMessageManager* bus = TMyMessageManager::Existing())
        bus->Update(dt);
    if (TSoundManager* sounds = TSoundManager::Existing())
        sounds->Update(dt);
}

// Draws without presenting; each caller presents after an optional screenshot.
void TSandbox::Draw()
{
    SDL_Renderer* renderer = gRenderer->mRenderer;
    SDL_SetRenderDrawColor(renderer, 40, 44, 52, 255);
    SDL_RenderClear(renderer);
    mRoom->DrawLayer0();
    mRoom->DrawLayer1();
    mRoom->DrawLayer2();
    mRoom->DrawEffects();
    DrawCatcher();
}

// Reads the drawn frame back before it is presented. The output folder is made on demand and
// ".png" appended; a failed read writes nothing and prints nothing.
void TSandbox::Shoot(const std::string& name)
{
    SDL_Renderer* renderer = gRenderer->mRenderer;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kWindowW, kWindowH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (frame && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels, frame->pitch) == 0)
    {
        std::error_code error;
        fs::create_directories(mOptions.mOut, error);
        const std::string path = mOptions.mOut + "/" + name + ".png";
        if (IMG_SavePNG(frame, path.c_str()) == 0)
            std::printf("sandbox: wrote %s\n", path.c_str());
        else
            std::fprintf(stderr, "sandbox: cannot write %s\n", path.c_str());
    }
    if (frame)
        SDL_FreeSurface(frame);
}

// One frame per pass: drain events, step, draw, maybe shoot, present, sleep 10 ms. Runs until Esc
// or the window closes, then returns 0.
int TSandbox::RunInteractive()
{
    bool quit = false;
    uint32_t last = SDL_GetTicks();
    while (!quit)
    {
        bool step = false;
        bool shoot = false;
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
            switch (event.type)
            {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_KEYDOWN:
                switch (event.key.keysym.sym)
                {
                case SDLK_ESCAPE: quit = true; break;
                case SDLK_p: mPaused = !mPaused; break;
                case SDLK_n: step = true; break;
                case SDLK_r: LoadRoom(); break;
                case SDLK_t: NextTool(); break;
                // Releases the held tool; HoldCatcher drops the catcher panel on the next step.
                case SDLK_0: mHeld = nullptr; break;
                case SDLK_s:
                case SDLK_F12: shoot = true; break;
                default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Only the left button counts as held for drags; the event sends 1 for left and 2
                // for any other button.
                mButtonDown = event.button.button == SDL_BUTTON_LEFT;
                // Window pixels divided by the 0.5 scale become design points: pixel 100 is point
                // 200.
                mRoom->OnMouseDown(EventAt(int(float(event.button.x) / scalex), int(float(event.button.y) / scaley),
                                           event.button.button == SDL_BUTTON_LEFT ? 1 : 2));
                break;
            case SDL_MOUSEBUTTONUP:
                mButtonDown = false;
                mRoom->OnMouseUp(EventAt(int(float(event.button.x) / scalex), int(float(event.button.y) / scaley),
                                         event.button.button == SDL_BUTTON_LEFT ? 1 : 2));
                break;
            case SDL_MOUSEMOTION: {
                // Motion sends button 0; while the left button is down a drag with button 1
                // follows at the same point.
                const TObjectEvent moved =
                    EventAt(int(float(event.motion.x) / scalex), int(float(event.motion.y) / scaley), 0);
                mRoom->OnMouseMove(moved);
                if (mButtonDown)
                    mRoom->OnMouseDrag(EventAt(moved.x, moved.y, 1));
                break;
            }
            default:
                break;
            }
        }
        const uint32_t now = SDL_GetTicks();
        // Capped at 0.1 seconds, so after a 0.5 second gap between frames the room advances only
        // 0.1.
        const float dt = float(now - last) / 1000.0f;
        last = now;
        if (!mPaused)
            Step(dt > 0.1f ? 0.1f : dt);
        else if (step)
            Step(kScriptDt);
        Draw();
        if (shoot)
            Shoot("sandbox-" + std::to_string(mShots++));
        SDL_RenderPresent(gRenderer->mRenderer);
        SDL_Delay(10);
    }
    return 0;
}

// Script time moves only in fixed steps. Each pass runs every line due by now, with 1e-4 of slack
// for the summed float steps, then steps once. The run ends after the step that follows the last
// line, or on quit before that pass's step.
int TSandbox::RunScript(const std::vector<TScriptLine>& lines)
{
    float now = 0.0f;
    size_t next = 0;
    while (next < lines.size())
    {
        bool quit = false;
        while (next < lines.size() && lines[next].mTime <= now + 1e-4f)
        {
            const TScriptLine& line = lines[next++];
            if (line.mCommand == "press")
            {
                // Script presses and releases are always the left button.
                mButtonDown = true;
                mRoom->OnMouseDown(EventAt(line.mX, line.mY, 1));
            }
            else if (line.mCommand == "release")
            {
                mButtonDown = false;
                mRoom->OnMouseUp(EventAt(line.mX, line.mY, 1));
            }
            else if (line.mCommand == "move")
                mRoom->OnMouseMove(EventAt(line.mX, line.mY, 0));
            else if (line.mCommand == "drag")
            {
                // Move then drag at the same point, as interactive motion does with the button
                // held, though mButtonDown is left as it was.
                mRoom->OnMouseMove(EventAt(line.mX, line.mY, 0));
                mRoom->OnMouseDrag(EventAt(line.mX, line.mY, 1));
            }
            else if (line.mCommand == "tool")
            {
                // Looked up in the global tool list first, then in the room's own tools; an
                // unknown id leaves nothing held.
                mHeld = TToolList::Global().FindTool(line.mName);
                if (!mHeld && mRoom->mGlobalTools)
                    mHeld = mRoom->mGlobalTools->FindTool(line.mName);
            }
            else if (line.mCommand == "notool")
                mHeld = nullptr;
            else if (line.mCommand == "activate")
            {
                if (TObject* object = mRoom->FindObject(line.mName))
                    object->ActivateDefault();
                else
                    std::fprintf(stderr, "sandbox: no object %s\n", line.mName.c_str());
            }
            else if (line.mCommand == "shot")
            {
                // Script runs never draw per step, so the frame is drawn here before it is read.
                Draw();
                Shoot(line.mName);
                SDL_RenderPresent(gRenderer->mRenderer);
            }
            else if (line.mCommand == "quit")
                quit = true;
            else
                std::fprintf(stderr, "sandbox: unknown script word %s\n", line.mCommand.c_str());
        }
        if (quit)
            break;
        Step(kScriptDt);
        now += kScriptDt;
    }
    return 0;
}

// Registries come down before the room is destroyed, since the space registry holds the room's raw
// pointer; then the shared singletons are destroyed.
void TSandbox::Close()
{
    if (mRoom)
    {
        mRoom->Hide();
        mRoom->UnloadTextures();
    }
    UseSandboxRegistries(nullptr);
    mRoom.reset();
    TToolList::DestroyGlobal();
    TMyMessageManager::Destroy();
    TEffectorsFactory::Destroy();
    TObjectFactory::Destroy();
    TFontRegistry::Destroy();
    TUIInfoHolder::Global().Clear();
    TSoundManager::DestroyInstance();
    TTrajectoryLibrary::Global().Clear();
}

} // namespace

// Returns 2 for usage or script errors and 1 when content, the window or the renderer cannot be
// made.
int main(int argc, char** argv)
{
    TSandboxOptions options;
    if (!ReadOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: orv_sandbox ROOM.xml [--data DIR]... [--script FILE --out DIR]\n");
        return 2;
    }
    std::vector<TScriptLine> script;
    if (!options.mScript.empty() && !ReadScript(options.mScript, script))
    {
        std::fprintf(stderr, "sandbox: cannot read the script %s\n", options.mScript.c_str());
        return 2;
    }
    // Relative paths name files where the sandbox was started.
    const fs::path started = fs::current_path();
    // Resolved before the working folder changes below, after which relative paths would point
    // into the scratch folder.
    for (std::string& data : options.mData)
        data = fs::absolute(started / data).string();
    options.mOut = fs::absolute(started / options.mOut).string();

    TAppEnvironment::CreateInstance();
    TAppEnvironment* env = TAppEnvironment::Instance();
    env->InitExeFolder();
    std::string work;
    if (!PrepareContent(options, env->mExeFolder, work))
        return 1;
    std::error_code error;
    // From here the working folder is the scratch copy, where the relative resource names are
    // meant to resolve.
    fs::current_path(work, error);
    // A per-user folder of its own: the players' files are never touched.
    env->mAppFolderName = "Orvalle7-sandbox";
    env->mCompanyFolderName = "Korvane";
    env->CreateUserFolders();
    TTermins::Instance()->Load("termins.xml");

    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "sandbox: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    gMainWindow = SDL_CreateWindow("sandbox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowW, kWindowH,
                                   SDL_WINDOW_SHOWN);
    if (!gMainWindow)
    {
        std::fprintf(stderr, "sandbox: no window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // The software renderer in script runs, so that the pictures agree everywhere.
    SDL_Renderer* renderer =
        SDL_CreateRenderer(gMainWindow, -1, script.empty() ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
    // Falls back to software if the chosen renderer cannot be made.
    if (!renderer)
        renderer = SDL_CreateRenderer(gMainWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
    {
        std::fprintf(stderr, "sandbox: no renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(gMainWindow);
        SDL_Quit();
        return 1;
    }
    gRenderer = new TRenderer(renderer, true);
    // Drawing in design points at half size; the event handlers divide window pixels by the same
    // factors.
    scalex = scaley = 0.5f;
    SDL_RenderSetScale(renderer, scalex, scaley);

    int result = 0;
    {
        // Scoped so the sandbox, its room and panels are gone before the renderer and texture
        // cache are destroyed.
        TSandbox sandbox;
        sandbox.Open(options);
        result = script.empty() ? sandbox.RunInteractive() : sandbox.RunScript(script);
        sandbox.Close();
    }
    TRenderer::Destroy();
    TTextureCache::Destroy();
    SDL_DestroyWindow(gMainWindow);
    gMainWindow = nullptr;
    TTermins::Destroy();
    TAppEnvironment::Destroy();
    TLogger::Destroy();
    IMG_Quit();
    SDL_Quit();
    return result;
}
