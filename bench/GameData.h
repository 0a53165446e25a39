#pragma once
// The game's shared data as the start-up loads it (terms, the interface
// description, difficulty settings, stars, the stage catalogue, fonts, tile
// sets), for benchmarks of whole screens; freed again, with the singletons
// the screens made (cursors too), when it goes.
#include "bench/BenchCanvas.h"

#include "app/BaseUserInfo.h"
#include "app/InputEvent.h"
#include "app/Termins.h"
#include "app/Xml.h"
#include "game/BoardMahjong.h"
#include "graphics/FontRegistry.h"
#include "media/SoundManager.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/DeziroVtar.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/Tileset.h"
#include "mosaic/UserInfo.h"
#include "ui/GameCursors.h"
#include "ui/MyTutorialWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/UIInfoHolder.h"

#include <SDL.h>

struct GameData
{
    GameData()
    {
        TTermins::Instance()->Load("termins.xml");
        TUIInfoHolder::Global().LoadFile("ui/interface.xml");
        if (TXmlElement* root = XmlLoadShared("settings.xml"))
            TDifficultySettingsList::Instance()->Load(root);
        XmlFreeShared();
        TDeziroVtar::InitStars();
        LoadStages();
        RegisterUserInfoInstance(UserInfoInstance);
        if (TXmlElement* root = XmlLoadShared("fonts.xml"))
            TFontRegistry::Instance()->Load(root);
        XmlFreeShared();
        LoadTilesets("tilesets/tilesets.xml");
    }
    ~GameData()
    {
        TMyWindowManager::Destroy();
        TMyTutorialWindow::Destroy();
        TBoardMahjong::Destroy();
        RegisterUserInfoInstance(nullptr);
        TUserInfo::Destroy();
        TGameCursors::Destroy();
        ReleaseStageCatalogue();
        FreeTilesets();
        TDeziroVtar::ReleaseStars();
        TDifficultySettingsList::Destroy();
        TFontRegistry::Destroy();
        TTermins::Destroy();
        TUIInfoHolder::Global().Clear();
        TSoundManager::DestroyInstance();
    }
    // The drawn cursors, for the screens that show one.
    static void LoadCursors()
    {
        if (TXmlElement* root = XmlLoadShared("cursors.xml"))
            TGameCursors::Instance()->LoadFromRoot(root);
        XmlFreeShared();
    }
    // A frame of a whole screen: the pointer moves to (x, y), the window
    // manager updates and draws.
    static void PointerFrame(SDL_Renderer* renderer, int x, int y)
    {
        TInputEvent event;
        event.mCode = kInputMove;
        event.mX = x;
        event.mY = y;
        TMyWindowManager::Instance()->HandleEvent(event);
        TMyWindowManager::Instance()->Update(0.016f);
        SDL_RenderClear(renderer);
        TMyWindowManager::Instance()->Draw();
    }
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;
};
