#pragma once
// The board window playing the largest shipped picture (level07, 20 x 15)
// on the normal difficulty, with mistakes that never lose it, for benchmarks
// of the board's frames; a 1 x 1 target for their "OwnCpu" runs.
#include "bench/GameData.h"

#include "app/InputEvent.h"
#include "game/RoomWindow.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/OverColorTable.h"
#include "tests/support/BoardMahjongPeer.h"

#include <cstdlib>

struct BoardInPlay
{
    explicit BoardInPlay(bool tinyTarget) : canvas(tinyTarget ? 1 : 1366, tinyTarget ? 1 : 768)
    {
        if (TXmlElement* root = XmlLoadShared("settings.xml"))
            TOverColorTable::Instance()->Load(root);
        XmlFreeShared();
        SelectTileset(0);
        TUserInfo* user = TUserInfo::Instance();
        user->mSettings = TDifficultySettingsList::Instance()->GetPreset(1);
        user->mSettings.mMaxErrorsCount = 1000;
        user->mDifficulty = 1;
        user->CurrentMode().mStage = 1;
        user->CurrentMode().mLevel = 0;
        TMyWindowManager::Instance()->AddWindow(new TRoomWindow(), false, 0);
        board = TBoardMahjong::Existing();
        for (int i = 0; i < 5000 && board->GetState() != kBoardPlaying; ++i)
            TMyWindowManager::Instance()->Update(0.016f);
        if (board->GetState() != kBoardPlaying || board->GetLayout()->mCols != 20)
            std::abort();
    }
    ~BoardInPlay()
    {
        // The board goes before the windows that show it.
        TBoardMahjong::Destroy();
        TMyTutorialWindow::Destroy();
        TOverColorTable::Destroy();
    }
    BoardInPlay(const BoardInPlay&) = delete;
    BoardInPlay& operator=(const BoardInPlay&) = delete;

    void Send(int32_t code, int32_t x, int32_t y, int32_t value)
    {
        TInputEvent event;
        event.mCode = code;
        event.mX = x;
        event.mY = y;
        event.mValue = value;
        TMyWindowManager::Instance()->HandleEvent(event);
    }

    BenchCanvas canvas;
    GameData data;
    TBoardMahjong* board = nullptr;
};
