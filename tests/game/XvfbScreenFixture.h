#pragma once
// The screens in a real X window (run under Xvfb by their CTest entries;
// skipped on the dummy video driver) on the bundled content: the board's
// content loaded once the window is open, fixed 16 ms steps on the fake
// clock so that every run draws the same frame, and shots of all the window
// manager draws.
#include "support/FakeClock.h"
#include "support/XvfbWindow.h"

#include "game/BoardFixture.h"
#include "game/MainMenu.h"
#include "game/UserWindows.h"
#include "scene/ObjectFactory.h"
#include "ui/MyEditWindow.h"
#include "ui/MyWindowManager.h"

#include <string>

class XvfbScreenTest : public XvfbWindowTest
{
protected:
    // The window at the scale, then the content; nothing loads when the
    // window does not open (the test is skipped or has failed).
    void OpenWithContent(const char* title, float scale = 0.5f)
    {
        TestFolders::SetUp();
        OpenWindow(title, scale);
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadBoardContent();
        mLoaded = true;
    }
    void TearDown() override
    {
        if (mLoaded)
        {
            ReleaseBoardContent();
            TObjectFactory::Destroy();
        }
        XvfbWindowTest::TearDown();
    }
    void Step(float seconds)
    {
        for (float t = 0.0f; t + 0.008f < seconds; t += 0.016f)
        {
            mClock.Advance(16);
            TMyWindowManager::Instance()->Update(0.016f);
        }
    }
    ::testing::AssertionResult ShootScreen(const std::string& reference)
    {
        return Shoot([] { TMyWindowManager::Instance()->Draw(); }, SDL_Color{0, 0, 0, 255}, reference, 6);
    }

    // The name window flown in over the menu, holding the name.
    void ShowNameWindow(TMainMenu* menu, const std::u16string& typed)
    {
        auto* name = new TUserNameWindow(menu);
        TMyWindowManager::Instance()->AddOverlay(name, 0.0f);
        Step(1.5f);
        name->mEdit->SetText(typed, false);
        Step(0.1f);
    }

    FakeClock mClock;
    bool mLoaded = false;
};
