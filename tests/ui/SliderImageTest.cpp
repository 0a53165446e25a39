// The slider (track, thumb, pointer and reports) and the image widget (fit
// mode, extra pictures, hover cursor).
#include "tests/ui/WidgetFixture.h"

#include "ui/BaseSlider.h"
#include "ui/GameCursor.h"
#include "ui/MyImage.h"
#include "ui/UIBoxInfo.h"
#include "ui/UIButtonInfo.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// Distinct solid colours for the track and thumb pictures, so a pixel read tells which one was
// drawn there.
constexpr Uint32 kTrack = 0xFF204060;
constexpr Uint32 kThumb = 0xFFF0C020;

class SliderLog : public TBaseSliderListener
{
public:
    // Values are printed with %g, so 0.2 reads "0.2" and 25 reads "25" in the expected logs.
    void OnSliderChange(int32_t, float value, TMyWindow*) override { log += "change(" + Text(value) + ") "; }
    void OnSliderRelease(int32_t, float value, TMyWindow*) override { log += "release(" + Text(value) + ") "; }
    static std::string Text(float v)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", double(v));
        return buffer;
    }
    std::string log;
};

class SliderTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // A 220 x 30 surface, wide enough for the 200-wide slider to draw whole.
        mWidth = 220;
        mHeight = 30;
        WidgetTest::SetUp();
    }
    // A slider 200 wide with track inset 10 and a thumb 20 wide.
    std::unique_ptr<TBaseSlider> Make(const std::string& extra = "", int width = 200)
    {
        // The track picture's width becomes the slider width mW; xoffset gives the inset 10 at
        // each end, so the track spans 200 - 2 x 10 = 180.
        WritePicture("assets/track.png", width, 12, kTrack);
        WritePicture("assets/thumb.png", 20, 20, kThumb);
        const std::string xml = "<ui><object name=\"s\" type=\"slider\" image=\"track\" tumb=\"thumb\" xoffset=\"10\" " +
                                extra + "/></ui>";
        mHolder.Clear();
        EXPECT_TRUE(mHolder.LoadBytes(xml.data(), xml.size()));
        std::unique_ptr<TBaseSlider> s(TBaseSlider::CreateFromInfo(static_cast<TUIBaseSlider*>(mHolder.FindInfo("s")),
                                                                   nullptr));
        s->mSliderListener = &mLog;
        return s;
    }
    static TMouseEvent At(int32_t x)
    {
        TMouseEvent e;
        // Only the x position is set, measured from the slider's left edge.
        e.mX = x;
        return e;
    }
    TUIInfoHolder mHolder;
    SliderLog mLog;
};

TEST_F(SliderTest, ThumbIsDrawnCentredOnItsTrackPosition)
{
    auto s = Make("value=\"0.5\"");
    EXPECT_EQ(s->mW, 200);
    EXPECT_EQ(s->TrackWidth(), 180);
    // ThumbPosition is the value times the track width, 0.5 x 180 = 90; drawn centred at inset +
    // 90 = 100, the 20-wide thumb covers columns 90 to 109.
    EXPECT_EQ(s->ThumbPosition(), 90);
    Clear(0, 0, 0);
    s->DrawSelf();
    EXPECT_EQ(PixelAt(89, 5), kTrack);
    EXPECT_EQ(PixelAt(90, 5), kThumb);
    EXPECT_EQ(PixelAt(109, 5), kThumb);
    EXPECT_EQ(PixelAt(110, 5), kTrack);
}

TEST_F(SliderTest, PressGrabsTheDrawnThumbOrMovesItUnderThePointer)
{
    auto s = Make("value=\"0.5\"");
    // Anywhere on the drawn thumb grabs it, without moving it.
    for (int32_t x : {90, 100, 109})
    {
        s->mDragging = false;
        // 90, 100 and 109 are the first, middle and last columns of the drawn thumb.
        s->OnMouseDown(At(x));
        EXPECT_TRUE(s->mDragging) << x;
        EXPECT_FLOAT_EQ(s->mValue, 0.5f);
    }
    s->OnMouseUp(At(0));
    EXPECT_FALSE(s->mDragging);
    mLog.log.clear();
    // Beside the thumb: the thumb jumps there, and only the release reports.
    s->OnMouseDown(At(46));
    EXPECT_FALSE(s->mDragging);
    EXPECT_FLOAT_EQ(s->mValue, 0.2f);
    EXPECT_EQ(mLog.log, "");
    s->OnMouseUp(At(46));
    EXPECT_EQ(mLog.log, "change(0.2) release(0.2) ");
}

TEST_F(SliderTest, DragClampsToTheTrackAndReportsOnlyChangesInTheOwnersRange)
{
    auto s = Make("value=\"0.5\"");
    s->mMinimum = 0.0f;
    s->mMaximum = 100.0f;
    // With the range 0 to 100 the report is scaled: (55 - 10) / 180 = 0.25 gives 25; -40 and -80
    // both clamp to 0, so the second reports nothing; 400 clamps to 100.
    s->OnMouseDrag(At(55));
    s->OnMouseDrag(At(-40));
    s->OnMouseDrag(At(-80));
    s->OnMouseDrag(At(400));
    EXPECT_EQ(mLog.log, "change(25) change(0) change(100) ");
    // When minimum and maximum are equal the raw value between 0 and 1 is reported.
    s->mMinimum = s->mMaximum = 0.0f;
    s->SetValue(0.25f);
    mLog.log.clear();
    s->OnMouseUp(At(0));
    EXPECT_EQ(mLog.log, "change(0.25) release(0.25) ");
    s->SetValue(1.5f);
    EXPECT_FLOAT_EQ(s->mValue, 1.0f);
    // A value read from the descriptor is not clamped, unlike one given to SetValue.
    auto raw = Make("value=\"1.5\"");
    EXPECT_FLOAT_EQ(raw->mValue, 1.5f) << "the descriptor's value stands until the next change";
}

TEST_F(SliderTest, ATrackWithoutWidthMapsEveryPointToTheStart)
{
    // A track picture as wide as the 20-wide thumb leaves a track of 20 - 2 x 10 = 0, and pressing
    // must still give a finite value.
    auto s = Make("value=\"0.5\"", 20);
    EXPECT_EQ(s->TrackWidth(), 0);
    s->OnMouseDown(At(3));
    s->OnMouseDrag(At(15));
    EXPECT_TRUE(std::isfinite(s->mValue));
    EXPECT_FLOAT_EQ(s->mValue, 0.0f);
}

// A described value far past the track and a large negative inset are
// kept within int before any conversion, drawn and pressed without overflow.
TEST_F(SliderTest, ValuesPastIntAreHeldBeforeConverting)
{
    auto s = Make("value=\"1e30\"");
    s->mTrackInset = -1000000000;
    // 200 - 2 x (-1000000000) = 2000000200, which still fits in int32.
    EXPECT_EQ(s->TrackWidth(), 2000000200);
    // 1e30 x 2000000200 is held at INT32_MAX before it becomes an int.
    EXPECT_EQ(s->ThumbPosition(), INT32_MAX);
    // ThumbLeft is ThumbPosition plus the inset minus half the 20-wide thumb: INT32_MAX -
    // 1000000000 - 10; for the plain slider 90 + 10 - 10 = 90.
    EXPECT_EQ(s->ThumbLeft(), INT32_MAX - 1000000000 - 10);
    s->DrawSelf();
    // Column 5 lies far from the thumb, so the press moves the value instead of grabbing, and the
    // value stays within 0..1.
    s->OnMouseDown(At(5));
    EXPECT_FALSE(s->mDragging);
    EXPECT_GE(s->mValue, 0.0f);
    EXPECT_LE(s->mValue, 1.0f);

    s->mTrackInset = INT32_MIN;
    s->mValue = -1e30f;
    // 200 - 2 x INT32_MIN would pass INT32_MAX, so the width is held there.
    EXPECT_EQ(s->TrackWidth(), INT32_MAX);
    EXPECT_EQ(s->ThumbPosition(), INT32_MIN);
    EXPECT_EQ(s->ThumbLeft(), INT32_MIN);
    s->DrawSelf();
    s->OnMouseDrag(At(INT32_MAX));
    EXPECT_TRUE(std::isfinite(s->mValue));
}

class ImageWidgetTest : public WidgetTest
{
protected:
    std::unique_ptr<TMyImage> Make(const std::string& attributes)
    {
        const std::string xml = "<ui><object name=\"i\" type=\"image\" " + attributes + "/></ui>";
        mHolder.Clear();
        EXPECT_TRUE(mHolder.LoadBytes(xml.data(), xml.size()));
        return std::unique_ptr<TMyImage>(
            TMyImage::CreateFromInfo(static_cast<TUIMyImage*>(mHolder.FindInfo("i")), nullptr));
    }
    TUIInfoHolder mHolder;
};

TEST_F(ImageWidgetTest, FitModeScalesToTheSmallerRatioAndCentres)
{
    WritePicture("assets/sq.png", 100, 100);
    WritePicture("assets/wide.png", 50, 20);
    struct Case
    {
        const char* attributes;
        float scale;
        int32_t offsetX, offsetY;
    };
    // Fit mode takes the smaller of the width and height ratios and centres the rest: sq in 200 x
    // 100 gives min(2, 1) = 1 and an x offset of 50; wide 50 x 20 in 100 x 100 gives min(2, 5) =
    // 2, a 100 x 40 picture and a y offset of 30; drawmode 0 keeps scale 1.
    const Case cases[] = {
        {"image=\"sq\" w=\"200\" h=\"100\" drawmode=\"1\"", 1.0f, 50, 0},
        {"image=\"wide\" w=\"100\" h=\"100\" drawmode=\"1\"", 2.0f, 0, 30},
        {"image=\"wide\" w=\"100\" h=\"100\" drawmode=\"0\"", 1.0f, 0, 0},
        // No picture: nothing to fit, and no division by its size.
        {"image=\"missing\" w=\"100\" h=\"100\" drawmode=\"1\"", 1.0f, 0, 0},
    };
    for (const Case& c : cases)
    {
        auto image = Make(c.attributes);
        image->DrawSelf();
        EXPECT_FLOAT_EQ(image->mMainImage.mScaleX, c.scale) << c.attributes;
        EXPECT_EQ(image->mFitOffsetX, c.offsetX) << c.attributes;
        EXPECT_EQ(image->mFitOffsetY, c.offsetY) << c.attributes;
    }
}

TEST_F(ImageWidgetTest, VisibleRectangleEnlargesAndCheckedPictureDrawsOnlyWhenItExists)
{
    WritePicture("assets/main.png", 32, 16, 0xFF0000FF);
    WritePicture("assets/tick.png", 8, 8, 0xFFFF0000);
    auto image = Make("image=\"main\" vr=\"0.0.10.20\" x=\"4\" y=\"4\"");
    EXPECT_EQ(image->mW, 42);
    EXPECT_EQ(image->mH, 36);
    // Checked is set but no checked picture is named, so only the main picture is drawn.
    image->mChecked = true;
    Clear(0, 0, 0);
    image->DrawSelf();
    EXPECT_EQ(PixelAt(4, 4), 0xFF0000FFu) << "top-left corner";
    // (40, 30) lies in the enlarged rectangle but outside the 32 x 16 picture at (4, 4), so it
    // stays black.
    EXPECT_EQ(PixelAt(40, 30), 0xFF000000u);

    auto ticked = Make("image=\"main\" imagechecked=\"tick\" checkedx=\"2\" checkedy=\"3\" checked=\"1\"");
    Clear(0, 0, 0);
    ticked->DrawSelf();
    EXPECT_EQ(PixelAt(1, 1), 0xFF0000FFu);
    // The checked picture sits at checkedx, checkedy over the main one drawn at (0, 0).
    EXPECT_EQ(PixelAt(2, 3), 0xFFFF0000u);
    ticked->mChecked = false;
    ticked->DrawSelf();
    EXPECT_EQ(PixelAt(2, 3), 0xFF0000FFu);
}

TEST_F(ImageWidgetTest, HoverCursorFollowsTheHandFlag)
{
    std::filesystem::copy(SourceDir() + "/assets/cursors", mRoot + "/assets/cursors");
    CopyAsset("cursors.xml");
    TGameCursors::Instance()->Load("cursors.xml");
    ASSERT_NE(TGameCursors::Instance()->GetCurrent(), nullptr);
    WritePicture("assets/main.png", 32, 16);
    // dofinger sets the hand flag: entering asks for handspot and leaving gives back default.
    auto hand = Make("image=\"main\" dofinger=\"1\"");
    hand->OnMouseEnter();
    EXPECT_EQ(TGameCursors::Instance()->GetCurrent()->mName, "handspot");
    hand->OnMouseLeave();
    EXPECT_EQ(TGameCursors::Instance()->GetCurrent()->mName, "default");
    // Without the hand flag a cursorover attribute does not change the cursor on enter.
    auto plain = Make("image=\"main\" cursorover=\"drag\"");
    plain->OnMouseEnter();
    EXPECT_EQ(TGameCursors::Instance()->GetCurrent()->mName, "default");
}

} // namespace
