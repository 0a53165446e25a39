// Push buttons and the button sequence: a push that pops out by itself after
// its time with one after-event run, a pop that runs no click, the restart
// and the reset-on-unlock variant, the click button pressed while held, and
// the sequence control: a wrong order asks for the tip, plays the wrong
// sound and frees the buttons after its delay; the right order completes;
// unlocking resets it; with a game state key any order completes when the
// profile holds the pair.
#include "support/kinds/KindsHarness.h"

#include "mosaic/UserInfo.h"
#include "rooms/EffectBackHint.h"
#include "kinds/PushButtonObjects.h"

namespace {

// Registered during static initialisation. Only the first row expects a message, because a click
// button with a single "img" picture is left with an empty pressed picture.
const bool kButtonRows = AddDegenerateRows({
    {"a click button with one picture",
     R"(<object type="click_button" id="one" x="0" y="0" w="10" h="10" checkonlybounds="1"><img filename="textures/up"/></object>)",
     "a click button needs two \"img\" pictures; the missing ones are empty", nullptr},
    {"a light check button without pictures", R"(<object type="light_checkbutton" id="dark" unpushtime="0.1"/>)", "",
     nullptr},
    {"a sequence control without buttons", R"(<object type="button_seq_control" id="none" right_seq="a,b"/>)", "",
     nullptr},
});

// Static storage is used because the tip observer is a plain function and cannot reach the test.
// SetUp clears it, so each test starts with no tips.
std::vector<std::string>& AskedTips()
{
    static std::vector<std::string> tips;
    return tips;
}

void RecordTip(const std::string& key, float fade)
{
    // fade is cut to an int, so a wrong order records "TipWrongOrder 0".
    AskedTips().push_back(key + " " + std::to_string(int(fade)));
}

class PushButtonTest : public KindsTest
{
protected:
    // The observer must be set before any object can ask for a tip.
    void SetUp() override
    {
        KindsTest::SetUp();
        AskedTips().clear();
        SetShowTipObserver(&RecordTip);
        UseTextures(64, 64);
        // 20 x 20, transparent in its right half: presses there miss.
        WritePicture("textures/knob.png", 20, 20, [](int x, int) { return x < 10 ? 0xFFE07A5Fu : 0x00000000u; });
        WritePicture("textures/knobdown.png", 20, 20, [](int, int) { return 0xFFB85C45u; });
    }
    void TearDown() override
    {
        // The observer is removed before the base teardown, so later tests no longer write into
        // the shared tips list.
        SetShowTipObserver(nullptr);
        KindsTest::TearDown();
    }
    template <class T> T* MakeButton(const char* type, const std::string& keys)
    {
        // The button and both of its pictures sit at (10, 10), so the pictures cover x 10-29. The
        // normal picture's opaque part is x 10-19. The after-event "popped" is what Popped counts,
        // and "click" is the button's sound.
        return MakeAs<T>(std::string(R"(<object type=")") + type +
                         R"(" id="btn" x="10" y="10" w="20" h="20" etasks="popped" sound="click" )" + keys + R"(>
            <normal_image filename="textures/knob" x="10" y="10"/><pushed_image filename="textures/knobdown" x="10" y="10"/>
            </object>)");
    }
    size_t Popped() const { return CountOccurrences(JoinLines(mListener.mCalls), "addtasks popped"); }
};

TEST_F(PushButtonTest, APushPopsOutAfterItsTimeAndAPopRunsNoClick)
{
    auto* button = MakeButton<TLightCheckButtonObject>("light_checkbutton", R"(unpushtime="2")");
    ASSERT_NE(button, nullptr);
    // The normal picture is transparent right of x 20.
    EXPECT_FALSE(Press(*button, 25, 15));
    EXPECT_FALSE(button->mPushed);
    EXPECT_TRUE(Press(*button, 15, 15));
    EXPECT_TRUE(button->mPushed);
    EXPECT_EQ(button->mClickStage, 0);
    // After 1.9 s the 2 s unpush time has not yet passed. The further 0.2 s brings it to 2.1 s,
    // which pops the button and runs "popped" once.
    Run(*button, 1.9f, 0.1f);
    EXPECT_TRUE(button->mPushed);
    Run(*button, 0.2f, 0.1f);
    EXPECT_FALSE(button->mPushed);
    EXPECT_EQ(Popped(), 1u);
    // Running on after the pop fires nothing more.
    Run(*button, 3.0f, 0.1f);
    EXPECT_EQ(Popped(), 1u);

    // Pushed by hand, popped by hand: the pop uses no click stage.
    EXPECT_TRUE(Press(*button, 25, 15) || Press(*button, 15, 15));
    EXPECT_EQ(button->mClickStage, 1);
    EXPECT_TRUE(button->mPushed);
    EXPECT_TRUE(Press(*button, 25, 15)); // the pushed picture is opaque there
    EXPECT_FALSE(button->mPushed);
    EXPECT_EQ(button->mClickStage, 1);
    EXPECT_EQ(CountOccurrences(JoinLines(mSpace.mCalls), "play click"), 5u) << JoinLines(mSpace.mCalls);
}

TEST_F(PushButtonTest, ARestartPopsItAndOnlyTheSecondKindPopsOnUnlock)
{
    auto* plain = MakeButton<TLightCheckButtonObject>("light_checkbutton", R"(pushed="1")");
    auto* resetting = MakeButton<TLCBResetOnUnlockObject>("light_checkbutton2", R"(pushed="1")");
    ASSERT_TRUE(plain && resetting);
    // Kind 27 is also the push button that the picture-hit test exempts from the ContainsPoint
    // check.
    EXPECT_EQ(plain->GetKind(), 27);
    EXPECT_EQ(resetting->GetKind(), 28);
    plain->Lock();
    resetting->Lock();
    // Only the reset-on-unlock kind pops when it is unlocked and leaves itself unlocked; the plain
    // kind stays pushed.
    plain->Unlock();
    resetting->Unlock();
    EXPECT_TRUE(plain->mPushed);
    EXPECT_FALSE(resetting->mPushed);
    EXPECT_FALSE(resetting->IsLocked());
    // A restart pops even the plain kind.
    plain->Start();
    EXPECT_FALSE(plain->mPushed);
}

TEST_F(PushButtonTest, AClickButtonShowsItsPressedPictureWhileHeld)
{
    auto* button = MakeAs<TClickButtonObject>(R"(<object type="click_button" id="cb" x="10" y="10" w="20" h="20"
        checkonlybounds="1"><img filename="textures/knob" x="10" y="10"/><img filename="textures/knobdown" x="10" y="10"/>
        </object>)");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Press(*button, 15, 15));
    EXPECT_TRUE(button->mPressed);
    EXPECT_EQ(&button->ShownImage(), &button->mPressedImage);
    DrawAlone(*button);
    // x 25 is opaque only in the pressed picture, so its color proves which picture is drawn.
    EXPECT_EQ(PixelAt(25, 15), 0xFFB85C45u);
    Release(*button, 15, 15);
    EXPECT_FALSE(button->mPressed);
    DrawAlone(*button);
    EXPECT_EQ(PixelAt(15, 15), 0xFFE07A5Fu);
    // After release the normal picture is back and its transparent half shows the black
    // background.
    EXPECT_EQ(PixelAt(25, 15), 0xFF000000u);

    // One picture only: the pressed one stays empty and nothing breaks.
    auto* half = MakeAs<TClickButtonObject>(R"(<object type="click_button" id="half" x="10" y="10" w="20" h="20"
        checkonlybounds="1"><img filename="textures/knob" x="10" y="10"/></object>)");
    ASSERT_NE(half, nullptr);
    EXPECT_TRUE(Press(*half, 15, 15));
    EXPECT_TRUE(half->mPressedImage.mImageName.empty());
    DrawAlone(*half);
}

class ButtonSequenceTest : public PushButtonTest
{
protected:
    TButtonSequenceControlObject* LoadSequence(const std::string& keys)
    {
        // The buttons a, b and c sit 20 pixels apart at x 0, 20 and 40, each 10 wide, and "a,b,c"
        // is the right order.
        TRoom& room = LoadRoom(R"(<object type="button_seq_control" id="seq" right_seq="a,b,c" wrongsound="buzz"
            ehint="TipWrongOrder" etasks="opened" )" + keys + R"(>
            <object id="a" x="0" y="0" w="10" h="10" checkonlybounds="1"/>
            <object id="b" x="20" y="0" w="10" h="10" checkonlybounds="1"/>
            <object id="c" x="40" y="0" w="10" h="10" checkonlybounds="1"/></object>)");
        ShowRoom(room);
        auto* seq = FindAs<TButtonSequenceControlObject>(room, "seq");
        if (seq)
            seq->SetListener(&mListener);
        return seq;
    }
    void PressNames(TButtonSequenceControlObject& seq, const std::string& names)
    {
        // A letter maps to x = (letter - 'a') * 20 + 5, which is the middle of its button: 'c'
        // gives 45.
        for (char name : names)
            EXPECT_TRUE(Press(seq, (name - 'a') * 20 + 5, 5)) << name;
    }
    size_t Opened() const { return CountOccurrences(JoinLines(mListener.mCalls), "addtasks opened"); }
};

TEST_F(ButtonSequenceTest, AWrongOrderAsksForTheTipAndFreesTheButtonsAfterItsDelay)
{
    TButtonSequenceControlObject* seq = LoadSequence("");
    ASSERT_NE(seq, nullptr);
    mSounds.Clear();
    PressNames(*seq, "acb");
    EXPECT_EQ(AskedTips(), (std::vector<std::string>{"TipWrongOrder 0"}));
    // The wrong sound goes through the spaces' sound side, once.
    EXPECT_EQ(mSounds.Played("buzz"), 1) << JoinLines(mSounds.mCalls);
    EXPECT_EQ(Opened(), 0u);
    for (TObject* child : seq->mChildren)
        EXPECT_TRUE(child->IsLocked());
    // A locked button takes no press.
    EXPECT_FALSE(Press(*seq, 5, 5));
    mListener.mCalls.clear();
    // 0.45 s is not yet enough. Adding 0.1 s passes the delay, which unlocks all three buttons,
    // clears the pressed names and reports "clicked seq" once.
    Run(*seq, 0.45f, 0.05f);
    EXPECT_TRUE(seq->mChildren[0]->IsLocked());
    Run(*seq, 0.1f, 0.05f);
    for (TObject* child : seq->mChildren)
        EXPECT_FALSE(child->IsLocked());
    EXPECT_TRUE(seq->mPressedNames.empty());
    EXPECT_EQ(seq->mClickStage, 0);
    EXPECT_EQ(CountOccurrences(JoinLines(mListener.mCalls), "clicked seq"), 1u) << JoinLines(mListener.mCalls);

    // After the reset the right order completes.
    PressNames(*seq, "abc");
    EXPECT_EQ(Opened(), 1u);
}

TEST_F(ButtonSequenceTest, UnlockingTheControlStartsTheSequenceAfresh)
{
    TButtonSequenceControlObject* seq = LoadSequence("");
    ASSERT_NE(seq, nullptr);
    PressNames(*seq, "ab");
    // Unlocking the control clears the two names that were pressed, so the full order that follows
    // completes.
    seq->Lock();
    seq->Unlock();
    EXPECT_TRUE(seq->mPressedNames.empty());
    PressNames(*seq, "abc");
    EXPECT_EQ(Opened(), 1u);
}

TEST_F(ButtonSequenceTest, WithAGameStateKeyAnyOrderCompletesWhenTheProfileHoldsThePair)
{
    TButtonSequenceControlObject* seq = LoadSequence(R"(hasgamestate="valve")");
    ASSERT_NE(seq, nullptr);
    PressNames(*seq, "cab");
    EXPECT_EQ(Opened(), 0u);
    EXPECT_EQ(AskedTips().size(), 1u);
    // The run lets the buttons get past the release delay after the wrong order; the previous test
    // shows it lies between 0.45 and 0.55 s.
    Run(*seq, 0.6f);
    // With the pair in the profile, the same wrong order now completes.
    TUserInfo::Instance()->AddPair("valve", "true");
    PressNames(*seq, "cab");
    EXPECT_EQ(Opened(), 1u);
}

} // namespace
