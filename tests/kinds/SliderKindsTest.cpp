// The three sliders: the thumb is taken only on an opaque enough pixel and
// not while locked, ends pin the value, the slide sound starts again only
// once it has stopped, drag sliders ignore bare moves, springs return over
// their time, the value saves in thousandths, a restart keeps a dragged
// value. A slider without travel stays fixed.
#include "support/kinds/KindsHarness.h"

#include "kinds/SliderObject.h"

#include <cmath>
#include <limits>

namespace {

// Each row gives a description, the XML, the log text expected for it (empty where none) and an
// optional check on the loaded room; these sliders must load without a working travel.
const bool kSliderRows = AddDegenerateRows({
    {"a slider without length", R"(<object type="slider" id="s" x="10" y="10" w="50" h="10" val="0.5"/>)",
     "slider \"s\" has length 0; its thumb stays fixed",
     [](KindsTest&, TRoom& room) {
         // With only w and h given there is no length, so the slider cannot slide but keeps its
         // val of 0.5.
         auto* slider = dynamic_cast<TSliderObject*>(room.FindObject("s"));
         ASSERT_NE(slider, nullptr);
         EXPECT_FALSE(slider->CanSlide());
         EXPECT_FLOAT_EQ(slider->mValue, 0.5f);
     }},
    {"a drag slider with a negative length and a value of nan",
     R"(<object type="dragslider" id="d" x="10" y="10" length="-5" val="nan" def_val="nan"/>)",
     "slider \"d\" has length -5; its thumb stays fixed",
     [](KindsTest&, TRoom& room) {
         // A negative length is reported as it stands, and a nan value ends as 0 rather than
         // staying nan.
         auto* slider = dynamic_cast<TSliderObject*>(room.FindObject("d"));
         ASSERT_NE(slider, nullptr);
         EXPECT_EQ(slider->mValue, 0.0f);
     }},
    {"a springed slider with pictures that do not exist and a huge place",
     R"(<object type="springedobj" id="p" x="999999999" y="-999999999" length="2000000000" slider="none"
        thumb="none" time="-999999999" val="1"/>)",
     "", nullptr},
});

class SliderKinds : public KindsTest
{
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        UseTextures(256, 128);
        // A 10 x 10 thumb: its left half at alpha 63, its right half at 62.
        WritePicture("textures/kinds/thumb.png", 10, 10,
                     [](int x, int) { return (x < 5 ? 0x3F000000u : 0x3E000000u) | 0xC05030u; });
        // The bar is fully opaque grey, so only the thumb's alpha decides a hit in these tests.
        WritePicture("textures/kinds/bar.png", 120, 4, [](int, int) { return 0xFF808080u; });
        // Sounds are cleared so every Played count in a test starts at zero.
        mSounds.Clear();
    }
    // Thumb centre at (50 + 100 x value, 50).
    TSliderObject* Make(const std::string& type, const std::string& extra = "")
    {
        // Builds a slider 100 points long whose left end is at (50, 50); the pictures named bar
        // and thumb are the ones SetUp wrote, looked up under the path passed as the second
        // argument.
        return MakeAs<TSliderObject>("<object type=\"" + type +
                                         "\" id=\"s\" x=\"50\" y=\"50\" length=\"100\" slider=\"bar\" thumb=\"thumb\" "
                                         "slide_sound=\"slide\" checkonlybounds=\"1\" " +
                                         extra + "/>",
                                     "textures/kinds/");
    }
};

TEST_F(SliderKinds, TheThumbIsTakenOnAnOpaqueEnoughPixelUnlessLocked)
{
    TSliderObject* slider = Make("slider");
    ASSERT_NE(slider, nullptr);
    // The thumb's corner stands at (45, 45): x 45..49 are alpha 63, 50..54 are 62.
    Press(*slider, 52, 50);
    EXPECT_FALSE(slider->mDragging) << "alpha 62 is no hit";
    Press(*slider, 47, 50);
    EXPECT_TRUE(slider->mDragging) << "alpha 63 is a hit";
    // The offset is the press minus the thumb centre: 47 - 50 = -3 at value 0, and later moves
    // keep that offset.
    EXPECT_EQ(slider->mGrabOffset, -3);
    // The next left press anywhere drops it, a right press does not.
    Press(*slider, 200, 120, nullptr, 2);
    EXPECT_TRUE(slider->mDragging);
    Press(*slider, 200, 120);
    EXPECT_FALSE(slider->mDragging);

    slider->Lock();
    Press(*slider, 47, 50);
    EXPECT_FALSE(slider->mDragging) << "a locked thumb is not taken";
    slider->Unlock();
    Press(*slider, 47, 50);
    ASSERT_TRUE(slider->mDragging);
    slider->Lock();
    Press(*slider, 47, 50);
    EXPECT_FALSE(slider->mDragging) << "a held thumb is dropped even on a locked slider";
}

TEST_F(SliderKinds, ValuesOutsideTheRangeAreIgnoredAndEndsPin)
{
    TSliderObject* slider = Make("slider", "val=\"0.3\"");
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->mValue, 0.3f);
    // 50 + 100 x 0.3 = 80.
    EXPECT_FLOAT_EQ(slider->mThumb.GetX(), 80.0f);
    // SetValue ignores anything outside 0..1, nan and infinity alike, leaving both the value and
    // the thumb where they were.
    for (float bad : {-0.01f, 1.01f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        slider->SetValue(bad);
        EXPECT_FLOAT_EQ(slider->mValue, 0.3f) << bad;
        EXPECT_FLOAT_EQ(slider->mThumb.GetX(), 80.0f) << bad;
    }
    // Taken 3 points left of its centre, moved past either end.
    Press(*slider, 77, 50);
    ASSERT_TRUE(slider->mDragging);
    // 400 + 3 = 403 gives (403 - 50) / 100, more than 1, so the value pins at 1 and the thumb at
    // 150.
    Move(*slider, 400, 50);
    EXPECT_EQ(slider->mValue, 1.0f);
    EXPECT_FLOAT_EQ(slider->mThumb.GetX(), 150.0f);
    // 72 + 3 = 75 gives (75 - 50) / 100 = 0.25.
    Move(*slider, 72, 50);
    EXPECT_FLOAT_EQ(slider->mValue, 0.25f);
    EXPECT_FLOAT_EQ(slider->mThumb.GetX(), 75.0f);
    // Far left pins the value at 0 and the thumb at the bar's left end, 50.
    Move(*slider, -300, 50);
    EXPECT_EQ(slider->mValue, 0.0f);
    EXPECT_FLOAT_EQ(slider->mThumb.GetX(), 50.0f);
}

TEST_F(SliderKinds, TheSlideSoundStartsAgainOnlyOnceStopped)
{
    TSliderObject* slider = Make("slider");
    ASSERT_NE(slider, nullptr);
    Press(*slider, 47, 50);
    // Ten moves while held start the slide sound only once, because it is still playing.
    for (int x = 50; x < 100; x += 5)
        Move(*slider, x, 50);
    EXPECT_EQ(mSounds.Played("slide"), 1);
    // Once the sound is marked finished, the next move starts it again; the second of the two
    // moves does not, so the count rises by one.
    mSounds.Finish("slide");
    Move(*slider, 60, 50);
    Move(*slider, 61, 50);
    EXPECT_EQ(mSounds.Played("slide"), 2);
}

TEST_F(SliderKinds, DragSlidersFollowDragsNotBareMoves)
{
    for (const char* type : {"dragslider", "springedobj"})
    {
        SCOPED_TRACE(type);
        // Value 0.5 puts the thumb centre at 100, so a press at 97 takes it with offset -3; time 0
        // is given to both kinds.
        TSliderObject* slider = Make(type, "def_val=\"0.5\" val=\"0.5\" time=\"0\"");
        ASSERT_NE(slider, nullptr);
        Press(*slider, 97, 50);
        ASSERT_TRUE(slider->mDragging);
        Move(*slider, 140, 50);
        EXPECT_FLOAT_EQ(slider->mValue, 0.5f) << "a bare move";
        // 127 + 3 = 130 gives 0.8; only drags move these kinds, so the earlier move to 140 changed
        // nothing.
        Drag(*slider, 127, 50);
        EXPECT_FLOAT_EQ(slider->mValue, 0.8f);
        Release(*slider, 127, 50);
        EXPECT_FALSE(slider->mDragging);
        // Not held: drags do nothing.
        Drag(*slider, 60, 50);
        EXPECT_FLOAT_EQ(slider->mValue, 0.8f);
    }
}

TEST_F(SliderKinds, SpringsReturnOverTheirTimeButNotFromTheirDefault)
{
    // A negative time counts as its size.
    TSliderObject* made = Make("springedobj", "def_val=\"0.2\" val=\"0.2\" time=\"-0.5\"");
    auto* spring = dynamic_cast<TSpringedObject*>(made);
    ASSERT_NE(spring, nullptr);
    // Value 0.2 puts the centre at 70; released where it was taken, the value equals the default
    // and no spring starts.
    Press(*spring, 67, 50);
    Release(*spring, 67, 50);
    EXPECT_FALSE(spring->mSpring.mRunning) << "released at its default";
    Press(*spring, 67, 50);
    // 107 + 3 = 110 gives (110 - 50) / 100 = 0.6.
    Drag(*spring, 107, 50);
    ASSERT_FLOAT_EQ(spring->mValue, 0.6f);
    Release(*spring, 107, 50);
    EXPECT_TRUE(spring->mSpring.mRunning);
    // A quarter second of the half-second time brings it halfway back, from 0.6 to 0.4; the next
    // quarter reaches the default 0.2 and stops the spring.
    Run(*spring, 0.25f, 0.05f);
    EXPECT_NEAR(spring->mValue, 0.4f, 1e-4f);
    Run(*spring, 0.25f, 0.05f);
    EXPECT_FLOAT_EQ(spring->mValue, 0.2f);
    EXPECT_FALSE(spring->mSpring.mRunning);
    // A release of a thumb not held starts the spring as well.
    spring->SetValue(0.9f);
    // The release is refused because nothing is held, yet the spring starts since 0.9 is away from
    // the default.
    EXPECT_FALSE(Release(*spring, 0, 0));
    EXPECT_TRUE(spring->mSpring.mRunning);
}

TEST_F(SliderKinds, TheValueSavesInThousandthsAndARestartKeepsADraggedThumb)
{
    TSliderObject* slider = Make("slider", "def_val=\"0.1\"");
    ASSERT_NE(slider, nullptr);
    slider->SetValue(0.4567f);
    std::vector<uint8_t> golden;
    // 0.4567 is saved as 456 thousandths, truncated: rounding would give 457.
    PutInt32(golden, 456);
    EXPECT_EQ(KindBytes(*slider), golden);
    TSliderObject* copy = Make("slider");
    ASSERT_TRUE(LoadBytes(*copy, SaveBytes(*slider)));
    EXPECT_FLOAT_EQ(copy->mValue, 0.456f);
    // 50 + 100 x 0.456 is 95.6, but the thumb stands at the whole number 95.
    EXPECT_FLOAT_EQ(copy->mThumb.GetX(), 95.0f);

    // The thumb's corner is at 90, so 93 falls in its alpha-63 left half and takes it.
    Press(*slider, 93, 50);
    ASSERT_TRUE(slider->mDragging);
    // Start leaves a held thumb's value alone; once the press at (0, 0) drops the thumb, Start
    // returns it to def_val 0.1.
    slider->Start();
    EXPECT_FLOAT_EQ(slider->mValue, 0.4567f) << "restarted while dragged";
    Press(*slider, 0, 0);
    slider->Start();
    EXPECT_FLOAT_EQ(slider->mValue, 0.1f) << "restarted when let go";
}

TEST_F(SliderKinds, ASliderWithoutTravelStaysFixed)
{
    const size_t mark = LogMark();
    TSliderObject* slider = MakeAs<TSliderObject>(R"(<object type="slider" id="s" x="50" y="50" length="0"
        slider="bar" thumb="thumb" val="0.5"/>)",
                                                   "textures/kinds/");
    ASSERT_NE(slider, nullptr);
    // The zero length is reported once, not once per event.
    EXPECT_EQ(CountOccurrences(LogSince(mark), "has length 0"), 1u);
    Press(*slider, 47, 50);
    EXPECT_FALSE(slider->mDragging);
    Move(*slider, 48, 50);
    Move(*slider, 30, 50);
    EXPECT_FLOAT_EQ(slider->mValue, 0.5f);
    // Moves on a slider without length must not move the value or leave the thumb at an infinite
    // or nan place.
    EXPECT_TRUE(std::isfinite(slider->mThumb.GetX()));
}

} // namespace
