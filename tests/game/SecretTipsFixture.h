#pragma once

#include "game/BoardFixture.h"
#include "game/ScreenFixture.h"

#include "ui/GameCursors.h"
#include "ui/MyTutorialWindow.h"
#include "ui/MyWindowManager.h"

// The board with the shipped tips as a new player meets them: a step waited
// for until it stands on screen, and clicks delivered as the frame loop
// delivers them.
class SecretTipsTest : public BoardTest
{
protected:
    // The step on screen, once it has flown in; null when none comes.
    TMyTutorialWindow* StepUp()
    {
        TMyWindowManager* manager = TMyWindowManager::Instance();
        auto up = [manager] {
            TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing();
            return tutorial && manager->IsOverlay(tutorial) && tutorial->mAlpha > 0.0f &&
                   tutorial->GetFlightState() == kFlyStaying;
        };
        return RunUntil(up, 10.0f) ? TMyTutorialWindow::Existing() : nullptr;
    }

    // A click as the frame loop delivers it: the pointer kept, then the events.
    void ClickAt(int32_t x, int32_t y)
    {
        TGameCursors::Instance()->mPointerX = x;
        TGameCursors::Instance()->mPointerY = y;
        Send(kInputMove, x, y);
        Send(kInputLeftDown, x, y, 1);
        Send(kInputLeftUp, x, y, 1);
    }
};
