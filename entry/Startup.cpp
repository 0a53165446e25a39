#include "entry/Startup.h"

#include "app/AppEnvironment.h"
#include "app/FrameHooks.h"
#include "app/GameApp.h"
#include "app/Log.h"
#include "app/MyMessageManager.h"
#include "app/Renderer.h"
#include "app/Settings.h"
#include "app/Termins.h"
#include "app/Xml.h"
#include "game/BoardMahjong.h"
#include "game/LogosWindow.h"
#include "game/MainMenu.h"
#include "game/PauseWindow.h"
#include "game/Rewards.h"
#include "game/ScreenHooks.h"
#include "graphics/FontRegistry.h"
#include "graphics/PreloadList.h"
#include "graphics/Texture.h"
#include "graphics/Trajectory.h"
#include "media/SoundManager.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/DeziroVtar.h"
#include "mosaic/OverColorTable.h"
#include "mosaic/RewardConnector.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/Tileset.h"
#include "mosaic/UserInfo.h"
#include "platform/Screen.h"
#include "rooms/Room.h"
#include "rooms/SpaceRegistry.h"
#include "scene/EffectorsFactory.h"
#include "scene/ObjectFactory.h"
#include "scene/ToolList.h"
#include "kinds/InteractiveKinds.h"
#include "ui/FaderShadow.h"
#include "ui/GameCursors.h"
#include "ui/MyTutorialWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/UIInfoHolder.h"
#include "ui/TipWindow.h"
#include "ui/UiFrameHooks.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {
// "main.xml" is kept loaded for the whole run.
TXmlDocument* gMainDocument = nullptr;
// Set once start-up has read the settings file: a shut-down before that
// (no renderer) must not replace the players' file with an empty list.
bool gSettingsLoaded = false;
} // namespace

bool AppInit()
{
    LOG("int start");
    // The styles every screen may use, and the full-screen shadow as fader 1.
    InstallUiFrameHooks();
    TUIInfoHolder::Global().LoadFile("ui/interface.xml");
    LOG("load ui/interface.xml complete");
    TMyWindowManager::Instance()->AddFader(new TFaderShadow(TFaderShadow::kPictureOnFirstFade));
    // A focus loss covers the game with the pause window.
    InstallPauseWindow();
    // "settings.xml" is read twice: the difficulty presets, then the colour table.
    TDifficultySettingsList* presets = TDifficultySettingsList::Instance();
    if (TXmlElement* root = XmlLoadShared("settings.xml"))
        presets->Load(root);
    XmlFreeShared();
    TOverColorTable* colours = TOverColorTable::Instance();
    if (TXmlElement* root = XmlLoadShared("settings.xml"))
        colours->Load(root);
    XmlFreeShared();
    LOG("load settings complete");
    TDeziroVtar::InitStars();
    XmlLoadDocument("main.xml", gMainDocument);
    LoadStages();
    LOG("load stages complete");
    // The puzzle's profile, sized by the catalogue, is the one the settings
    // store loads the player into.
    RegisterUserInfoInstance(UserInfoInstance);
    // A closed tip window marks its tip in the player's current campaign.
    SetTipShownHandler(MarkTipShown);
    TFontRegistry* fonts = TFontRegistry::Instance();
    if (TXmlElement* root = XmlLoadShared("fonts.xml"))
        fonts->Load(root);
    XmlFreeShared();
    LOG("load fonts complete");
    // The motion paths the movers look up by name (no log line of its own).
    TTrajectoryLibrary::Global().Load("trajectories.dat");
    // The object factory, with the interactive kinds' words in its table.
    RegisterInteractiveKinds();
    if (!TObjectFactory::Existing())
        TObjectFactory::Instance();
    // The room factory, and the rooms' space list as the scene's lookup.
    TRoomFactory::Instance();
    TSpaceRegistry::Install();
    // The effector factory (no log line of its own).
    TEffectorsFactory::Instance();
    // Sounds: the first use of the manager (here or by an earlier loader)
    // opens the audio device and starts the audio thread.
    if (TSoundManager* sounds = TSoundManager::Instance())
        sounds->LoadSounds("sounds.xml");
    SetApplyVolumesHook(ApplyVolumesToSoundManager);
    FrameHooks().soundUpdate = [](float dt) {
        if (TSoundManager* sounds = TSoundManager::Existing())
            sounds->Update(dt);
    };
    LOG("load sounds complete");
    // The saved settings (read before the window was made), the current
    // player's profile, then the saved window mode and volumes. Each logs
    // whatever happened.
    TSettings* settings = GetSettings();
    gSettingsLoaded = true;
    LOG("load settings complete");
    if (settings)
        settings->LoadCurrentUser();
    LOG("load userinfo complete");
    if (settings)
        settings->InitGameToSettings();
    LOG("InitGameToSettings complete");
    // The cursors, then the player's choice between drawn and system ones.
    TGameCursors::Instance()->Load("cursors.xml");
    TGameCursors::Instance()->SetCustomCursor(settings ? settings->IsCustomCursor() : true);
    // Every image of "resources.xml" is loaded before the first frame
    // and held for the whole run (no log line of its own).
    TPreloadList::Load("resources.xml");
    TPreloadList::Instance()->LoadImages();
    LoadRewards("rewards.xml");
    LOG("load rewards complete");
    LoadTilesets("tilesets/tilesets.xml");
    LOG("load tilesets complete");
    SelectTileset(0);
    LOG("LayoutsInit complete");
    // The statistics of this run start from nothing.
    TRewardConnector& statistics = RewardConnector();
    statistics.mScoresTotal = 0;
    statistics.mNotUseShuffleCount = 0;
    statistics.mRemovePairs10Count = 0;
    statistics.mRemoveCollsCount = 0;
    LOG("int complete");
    // Each run's first menu announces the game's name, also after an
    // earlier run in this process.
    TMainMenu::sAnnounceGameName = true;
    // The first screen, shown at once: the title cards when there are any,
    // else the main menu.
    TMyWindow* first = nullptr;
    if (!TLogosWindow::FirstSplashFile().empty())
    {
        LOG("run logos window");
        first = new TLogosWindow();
    }
    else
    {
        LOG("run mainmenu window");
        first = CreateMainMenuScreen();
    }
    TMyWindowManager::Instance()->AddWindow(first, false, 0);
    return true;
}

void ReleaseSingletons()
{
    // Settings first: "user:settings.dat" is written before anything else goes.
    if (TSettings* settings = GetSettings(); settings && gSettingsLoaded)
        settings->SaveSettings();
    DestroySettings();
    gSettingsLoaded = false;
    TMyMessageManager::Destroy();
    // The preload list lets its images go.
    TPreloadList::Shutdown();
    TGameCursors::Destroy();
    TTermins::Destroy();
    // The rewards' pictures go while the renderer exists.
    FreeRewards();
    // The board, before the factories: its layouts hold scene objects.
    TBoardMahjong::Destroy();
    // The factories, before the puzzle's presets.
    TEffectorsFactory::Destroy();
    TObjectFactory::Destroy();
    TRoomFactory::Destroy();
    TSpaceRegistry::Clear();
    // The global tools (their pictures) and the effect registry, with the
    // factories: not left to static destructors after SDL has quit.
    TToolList::DestroyGlobal();
    TEffectRegistry::Destroy();
    // The puzzle's data goes while the renderer and the sound manager still
    // exist: frames and tiles hold textures, stages their play lists.
    TDifficultySettingsList::Destroy();
    TOverColorTable::Destroy();
    ReleaseStageCatalogue();
    FreeTilesets();
    TDeziroVtar::ReleaseStars();
    TFontRegistry::Destroy();
    // The releases above may have made the message bus anew.
    TMyMessageManager::Destroy();
    // The tutorial window is never deleted by the window manager.
    TMyTutorialWindow::Destroy();
    // Every window it still holds, and the faders.
    TMyWindowManager::Destroy();
    delete gMainDocument;
    gMainDocument = nullptr;
    XmlFreeShared();
    // Textures still alive go to the debug log, which writes nothing.
    ReportUnfreedTextures();
    orv::KeepScreenAwake(false);
    delete gApp;
    gApp = nullptr;
    // The sound system: the audio thread joined, every stream released,
    // the device closed; nothing opens it again.
    FrameHooks().soundUpdate = nullptr;
    SetApplyVolumesHook(nullptr);
    TSoundManager::DestroyInstance();
    TAppEnvironment::Destroy();
    TLogger::Destroy();
    // The motion paths go with the process, after everything else.
    TTrajectoryLibrary::Global().Clear();
}

void AppShutdown()
{
    ReleaseSingletons();
    TRenderer::Destroy();
    if (gMainWindow)
        SDL_DestroyWindow(gMainWindow);
    gMainWindow = nullptr;
    IMG_Quit();
    SDL_Quit();
}
