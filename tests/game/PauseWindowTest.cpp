// The pause window through the real focus path: at most one, closed by a
// focus gain, space or Escape, and nothing below it reached meanwhile.
#include "tests/ui/WidgetFixture.h"
#include "tests/ui/WidgetProbe.h"

#include "game/PauseWindow.h"
#include "ui/MyWindowManager.h"

#include <SDL.h>

namespace {

class PauseWindowTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // It fades in: the press test below covers its first, transparent frame.
        WriteFile("assets/ui/pause.xml", R"(<ui><object name="window" type="window" x="683" y="384" w="1366" h="768"
            alphatime="0.5"/><object name="resume" type="imagetext" x="10" y="10" w="100" h="20"/></ui>)");
        mManager = TMyWindowManager::Instance();
        mScreen = new Probe(nullptr, "screen", 0, 0, 1366, 768, &mLog);
        mManager->AddWindow(mScreen, false, 0);
        InstallPauseWindow();
    }
    // Builds one input event and passes it to the manager's HandleEvent, so every test input takes
    // the same route as real device input.
    void Send(int32_t code, int32_t value, int32_t x = 0, int32_t y = 0)
    {
        TInputEvent e;
        e.mCode = code;
        e.mValue = value;
        e.mX = x;
        e.mY = y;
        mManager->HandleEvent(e);
    }
    // Counts pause windows in the stack, the overlays and the pending list together, so a second
    // pause window that is queued but not shown yet still breaks the at-most-one checks.
    int PauseWindows() const
    {
        int count = 0;
        for (const auto* list : {&mManager->mStack, &mManager->mOverlays, &mManager->mPending})
            for (const TMyWindow* w : *list)
                count += w->mId == kPauseWindowId;
        return count;
    }
    // Two frames: the close request, then the removal.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            mManager->Update(0.016f);
    }
    TMyWindowManager* mManager = nullptr;
    Probe* mScreen = nullptr;
    ProbeLog mLog;
};

TEST_F(PauseWindowTest, LossAndGainSequencesLeaveNoPauseWindowAndEverythingRunning)
{
    // Each sequence ends with a focus gain, so after the last change no pause window may be left.
    const std::vector<std::vector<bool>> sequences = {
        {false, true, false, true},
        {false, false, true},
        {false, false, false, true, true},
    };
    for (const auto& focus : sequences)
    {
        for (bool gained : focus)
        {
            mManager->OnFocusChanged(gained);
            // Checked after every single change, not only at the end of the sequence.
            EXPECT_LE(PauseWindows(), 1);
            Frames(1);
        }
        EXPECT_EQ(PauseWindows(), 0);
        EXPECT_FALSE(mScreen->IsPaused());
        // One frame on a running screen gives exactly one update; a screen left paused would
        // record none.
        mScreen->mUpdates.clear();
        Frames(1);
        EXPECT_EQ(mScreen->mUpdates.size(), 1u);
    }
}

TEST_F(PauseWindowTest, APressWhilePausedReachesNothingBelowFromTheFirstFrame)
{
    mManager->OnFocusChanged(false);
    Send(kInputLeftDown, 1, 300, 300);
    Send(kInputLeftUp, 1, 300, 300);
    // An empty log means the probe screen below got neither the press nor the release.
    EXPECT_EQ(mLog.Joined(), "");
    EXPECT_EQ(PauseWindows(), 1) << "a press does not close it";
}

TEST_F(PauseWindowTest, SpaceOrEscapeClosesItAndResumesEverything)
{
    struct Case
    {
        int32_t code;
        int32_t value;
        bool closes;
    };
    const Case cases[] = {
        {kInputText, ' ', true},
        {kInputKeyDown, SDLK_ESCAPE, true},
        {kInputText, 27, true},
        {kInputText, 'x', false},
        {kInputKeyDown, SDLK_RETURN, false},
    };
    for (const Case& c : cases)
    {
        // A double loss pauses the shown window too; it must still close.
        mManager->OnFocusChanged(false);
        Frames(1);
        mManager->OnFocusChanged(false);
        Send(c.code, c.value);
        Frames(2);
        EXPECT_EQ(PauseWindows(), c.closes ? 0 : 1) << c.value;
        EXPECT_EQ(mScreen->IsPaused(), !c.closes) << c.value;
        // A focus gain resets each case, closing a window that is still open, so the next case
        // starts with no pause window.
        mManager->OnFocusChanged(true);
        Frames(2);
        EXPECT_EQ(PauseWindows(), 0);
        EXPECT_FALSE(mScreen->IsPaused());
    }
}

} // namespace
