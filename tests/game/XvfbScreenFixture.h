#pragma once
// The screens in a real X window (run under Xvfb by their CTest entries;
// skipped on the dummy video driver) on the bundled content: the board's
// content loaded once the window is open, fixed 16 ms steps on the fake
// clock so that every run draws the same frame, and shots of all the window
// manager draws.
#include "support/FakeClock.h"
#include "support/XvfbWindow.h"

#include "game/BoardFixture.h"
#include "scene/ObjectFactory.h"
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

    FakeClock mClock;
    bool mLoaded = false;
};
