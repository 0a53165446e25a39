// The toolkit plugged into the frame step: input reaches the windows through
// the frame's hooks, focus pauses them, and a frame draws the stack, the
// overlays, the fader and the drawn cursor last.
#include "graphics/GraphicsFixture.h"

#include "app/Frame.h"
#include "app/FrameHooks.h"
#include "app/GameApp.h"
#include "app/InputEvent.h"
#include "ui/FaderShadow.h"
#include "ui/GameCursor.h"
#include "ui/GameCursors.h"
#include "ui/MyWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/UiFrameHooks.h"

namespace {

// A window that paints its rectangle in one colour.
class Panel : public TMyWindow
{
public:
    Panel(TMyWindowContainer* parent, int x, int y, int w, int h, SDL_Color colour) : TMyWindow(parent), mColour(colour)
    {
        SetBounds(x, y, w, h);
    }
    // Adds the draw offsets to the position, so the fill follows wherever the window is drawn
    // during a transition.
    void DrawSelf() override
    {
        SDL_Renderer* r = gRenderer->mRenderer;
        SDL_SetRenderDrawColor(r, mColour.r, mColour.g, mColour.b, 255);
        const SDL_Rect rect{mX + mDrawOffsetX, mY + mDrawOffsetY, mW, mH};
        SDL_RenderFillRect(r, &rect);
    }
    void OnMouseDown(const TMouseEvent& e) override
    {
        // Stores the event's coordinates, which the test expects to be relative to the window: a
        // press at 12,13 on a panel at 10,10 arrives as 2,3.
        mPresses.push_back({e.mX, e.mY});
        TMyWindow::OnMouseDown(e);
    }
    bool Update(float dt) override
    {
        // Counted so the test can tell whether a paused window was skipped by the frame's update
        // hook.
        ++mUpdates;
        return TMyWindow::Update(dt);
    }
    SDL_Color mColour;
    std::vector<std::pair<int, int>> mPresses;
    int mUpdates = 0;
};

class UiFrameTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        mWidth = 64;
        mHeight = 48;
        GraphicsTest::SetUp();
        CopyAsset("textures/gui/sh1.png");
        // A 6x6 cursor: the diagonal is white and everything else dark grey, so with hotspot 0,0
        // the hotspot pixel is white and the pixel to its right is grey.
        SDL_Surface* cursor = MakePicture(6, 6, [](int x, int y) { return x == y ? 0xFFFFFFFFu : 0xFF202020u; });
        SavePicture(cursor, "assets/c/cursor.png");
        SDL_FreeSurface(cursor);
        WriteFile("assets/cursors.xml", "<s><cursors><cursor name=\"default\" filename=\"c/cursor.png\" "
                                        "hotspot=\"0,0\"/></cursors></s>");
        // Hooks are installed before the fader and cursors are added to the toolkit the frame will
        // drive.
        InstallUiFrameHooks();
        TMyWindowManager::Instance()->AddFader(new TFaderShadow());
        TGameCursors::Instance()->Load("cursors.xml");
    }
    void TearDown() override
    {
        // Restores default hooks, so later tests never call into the manager destroyed on the next
        // line.
        FrameHooks() = TFrameHooks{};
        TMyWindowManager::Destroy();
        TGameCursors::Destroy();
        GraphicsTest::TearDown();
    }
    static void Send(int32_t code, int32_t value, int32_t x = 0, int32_t y = 0)
    {
        TInputEvent e;
        e.mCode = code;
        e.mValue = value;
        e.mX = x;
        e.mY = y;
        // Goes through the frame's input entry point rather than the manager, so the hooks are
        // part of what is tested.
        HandleInputEvent(e);
    }
};

TEST_F(UiFrameTest, AScreenChangeHalfWayUnderTheShadowWithTheCursorOnTop)
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    auto* old = new Panel(nullptr, 0, 0, 64, 48, {240, 200, 60, 255});
    new Panel(old, 8, 8, 20, 12, {40, 120, 220, 255});
    old->mAutoDelete = true;
    manager->AddWindow(old, false, 0);
    auto* dialog = new Panel(nullptr, 36, 24, 20, 16, {200, 60, 90, 255});
    dialog->mAutoDelete = true;
    manager->AddOverlay(dialog, 0.0f);
    auto* next = new Panel(nullptr, 0, 0, 64, 48, {30, 30, 30, 255});
    next->mAutoDelete = true;
    // Adding next with true starts a transition under the shadow fader; after 0.25 s of update the
    // shadow stands at 0.5.
    manager->AddWindow(next, true, 1);
    manager->Update(0.25f);
    ASSERT_NEAR(static_cast<TFaderShadow*>(manager->GetCurrentFader())->GetValue(), 0.5f, 1e-4f);
    // Moving the pointer to 40,10 puts the drawn cursor over the old screen, so the reference
    // picture shows it drawn last.
    Send(kInputMove, 0, 40, 10);
    Clear(0, 0, 0);
    FrameDraw();
    Present();
    EXPECT_TRUE(MatchesReference(mSurface, "ui_fade_half_way", 3));
}

TEST_F(UiFrameTest, ADrawnCursorLeftCurrentInSystemCursorModeIsStillDrawn)
{
    // The file has no system "default": switching to system cursors leaves
    // the drawn one current, and the frame keeps drawing it.
    TGameCursors* cursors = TGameCursors::Instance();
    // The cursor file defines only a drawn "default", so the drawn cursor stays current after
    // switching to system cursors.
    cursors->SetCustomCursor(false);
    ASSERT_NE(cursors->GetCurrent(), nullptr);
    ASSERT_FALSE(cursors->GetCurrent()->IsSystem());
    Send(kInputMove, 0, 20, 10);
    Clear(0, 0, 0);
    FrameDraw();
    Present();
    EXPECT_EQ(PixelAt(20, 10), 0xFFFFFFFFu) << "the cursor's hotspot texel";
    EXPECT_EQ(PixelAt(21, 10), 0xFF202020u);
    cursors->SetCustomCursor(true);
}

TEST_F(UiFrameTest, InputAndFocusReachTheWindowsThroughTheFrame)
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    auto* screen = new Panel(nullptr, 0, 0, 64, 48, {1, 2, 3, 255});
    auto* button = new Panel(screen, 10, 10, 20, 20, {4, 5, 6, 255});
    manager->AddWindow(screen, false, 0);
    Send(kInputLeftDown, 1, 12, 13);
    ASSERT_EQ(button->mPresses.size(), 1u);
    EXPECT_EQ(button->mPresses[0], std::make_pair(2, 3));
    // Presses do not move the drawn cursor; only move events do.
    EXPECT_EQ(TGameCursors::Instance()->mPointerX, 0) << "a drawn cursor moves only with pointer moves";
    Send(kInputMove, 0, 30, 31);
    EXPECT_EQ(TGameCursors::Instance()->mPointerX, 30);
    Send(kInputLeave, 0);
    EXPECT_FALSE(TGameCursors::Instance()->mPointerInside);

    // Losing focus pauses the windows, and the update hook then skips them: the count stays 0
    // until focus returns.
    Send(kInputFocus, 0);
    EXPECT_TRUE(screen->IsPaused());
    FrameHooks().windowsUpdate(0.016f);
    EXPECT_EQ(screen->mUpdates, 0);
    Send(kInputFocus, 1);
    EXPECT_FALSE(screen->IsPaused());
    FrameHooks().windowsUpdate(0.016f);
    EXPECT_EQ(screen->mUpdates, 1);
    // The focus events changed the global flag, so it is set back for later tests.
    gHasFocus = true;
}

} // namespace
