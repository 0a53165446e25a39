/*
 * Tests how SDL events become the game's input events and how one frame step drains the SDL queue,
 * updates and draws. TranslateSdlEvent is checked against a table of expected code, value,
 * position and modifiers, and TranslateSdlText against its capacity. FrameStepTest swaps the frame
 * hooks for recorders and drives FrameStep with a fake clock. It checks scaling into design
 * points, cursor moves, quitting, focus and multi-character text. FocusLogTest checks the log
 * lines HandleInputEvent writes on focus changes.
 */
#include "app/Frame.h"
#include "app/FrameHooks.h"
#include "app/GameApp.h"
#include "app/InputEvent.h"
#include "app/Renderer.h"

#include "support/FakeClock.h"
#include "support/SoftwareRenderer.h"
#include "support/TestFolders.h"

#include <SDL.h>

#include <vector>

namespace {

// Each builder value-initialises the event, then sets only the fields its cases need.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint16 mod)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event WindowEvent(Uint8 which)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

SDL_Event Motion(Uint32 state, int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Text(const char* utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

TEST(TranslateSdlEvent, EventTable)
{
    struct Case
    {
        TInputEvent expected;
        SDL_Event event;
        const char* what;
    };
    // A code of -1 marks an event with no translation. Alt+F4 with either Alt gets the same code
    // as a window close, while Ctrl+F4 stays a plain key down. A motion with both buttons held
    // reports value 0. A right button gives value 1 on down and 0 on up, under one code.
    const Case cases[] = {
        {{7, 0, 0, 0, 0}, WindowEvent(SDL_WINDOWEVENT_LEAVE), "leave"},
        {{14, 1, 0, 0, 0}, WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), "focus gained"},
        {{14, 0, 0, 0, 0}, WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), "focus lost"},
        {{0, 0, 0, 0, 0}, WindowEvent(SDL_WINDOWEVENT_CLOSE), "close"},
        {{9, SDLK_a, 0, 0, KMOD_LSHIFT}, KeyEvent(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT), "key down"},
        {{0, SDLK_F4, 0, 0, KMOD_LALT}, KeyEvent(SDL_KEYDOWN, SDLK_F4, KMOD_LALT), "left Alt+F4"},
        {{0, SDLK_F4, 0, 0, KMOD_RALT}, KeyEvent(SDL_KEYDOWN, SDLK_F4, KMOD_RALT), "right Alt+F4"},
        {{9, SDLK_F4, 0, 0, KMOD_LCTRL}, KeyEvent(SDL_KEYDOWN, SDLK_F4, KMOD_LCTRL), "Ctrl+F4"},
        {{10, SDLK_F4, 0, 0, KMOD_LALT}, KeyEvent(SDL_KEYUP, SDLK_F4, KMOD_LALT), "key up"},
        {{11, 'e', 0, 0, 0}, Text("e"), "ASCII text"},
        {{11, 0xE9, 0, 0, 0}, Text("\xC3\xA9"), "e acute arrives whole"},
        {{11, 0x416, 0, 0, 0}, Text("\xD0\x96"), "a Cyrillic letter arrives whole"},
        {{11, 0x1F600, 0, 0, 0}, Text("\xF0\x9F\x98\x80"), "beyond 16 bits"},
        {{11, 0xFFFD, 0, 0, 0}, Text("\xC3"), "a cut sequence"},
        {{6, 0, 3, 4, 0}, Motion(0, 3, 4), "move, no button"},
        {{6, 1, 3, 4, 0}, Motion(SDL_BUTTON_LMASK, 3, 4), "move, left held"},
        {{6, 2, 3, 4, 0}, Motion(SDL_BUTTON_RMASK, 3, 4), "move, right held"},
        {{6, 0, 3, 4, 0}, Motion(SDL_BUTTON_LMASK | SDL_BUTTON_RMASK, 3, 4), "move, both held"},
        {{1, 1, 5, 6, 0}, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6), "left down"},
        {{2, 1, 5, 6, 0}, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6), "right down"},
        {{5, 1, 5, 6, 0}, Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 6), "left up"},
        {{2, 0, 5, 6, 0}, Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 6), "right up"},
        {{-1, 0, 0, 0, 0}, Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 6), "middle: nothing"},
        {{-1, 0, 0, 0, 0}, WindowEvent(SDL_WINDOWEVENT_MOVED), "other window event"},
    };
    for (const auto& c : cases)
    {
        TInputEvent out;
        // The call must return true exactly when a code is expected.
        EXPECT_EQ(TranslateSdlEvent(c.event, out), c.expected.mCode != -1) << c.what;
        EXPECT_EQ(out.mCode, c.expected.mCode) << c.what;
        EXPECT_EQ(out.mValue, c.expected.mValue) << c.what;
        EXPECT_EQ(out.mX, c.expected.mX) << c.what;
        EXPECT_EQ(out.mY, c.expected.mY) << c.what;
        EXPECT_EQ(out.mModifiers, c.expected.mModifiers) << c.what;
    }
    // SDL_QUIT yields no input event here; FrameStep deals with it itself, as the loop-ending test
    // shows.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    TInputEvent out;
    EXPECT_FALSE(TranslateSdlEvent(quit, out)) << "the platform quit event is no input event";
}

// The frame step with a software renderer, a fake clock and recording hooks.
class FrameStepTest : public SoftwareRendererTest
{
protected:
    // The app is fresh, the quit flag is cleared, and the last tick is set to the fake clock's
    // time, so a step sees only the time advanced in the test. Events left from earlier tests are
    // flushed.
    void SetUp() override
    {
        SoftwareRendererTest::SetUp();
        gApp = new TGameApp();
        gQuit = false;
        gLastTick = mClock.Now();
        TFrameHooks& hooks = FrameHooks();
        hooks.handleEvent = [this](const TInputEvent& e) { mEvents.push_back(e); };
        hooks.soundUpdate = [this](float dt) { mUpdates.push_back(dt); };
        hooks.windowsDraw = [this] { ++mDraws; };
        hooks.setPointerPosition = [this](int x, int y) { mPointer = {x, y}; };
        hooks.usesDrawnCursor = [this] { return mDrawnCursor; };
        hooks.focusChanged = [this](bool gained) { mFocus.push_back(gained); };
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        // The hooks, scale, focus and quit flag are globals, and resetting them keeps the next
        // test from calling this test's recorders.
        FrameHooks() = TFrameHooks{};
        delete gApp;
        gApp = nullptr;
        gQuit = false;
        scalex = scaley = 1.0f;
        gHasFocus = true;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SoftwareRendererTest::TearDown();
    }
    void Push(SDL_Event e) { SDL_PushEvent(&e); }

    FakeClock mClock{2000};
    std::vector<TInputEvent> mEvents;
    std::vector<float> mUpdates;
    std::vector<bool> mFocus;
    int mDraws = 0;
    bool mDrawnCursor = false;
    std::pair<int, int> mPointer{-1, -1};
};

TEST_F(FrameStepTest, SameMillisecondDrawsWithoutUpdating)
{
    // 17 ms pass before the first step, so dt is 0.017 s. The second step falls in the same
    // millisecond: it draws again but sends no update.
    mClock.Advance(17);
    FrameStep();
    FrameStep();
    ASSERT_EQ(mUpdates.size(), 1u);
    EXPECT_NEAR(mUpdates[0], 0.017f, 1e-6);
    EXPECT_EQ(mDraws, 2);
}

TEST_F(FrameStepTest, PositionsReachTheWindowsInDesignPoints)
{
    // Window positions are divided by the scale: 101 / 2 gives 50 after truncation, and 10 / 0.5
    // gives 20.
    scalex = 2.0f;
    scaley = 0.5f;
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 101, 10));
    FrameStep();
    ASSERT_EQ(mEvents.size(), 1u);
    EXPECT_EQ(mEvents[0].mX, 50);
    EXPECT_EQ(mEvents[0].mY, 20);
    EXPECT_EQ(mPointer, std::make_pair(50, 20)) << "without a drawn cursor a press moves the pointer";
}

TEST_F(FrameStepTest, DrawnCursorMovesOnlyWithPointerMoves)
{
    // With a drawn cursor, a button press leaves the pointer hook uncalled at -1,-1, and only a
    // motion sets it.
    mDrawnCursor = true;
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 9, 9));
    FrameStep();
    EXPECT_EQ(mPointer, std::make_pair(-1, -1));
    Push(Motion(0, 7, 8));
    FrameStep();
    EXPECT_EQ(mPointer, std::make_pair(7, 8));
}

TEST_F(FrameStepTest, AltF4EndsTheLoopBeforeUpdating)
{
    // Alt+F4 is queued first, so the step stops there: the following key stays queued, and nothing
    // is updated or drawn.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_F4, KMOD_RALT));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_a, 0));
    mClock.Advance(20);
    FrameStep();
    EXPECT_TRUE(gQuit);
    EXPECT_TRUE(mEvents.empty()) << "the quit code never reaches the windows";
    EXPECT_TRUE(mUpdates.empty());
    EXPECT_EQ(mDraws, 0);
    // The rest of the queue stays for later, followed by the pushed platform quit event.
    SDL_Event left[4];
    ASSERT_EQ(SDL_PeepEvents(left, 4, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 2);
    EXPECT_EQ(left[0].type, static_cast<Uint32>(SDL_KEYDOWN));
    EXPECT_EQ(left[1].type, static_cast<Uint32>(SDL_QUIT));
}

TEST_F(FrameStepTest, ClosingTheWindowAndThePlatformQuitBothEndTheLoop)
{
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    FrameStep();
    EXPECT_TRUE(gQuit);

    // Now SDL_QUIT comes first and a key follows. Unlike with Alt+F4, the rest of the queue is
    // still read, so the key reaches the event hook.
    gQuit = false;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Push(KeyEvent(SDL_KEYDOWN, SDLK_b, 0));
    FrameStep();
    EXPECT_TRUE(gQuit);
    EXPECT_EQ(mEvents.size(), 1u) << "the queue is still drained after a platform quit";
    EXPECT_EQ(mDraws, 0);
}

TEST_F(FrameStepTest, FocusChangesReachTheFocusHookAndTheEvents)
{
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    FrameStep();
    EXPECT_FALSE(gHasFocus);
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    FrameStep();
    EXPECT_TRUE(gHasFocus);
    // Each change calls the focus hook and is also delivered as an event.
    EXPECT_EQ(mFocus, (std::vector<bool>{false, true}));
    EXPECT_EQ(mEvents.size(), 2u);
}

TEST_F(FrameStepTest, EveryCharacterOfATextEventArrivesInOrder)
{
    // An input method or a paste hands over several characters in one event.
    Push(Text("a\xD0\x96\xF0\x9F\x98\x80" "7"));
    // A second, empty text event adds no characters of its own.
    Push(Text(""));
    FrameStep();
    std::vector<int32_t> chars;
    for (const auto& e : mEvents)
    {
        EXPECT_EQ(e.mCode, kInputText);
        chars.push_back(e.mValue);
    }
    EXPECT_EQ(chars, (std::vector<int32_t>{'a', 0x416, 0x1F600, '7'})) << "an empty text event gives nothing";
}

TEST(TranslateSdlText, StopsAtTheCapacityAndIgnoresOtherEvents)
{
    TInputEvent out[2];
    // With room for 2, "xyz" yields only x and y, and the call returns 2.
    EXPECT_EQ(TranslateSdlText(Text("xyz"), out, 2), 2u);
    EXPECT_EQ(out[1].mValue, 'y');
    EXPECT_EQ(TranslateSdlText(Motion(0, 1, 1), out, 2), 0u);
    // A buffer filled to its last byte with no terminator is read up to its end.
    SDL_Event full{};
    full.type = SDL_TEXTINPUT;
    // With every byte set to 'q', the count equals the buffer's byte count, one character per
    // byte.
    SDL_memset(full.text.text, 'q', sizeof full.text.text);
    TInputEvent many[kMaxTextEventChars + 1];
    EXPECT_EQ(TranslateSdlText(full, many, kMaxTextEventChars + 1), sizeof full.text.text);
}

class FocusLogTest : public TestFolders
{
protected:
    void TearDown() override
    {
        // Restores the focus global, which the handled events change.
        gHasFocus = true;
        TestFolders::TearDown();
    }
};

TEST_F(FocusLogTest, FocusChangesWriteTheirLogLines)
{
    TInputEvent focus;
    focus.mCode = kInputFocus;
    focus.mValue = 0;
    // Both focus values are accepted, and each writes its line to log.txt in the user folder, in
    // order.
    EXPECT_TRUE(HandleInputEvent(focus));
    focus.mValue = 1;
    EXPECT_TRUE(HandleInputEvent(focus));
    const std::string log = ReadFile(User("log.txt"));
    EXPECT_NE(log.find("Lost Focus\nGot Focus\n"), std::string::npos) << log;
}

} // namespace
