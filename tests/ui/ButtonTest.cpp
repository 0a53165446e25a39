// Buttons: frames from their strip, the state they show, the clicks they
// report, their hit area, moves, and the recharging button.
#include "tests/ui/WidgetFixture.h"

#include "ui/MyButton.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIButtonInfo.h"

#include <cstring>
#include <memory>

namespace {

constexpr Uint32 kRed = 0xFFFF0000;
constexpr Uint32 kGreen = 0xFF00FF00;
constexpr Uint32 kBlue = 0xFF0000FF;
constexpr Uint32 kGrey = 0xFF808080;

class ButtonLog : public TMyButtonListener
{
public:
    void CanClick(int32_t, TMyWindowContainer*, int32_t, TMyWindow*, bool& allow) override
    {
        log += "can ";
        allow = mAllow;
    }
    void OnButtonClick(int32_t parentId, TMyWindowContainer*, int32_t buttonId, TMyWindow*) override
    {
        log += "click(" + std::to_string(parentId) + "," + std::to_string(buttonId) + ") ";
    }
    void OnDisabledClick(int32_t, TMyWindowContainer*, int32_t, TMyWindow*) override { log += "disabledclick "; }
    void OnButtonDown(int32_t, TMyWindowContainer*, int32_t, TMyWindow*) override { log += "down "; }
    void OnButtonEnter(int32_t, TMyWindowContainer*, int32_t, TMyWindow*) override { log += "enter "; }
    void OnButtonLeave(int32_t, TMyWindowContainer*, int32_t, TMyWindow*) override { log += "leave "; }
    void OnButtonMoveDone(TMyWindow*) override { log += "movedone "; }
    void OnButtonMoveStart(TMyWindow*) override { log += "movestart "; }
    std::string log;
    bool mAllow = true;
};

class ButtonTest : public WidgetTest
{
protected:
    // A button from one "object" element of a ui file.
    TMyButton* Make(const std::string& attributes, TMyWindowContainer* parent = nullptr)
    {
        const std::string xml = "<ui><object name=\"b\" type=\"button\" " + attributes + "/></ui>";
        mHolder.Clear();
        EXPECT_TRUE(mHolder.LoadBytes(xml.data(), xml.size()));
        auto* info = static_cast<TUIMyButton*>(mHolder.FindInfo("b"));
        TMyButton* button = TMyButton::CreateFromInfo(info, parent);
        mHolder.Clear();
        return button;
    }
    void Press(TMyButton& b) { b.OnMouseDown(TMouseEvent{}); }
    void Release(TMyButton& b) { b.OnMouseUp(TMouseEvent{}); }
    void Move(TMyButton& b) { b.OnMouseMove(TMouseEvent{}); }

    TUIInfoHolder mHolder;
};

// Three 40x30 frames stacked in one strip put frame k at y = 30k, so states="3" gives offsets 0,
// 30 and 60, and the fourth rectangle is a copy of the third.
TEST_F(ButtonTest, FramesAreAVerticalStripOfTheStateCountAndTheSizeIsWrittenBack)
{
    WriteStrip("assets/b3.png", 40, 30, {kRed, kGreen, kBlue});
    // No w or h attribute is given, so the 40 and 30 checked below can only come from the picture;
    // reading them from info after creation shows the button writes its size back into the record.
    const std::string xml = R"(<ui><object name="b" type="button" image="b3" states="3" x="5" y="6"/></ui>)";
    ASSERT_TRUE(mHolder.LoadBytes(xml.data(), xml.size()));
    auto* info = static_cast<TUIMyButton*>(mHolder.FindInfo("b"));
    std::unique_ptr<TMyButton> b(TMyButton::CreateFromInfo(info, nullptr));
    EXPECT_EQ(info->mW, 40);
    EXPECT_EQ(info->mH, 30);
    EXPECT_EQ(b->mStateRects[0].y, 0);
    EXPECT_EQ(b->mStateRects[1].y, 30);
    EXPECT_EQ(b->mStateRects[2].y, 60);
    EXPECT_EQ(b->mStateRects[3].y, 60) << "the disabled frame falls back to the pressed one";
    // No id attribute leaves the id at 0.
    EXPECT_EQ(b->mId, 0);
    EXPECT_TRUE(b->mHandCursor);

    // Explicit rectangle attributes replace the ones worked out from states: downrect's y of 90
    // arrives in mStateRects[2] as written.
    std::unique_ptr<TMyButton> one(Make("image=\"b3\" normalrect=\"0.0.40.30\" overrect=\"0.0.40.30\" "
                                        "downrect=\"0.90.40.30\" disabledrect=\"0.0.40.30\""));
    EXPECT_EQ(one->mStateRects[2].y, 90);
}

TEST_F(ButtonTest, DrawsTheFrameOfItsStateAndTheNormalFrameForOnesPastTheStrip)
{
    mWidth = 64;
    // The strip holds three 10-pixel frames (30 rows), while the four rectangles start at y 0, 10,
    // 20 and 30, so the disabled rectangle begins where the strip ends.
    WriteStrip("assets/b3.png", 10, 10, {kRed, kGreen, kBlue});
    std::unique_ptr<TMyButton> b(Make("image=\"b3\" normalrect=\"0.0.10.10\" overrect=\"0.10.10.10\" "
                                      "downrect=\"0.20.10.10\" disabledrect=\"0.30.10.10\" x=\"2\" y=\"3\""));
    struct Case
    {
        bool hover, pressed, disabled, checked, locked;
        Uint32 colour;
    };
    // Trace: hover alone shows the over frame (green); hover with pressed shows the down frame
    // (blue); pressed without hover falls back to the over frame; checked and locked each show the
    // down frame; disabled wins over all the others but lands past the strip, so red is drawn.
    const Case cases[] = {
        {false, false, false, false, false, kRed},   {true, false, false, false, false, kGreen},
        {true, true, false, false, false, kBlue},    {false, true, false, false, false, kGreen},
        {false, false, false, true, false, kBlue},   {false, false, false, false, true, kBlue},
        {true, true, true, false, false, kRed}, // disabled frame at y 30 lies past the strip
    };
    for (const Case& c : cases)
    {
        Clear(0, 0, 0);
        b->mHover = c.hover;
        b->mPressed = c.pressed;
        b->mDisabled = c.disabled;
        b->mChecked = c.checked;
        b->mLocked = c.locked;
        b->DrawSelf();
        // The button at (2,3) is 10x10 and covers x 2..11, y 3..12, so (5,6) is inside it and
        // (5,14) is below it. The black pixel there shows that one frame is drawn, not the whole
        // strip.
        EXPECT_EQ(PixelAt(5, 6), c.colour) << c.hover << c.pressed << c.disabled << c.checked << c.locked;
        EXPECT_EQ(PixelAt(5, 14), 0xFF000000u);
    }
    // The logical state still reads disabled even though the drawn frame fell back to the normal
    // one.
    b->mDisabled = true;
    b->mHover = b->mPressed = false;
    EXPECT_EQ(b->GetVisualState(), kButtonDisabled);
}

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOverTheEnabledButton)
{
    WritePicture("assets/p.png", 40, 20);
    // The parent's id 9 is the first number in the click entry, and the id attribute 4 is the
    // second.
    TMyWindow parent;
    parent.mId = 9;
    TMyButton* b = Make("image=\"p\" states=\"1\" id=\"4\"", &parent);
    ButtonLog log;
    b->mButtonListener = &log;

    // One move over the button logs "enter" and a press logs "down". The release asks CanClick
    // ("can") before "click", and afterwards both pressed and hover are cleared.
    Move(*b);
    Press(*b);
    Release(*b);
    EXPECT_EQ(log.log, "enter down can click(9,4) ");
    EXPECT_FALSE(b->mPressed);
    EXPECT_FALSE(b->mHover);

    // Leaving cancels the press; coming back with it held clicks nothing.
    log.log.clear();
    Move(*b);
    Press(*b);
    b->OnMouseLeave();
    Move(*b);
    Release(*b);
    EXPECT_EQ(log.log, "enter down leave enter ");

    // Disabled between press and release: one disabled click.
    log.log.clear();
    // The previous part ended with a move, so hover is set; the leave is logged and resets it
    // before the next press.
    b->OnMouseLeave();
    Move(*b);
    Press(*b);
    // Disabling after the press turns the release into a disabled click: CanClick is never asked
    // and no click is logged.
    b->mDisabled = true;
    Release(*b);
    EXPECT_EQ(log.log, "leave enter down disabledclick ");
    EXPECT_TRUE(b->mPressed) << "pressed and hover stay";

    // A disabled button takes no press.
    log.log.clear();
    // mPressed is still true from the part above, so it is reset by hand; mDisabled stays true,
    // which is why the press logs nothing.
    b->mPressed = false;
    Press(*b);
    EXPECT_EQ(log.log, "");
}

TEST_F(ButtonTest, CheckBoxTogglesOnAcceptedClicksOnly)
{
    WritePicture("assets/p.png", 40, 20);
    std::unique_ptr<TMyButton> b(Make("image=\"p\" states=\"1\" checkbox=\"1\""));
    ButtonLog log;
    b->mButtonListener = &log;
    // With mAllow true, one call makes a full accepted click: enter, down, can, click.
    auto click = [&] {
        Move(*b);
        Press(*b);
        Release(*b);
    };
    click();
    EXPECT_TRUE(b->mChecked);
    click();
    EXPECT_FALSE(b->mChecked);
    // CanClick now hands back false, so the release is refused. The check state stays as it was,
    // but pressed and hover are cleared just as for an accepted click.
    log.mAllow = false;
    click();
    EXPECT_FALSE(b->mChecked) << "a refused click does not toggle";
    EXPECT_FALSE(b->mPressed);
    EXPECT_FALSE(b->mHover);
    EXPECT_FALSE(b->IsChecked()) << "IsChecked answers the locked flag";
    // Locking makes IsChecked true although mChecked is still false.
    b->SetLocked(true);
    EXPECT_TRUE(b->IsChecked());
}

TEST_F(ButtonTest, HitAreaGrowsToTheVirtualSizeAndScales)
{
    WritePicture("assets/p.png", 40, 20);
    struct Case
    {
        const char* attributes;
        int32_t left, right, top, bottom; // inclusive
    };
    // Trace with the 40x20 picture at (100,50): plain covers x 100..139 and y 50..69. vw 60 adds
    // 20 columns split evenly, 10 each side, giving 90..149. vh 31 adds 11 rows, but the area
    // grows only 5 above and 5 below, giving 45..74. scale 2 doubles the size from the top-left
    // corner, giving 80x40, so 100..179 and 50..89.
    const Case cases[] = {
        {"image=\"p\" states=\"1\" x=\"100\" y=\"50\"", 100, 139, 50, 69},
        {"image=\"p\" states=\"1\" x=\"100\" y=\"50\" vw=\"60\"", 90, 149, 50, 69},
        {"image=\"p\" states=\"1\" x=\"100\" y=\"50\" vh=\"31\"", 100, 139, 45, 74},
        {"image=\"p\" states=\"1\" x=\"100\" y=\"50\" scale=\"2\"", 100, 179, 50, 89},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<TMyButton> b(Make(c.attributes));
        // Both corners are inside the area, and one pixel past each edge is outside.
        EXPECT_TRUE(b->IsPointInRect(c.left, c.top)) << c.attributes;
        EXPECT_TRUE(b->IsPointInRect(c.right, c.bottom)) << c.attributes;
        EXPECT_FALSE(b->IsPointInRect(c.left - 1, c.top)) << c.attributes;
        EXPECT_FALSE(b->IsPointInRect(c.right + 1, c.top)) << c.attributes;
        EXPECT_FALSE(b->IsPointInRect(c.left, c.top - 1)) << c.attributes;
        EXPECT_FALSE(b->IsPointInRect(c.left, c.bottom + 1)) << c.attributes;
    }
}

// Scales and virtual sizes past int: the hit area is worked out wide and
// held within int, so it stays where the button is instead of wrapping away.
TEST_F(ButtonTest, HitAreasPastIntAreHeldNotWrapped)
{
    WritePicture("assets/p.png", 40, 20);
    // The right and bottom edges are held at the top of int, so a point near 2e9 still hits while
    // the left edge stays at 100.
    std::unique_ptr<TMyButton> huge(Make("image=\"p\" states=\"1\" x=\"100\" y=\"50\" scale=\"1e30\""));
    EXPECT_TRUE(huge->IsPointInRect(100, 50));
    EXPECT_TRUE(huge->IsPointInRect(2000000000, 2000000000));
    EXPECT_FALSE(huge->IsPointInRect(99, 50));
    // A huge negative scale leaves an area that does not take even the button's own corner.
    std::unique_ptr<TMyButton> negative(Make("image=\"p\" states=\"1\" x=\"100\" y=\"50\" scale=\"-1e30\""));
    EXPECT_FALSE(negative->IsPointInRect(100, 50));

    // Widening to int max spreads the extra width about the centre, so the left edge goes far
    // below zero and -1e9 still hits. The height is untouched, so row 70 misses.
    std::unique_ptr<TMyButton> wide(Make("image=\"p\" states=\"1\" x=\"100\" y=\"50\" vw=\"2147483647\""));
    EXPECT_TRUE(wide->IsPointInRect(100, 50));
    EXPECT_TRUE(wide->IsPointInRect(-1000000000, 69));
    EXPECT_FALSE(wide->IsPointInRect(100, 70));

    // A virtual height below the picture keeps the picture's own height.
    std::unique_ptr<TMyButton> low(Make("image=\"p\" states=\"1\" x=\"100\" y=\"50\" vw=\"1\" vh=\"-2147483648\""));
    EXPECT_TRUE(low->IsPointInRect(100, 50));
    // vw 1 is also below the picture's 40 columns; the hit at x 139 shows the width is kept as
    // well.
    EXPECT_TRUE(low->IsPointInRect(139, 69));
    EXPECT_FALSE(low->IsPointInRect(100, 70));
    EXPECT_FALSE(low->IsPointInRect(100, 49));
}

TEST_F(ButtonTest, MinAlphaHitsOnlyWhereThePictureIsOpaqueEnough)
{
    // The left ten columns are only partly opaque and the right ten are fully opaque, both red.
    SDL_Surface* s = MakePicture(20, 10, [](int x, int) { return x < 10 ? 0x40FF0000u : 0xFFFF0000u; });
    SavePicture(s, "assets/half.png");
    SDL_FreeSurface(s);
    std::unique_ptr<TMyButton> b(Make("image=\"half\" states=\"1\" minalpha=\"0.5\""));
    // With minalpha 0.5, x 3 falls in the faint half and is rejected, while x 15 is in the opaque
    // half and is accepted.
    EXPECT_FALSE(b->AcceptPoint(3, 5));
    EXPECT_TRUE(b->AcceptPoint(15, 5));
    // A threshold of zero accepts the faint half too.
    b->mMinAlpha = 0.0f;
    EXPECT_TRUE(b->AcceptPoint(3, 5));
}

TEST_F(ButtonTest, MoveSlidesTheButtonAndBackHome)
{
    WritePicture("assets/p.png", 40, 20);
    std::unique_ptr<TMyButton> b(Make("image=\"p\" states=\"1\" x=\"10\" y=\"20\""));
    ButtonLog log;
    b->mButtonListener = &log;
    // The slide is linear in time. Half of the 1-second move takes x from 10 to 10 + 100 * 0.5 =
    // 60.
    b->MoveTo(110, 20, 1.0f);
    b->Update(0.5f);
    EXPECT_EQ(b->mX, 60);
    b->Update(0.5f);
    EXPECT_EQ(b->mX, 110);
    // Start and done are each reported once over the whole slide.
    EXPECT_EQ(log.log, "movestart movedone ");
    // MoveBack returns to the place the button had before MoveTo, here (10,20).
    b->MoveBack(1.0f);
    b->Update(1.0f);
    EXPECT_EQ(b->mX, 10);
    EXPECT_EQ(b->mY, 20);
}

TEST_F(ButtonTest, CaptionFollowsTheTextRectangleAndSinksWhilePressed)
{
    WritePicture("assets/p.png", 100, 30);
    TTermins::Instance()->mTexts["go"] = u"Go";
    std::unique_ptr<TMyButton> b(Make("image=\"p\" states=\"1\" x=\"10\" y=\"20\" text=\"Go\" textrect=\"5.6.50.20\" "
                                      "downtextoff=\"3\" flags=\"1\""));
    // textrect sets the caption's width to 50, and flags feeds its alignment.
    ASSERT_NE(b->mCaption, nullptr);
    EXPECT_EQ(b->mCaption->mText, u"Go");
    EXPECT_EQ(b->mCaption->mW, 50);
    EXPECT_EQ(b->mCaption->mTextAlignment, 1);
    EXPECT_EQ(b->mCaption->mParent, nullptr) << "never a child";
    // The caption's place is set while drawing: button (10,20) plus textrect offset (5,6) gives
    // (15,26).
    b->DrawSelf();
    EXPECT_EQ(b->mCaption->mX, 15);
    EXPECT_EQ(b->mCaption->mY, 26);
    b->mPressed = true;
    b->DrawSelf();
    // While the button is pressed, downtextoff moves the caption 3 pixels right: 15 + 3 = 18.
    EXPECT_EQ(b->mCaption->mX, 18);
}

class RegenTest : public ButtonTest
{
protected:
    void SetUp() override
    {
        // The width is set ahead of ButtonTest::SetUp, so it is in place before the fixture's
        // set-up runs.
        mWidth = 120;
        ButtonTest::SetUp();
        // Four 100x10 frames: normal red, over green, down blue, disabled grey.
        WriteStrip("assets/r.png", 100, 10, {kRed, kGreen, kBlue, kGrey});
    }
    // The recharging button is built directly and given its info afterwards; the holder is not
    // cleared here, so the record outlives the call.
    std::unique_ptr<TStandartRegenerateButton> MakeRegen()
    {
        auto b = std::make_unique<TStandartRegenerateButton>(nullptr);
        const std::string xml = R"(<ui><object name="b" type="button" image="r" states="4"/></ui>)";
        EXPECT_TRUE(mHolder.LoadBytes(xml.data(), xml.size()));
        b->ApplyInfo(static_cast<TUIMyButton*>(mHolder.FindInfo("b")));
        return b;
    }
};

// Answers the recharge listener's kind code without being one; its first
// own operation sits where a recharge listener has OnRegenerated.
class PretendingListener : public TMyButtonListener
{
public:
    // Gives the same kind code as a real recharge listener.
    int32_t GetType() const override { return 1; }
    // Counts any call that lands in this slot; it must stay 0.
    virtual void SomethingElse(int32_t, TMyWindowContainer*, int32_t, TMyWindow*) { ++wrongCalls; }
    int wrongCalls = 0;
};

class RegenLog : public TStandartRegenerateButtonListener
{
public:
    // Counts completed charges.
    void OnRegenerated(int32_t, TMyWindowContainer*, int32_t, TMyWindow*) override { ++calls; }
    int calls = 0;
};

TEST_F(RegenTest, ChargeGrowsAsABarOfTheNormalFrameOverTheDisabledOne)
{
    auto b = MakeRegen();
    // A new button starts discharged and therefore disabled.
    b->Update(0.0f);
    EXPECT_TRUE(b->mDisabled) << "a new button is discharged";
    // Over 10 seconds the charge rises by 0.1 per second; after 2.5 s it is 0.25.
    b->mRechargeTime = 10.0f;
    b->StartRegeneration();
    b->Update(0.0f);
    Clear(0, 0, 0);
    b->DrawSelf();
    EXPECT_EQ(PixelAt(0, 5), kGrey) << "nothing of the normal frame at the start";
    b->Update(2.5f);
    Clear(0, 0, 0);
    b->DrawSelf();
    // A charge of 0.25 draws the normal frame over the first 25 of 100 columns (x 0..24 red), and
    // the disabled frame shows from x 25 on.
    EXPECT_EQ(PixelAt(24, 5), kRed);
    EXPECT_EQ(PixelAt(25, 5), kGrey);

    // Hidden, the charge waits.
    b->mVisible = false;
    // While hidden, a 5-second step leaves the charge at 0.25.
    b->Update(5.0f);
    EXPECT_FLOAT_EQ(b->mRecharge.mCurrent, 0.25f);
    b->mVisible = true;
    b->SetPaused(true);
    b->Update(5.0f);
    EXPECT_FLOAT_EQ(b->mRecharge.mCurrent, 0.25f);
    EXPECT_FALSE(b->IsPaused()) << "only the charge pauses";
    b->SetPaused(false);
    // 2.5 + 7.5 seconds of running time reach the full 10, so the button is enabled and stops
    // recharging.
    b->Update(7.5f);
    EXPECT_FALSE(b->mDisabled);
    EXPECT_FALSE(b->mRecharging);
}

TEST_F(RegenTest, OnlyARealRechargeListenerHearsTheChargeComplete)
{
    auto b = MakeRegen();
    RegenLog real;
    b->mButtonListener = &real;
    b->mRechargeTime = 1.0f;
    b->StartRegeneration();
    b->Update(1.0f);
    // The second update after the full charge does not report it again, so the count is exactly 1.
    b->Update(1.0f);
    EXPECT_EQ(real.calls, 1);

    // A listener answering the same kind code is not called through the
    // recharge listener's table.
    PretendingListener pretender;
    b->mButtonListener = &pretender;
    b->StartRegeneration();
    b->Update(1.0f);
    // The charge still completes with the other listener set; only the call is withheld.
    EXPECT_FALSE(b->mRecharging);
    EXPECT_EQ(pretender.wrongCalls, 0);

    // Finishing fills the charge to 1 at once, and the next update enables the button.
    b->FinishRegeneration();
    b->Update(0.0f);
    EXPECT_FALSE(b->mDisabled);
    EXPECT_FLOAT_EQ(b->mRecharge.mCurrent, 1.0f);
}

} // namespace
