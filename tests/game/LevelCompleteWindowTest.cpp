// The level complete window: the stars one by one after the fly-in, the
// picture sizes, the big picture file, a click while stars are due; and the
// combo badge's life.
#include "game/ResultTestSupport.h"
#include "support/Controls.h"

#include "app/MyFile.h"
#include "game/EffectBonusTime.h"
#include "ui/MyImage.h"

#include <filesystem>
#include <fstream>

namespace {

class LevelCompleteWindowTest : public BoardTest
{
protected:
    // Builds a summary from the arguments and opens the window over everything else through
    // AddOverlay. The tests keep the raw pointer and never delete it. The default "nosuchlevel"
    // names no picture file, so the window falls back to the rendered picture (draw mode 1).
    TLevelCompleteWindow* Open(uint8_t won, int32_t stars, int32_t previewType = 1,
                               const std::string& layoutName = "nosuchlevel")
    {
        TLevelSummary summary;
        summary.won = won;
        summary.stars = stars;
        summary.previewType = previewType;
        summary.layoutName = layoutName;
        auto* window = new TLevelCompleteWindow(summary, nullptr, nullptr);
        TMyWindowManager::Instance()->AddOverlay(window, 0.0f);
        return window;
    }

    // Steps until the fly-in has ended; answers the time it took.
    float FlyIn(TLevelCompleteWindow* window)
    {
        // Advances the shared clock in 10 ms steps until the award state leaves kAwardCreated. The
        // 5 s cap keeps a window that never finishes its fly-in from hanging the test; in that
        // case the answer is about 5.
        float t = 0.0f;
        while (window->mAwardState == kAwardCreated && t < 5.0f)
        {
            Step(0.01f);
            t += 0.01f;
        }
        return t;
    }

    // Counts the entries of mStars whose IsVisible is true, whatever the award count says.
    static int VisibleStars(const TLevelCompleteWindow* window)
    {
        int n = 0;
        for (const StaticImage& star : window->mStars)
            n += star.IsVisible() ? 1 : 0;
        return n;
    }
};

// Each star is awarded 0.5 s after the one before it and brings two glows, so one star gives 2
// glows and three stars give 6. The tolerances of 0.015 and 0.025 leave room for the 10 ms steps
// and for float sums drifting over 50 and 100 steps.
TEST_F(LevelCompleteWindowTest, ThreeStarsComeHalfASecondApartWithTwoGlowsEach)
{
    TLevelCompleteWindow* window = Open(1, 3);
    EXPECT_EQ(window->mId, kLevelCompleteWindowId);
    EXPECT_EQ(VisibleStars(window), 0);
    FlyIn(window);
    // The first star on the frame the fly-in ended.
    EXPECT_EQ(window->mAwardState, kAwardRunning);
    EXPECT_EQ(VisibleStars(window), 1);
    EXPECT_EQ(window->mGlows.mItems.size(), 2u);
    // The first star came on the fly-in's last frame, so its time is 0. Each later rise of
    // mAwarded records the time since then. The 3 s cap stops a window that never reaches three
    // stars.
    std::vector<float> times{0.0f};
    float t = 0.0f;
    while (window->mAwarded < 3 && t < 3.0f)
    {
        const int before = window->mAwarded;
        Step(0.01f);
        t += 0.01f;
        if (window->mAwarded != before)
            times.push_back(t);
    }
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1], 0.5f, 0.015f);
    EXPECT_NEAR(times[2], 1.0f, 0.025f);
    EXPECT_EQ(VisibleStars(window), 3);
    EXPECT_EQ(window->mGlows.mItems.size(), 6u);
    EXPECT_EQ(window->mAwardState, kAwardDone);
    // The glows are endless, at the star's place on the screen.
    RunFor(3.0f);
    EXPECT_EQ(window->mGlows.mItems.size(), 6u);
}

// A won level with 0 stars still reaches kAwardRunning but shows no star and no glow. A lost level
// (won = 0) never leaves kAwardNone, even with stars set.
TEST_F(LevelCompleteWindowTest, NoStarsOrALostLevelAwardNothing)
{
    TLevelCompleteWindow* none = Open(1, 0);
    FlyIn(none);
    RunFor(1.5f);
    EXPECT_EQ(none->mAwardState, kAwardRunning);
    EXPECT_EQ(VisibleStars(none), 0);
    EXPECT_TRUE(none->mGlows.mItems.empty());

    TLevelCompleteWindow* lost = Open(0, 2);
    FlyIn(lost);
    RunFor(1.5f);
    EXPECT_EQ(lost->mAwardState, kAwardNone);
    EXPECT_EQ(VisibleStars(lost), 0);
}

// A previewType and the index of the picture set (0 normal, 1 big, 2 big15) expected to be visible
// for it.
struct SizeCase
{
    int32_t previewType;
    int shown;
};

// Every case needs all nine children. Only the row at index shown may be visible; for example,
// previewType 7 shows the big15 row and hides the other two. The back and frame of that row must
// carry that size's texture names, and mPicture must be that row's "image" child.
TEST_F(LevelCompleteWindowTest, ThePreviewTypePicksOneSetOfPictureChildren)
{
    const char* const names[3][3] = {{"image", "imageback", "imageframe"},
                                     {"imagebig", "imagebackbig", "imageframebig"},
                                     {"imagebig15", "imagebackbig15", "imageframebig15"}};
    const char* const backs[3] = {"textures/gui/levelcomplete/frameback", "textures/gui/levelcomplete/framebackbig",
                                  "textures/gui/levelcomplete/framebackbig15"};
    const char* const frames[3] = {"textures/gui/levelcomplete/frame", "textures/gui/levelcomplete/framebig",
                                   "textures/gui/levelcomplete/framebig15"};
    // Values outside 0..2 count as big15.
    for (const SizeCase c : {SizeCase{0, 0}, SizeCase{1, 1}, SizeCase{2, 2}, SizeCase{7, 2}, SizeCase{-1, 2}})
    {
        SCOPED_TRACE(c.previewType);
        TLevelCompleteWindow* window = Open(1, 0, c.previewType);
        for (int s = 0; s < 3; ++s)
            for (const char* name : names[s])
            {
                auto* child = FindControl<TMyImage>(*window, name);
                ASSERT_NE(child, nullptr);
                EXPECT_EQ(child->mVisible, s == c.shown) << name;
            }
        auto* back = FindControl<TMyImage>(*window, names[c.shown][1]);
        auto* frame = FindControl<TMyImage>(*window, names[c.shown][2]);
        ASSERT_TRUE(back && frame);
        EXPECT_EQ(back->mMainImage.mImageName, backs[c.shown]);
        EXPECT_EQ(frame->mMainImage.mImageName, frames[c.shown]);
        EXPECT_EQ(window->mPicture, window->FindChildByName(names[c.shown][0]));
        // No file of the level: the rendered picture, fitted.
        EXPECT_EQ(window->mPicture->mDrawMode, 1);
    }
}

// The copy makes a level that has only a ".jpg". Draw mode 0 means the level's own file is drawn
// at its size; the image name has no extension. "Level01" differs from the bundled "level01" only
// in case, yet falls back to mode 1.
TEST_F(LevelCompleteWindowTest, TheLevelsOwnPictureFileIsUsedAtItsSize)
{
    namespace fs = std::filesystem;
    // Only a ".jpg" of the level.
    fs::copy_file("assets/textures/backs/meadow.jpg", "assets/textures/biglayouts/onlyjpg.jpg");
    TLevelCompleteWindow* jpg = Open(1, 0, 1, "onlyjpg");
    ASSERT_NE(jpg->mPicture, nullptr);
    EXPECT_EQ(jpg->mPicture->mDrawMode, 0);
    EXPECT_EQ(jpg->mPicture->mMainImage.mImageName, "textures/biglayouts/onlyjpg");
    EXPECT_GT(jpg->mPicture->mMainImage.GetWidth(), 0);
    // The bundled picture of level01; the name test is exact.
    TLevelCompleteWindow* png = Open(1, 0, 1, "level01");
    EXPECT_EQ(png->mPicture->mDrawMode, 0);
    TLevelCompleteWindow* other = Open(1, 0, 1, "Level01");
    EXPECT_EQ(other->mPicture->mDrawMode, 1);
}

// With a board played on stage level 1 and no file for "nosuchlevel", the picture is drawn fitted
// (mode 1). It shares its texture with the layout's mSolvedPicture.
TEST_F(LevelCompleteWindowTest, TheBoardsSolvedPictureIsShownWithoutAFile)
{
    UseStages(ResultStages());
    TUserInfo::Instance()->CurrentMode().mLevel = 1;
    OpenAndPlay();
    TLevelCompleteWindow* window = Open(1, 1, 1, "nosuchlevel");
    ASSERT_NE(window->mPicture, nullptr);
    EXPECT_EQ(window->mPicture->mDrawMode, 1);
    EXPECT_GT(window->mPicture->mMainImage.GetWidth(), 0);
    EXPECT_EQ(window->mPicture->mMainImage.GetTexture(), Layout()->mSolvedPicture.GetTexture());
}

// The first star came at the fly-in's end, and 0.3 s later the second is 0.2 s away. A click with
// id 2 starts the fly-out and empties the glows at once. The second star must still arrive within
// 1 s and bring two new glows, so the count goes from 0 to 2, not from 2 to 4.
TEST_F(LevelCompleteWindowTest, AClickWhileStarsAreDueKeepsAwardingDuringTheFlyOut)
{
    TLevelCompleteWindow* window = Open(1, 3);
    FlyIn(window);
    ASSERT_EQ(window->mAwarded, 1);
    // The second star is due in 0.2 s; the flight out takes 0.4 s.
    RunFor(0.3f);
    ASSERT_EQ(window->mAwarded, 1);
    window->OnButtonClick(kLevelCompleteWindowId, window, 2, nullptr);
    EXPECT_EQ(window->GetFlightState(), kFlyingOut);
    // The glows present are gone at once.
    EXPECT_TRUE(window->mGlows.mItems.empty());
    float t = 0.0f;
    while (window->mAwarded < 2 && t < 1.0f)
    {
        Step(0.01f);
        t += 0.01f;
    }
    EXPECT_EQ(window->mAwarded, 2);
    EXPECT_EQ(VisibleStars(window), 2);
    EXPECT_EQ(window->mGlows.mItems.size(), 2u);
}

TEST_F(LevelCompleteWindowTest, AMissingStarPlaceLeavesThatStarAtTheCorner)
{
    // Cuts the whole Star2 element, from its start through its closing "/>", and writes the file
    // back so the next window reads it. Without its place, star index 1 keeps position 0,0 while
    // star 0 is placed. All three stars still arrive within 1.2 s of the fly-in's end (0, 0.5 and
    // 1.0 s).
    std::string text = ReadFile("assets/ui/levelcomplete.xml");
    const size_t at = text.find("<object name=\"Star2\"");
    ASSERT_NE(at, std::string::npos);
    text.erase(at, text.find("/>", at) + 2 - at);
    std::ofstream("assets/ui/levelcomplete.xml") << text;
    TLevelCompleteWindow* window = Open(1, 3);
    EXPECT_FLOAT_EQ(window->mStars[1].mX, 0.0f);
    EXPECT_FLOAT_EQ(window->mStars[1].mY, 0.0f);
    EXPECT_NE(window->mStars[0].mX, 0.0f);
    FlyIn(window);
    RunFor(1.2f);
    EXPECT_EQ(window->mAwarded, 3);
}

// Logs listener calls as text. RunBadge sets mMs before each Update, so a "shown@" entry carries
// the step time at which the callback came.
class BadgeRecorder : public EffectBonusTimeListener
{
public:
    void OnBonusTime(int amount) override { mEvents.push_back("bonus " + std::to_string(amount)); }
    void OnBonusTimeShown(DrawObject*) override { mEvents.push_back("shown@" + std::to_string(mMs)); }
    std::vector<std::string> mEvents;
    int mMs = 0;
};

constexpr TBonusTimePlacement kTestPlacement{44, 23, 127, 80, -26, -22, 0.5f, 5.0f};

// Runs the badge in 10 ms steps up to the limit; answers the end time in ms, or -1.
int RunBadge(EffectBonusTime& badge, BadgeRecorder& recorder, int fromMs, int limitMs)
{
    // Steps from fromMs + 10 up to and including limitMs. For example, 0 to 8000 is at most 800
    // updates, and the answer is the ms of the first Update that returns true.
    for (int ms = fromMs + 10; ms <= limitMs; ms += 10)
    {
        recorder.mMs = ms;
        if (badge.Update(0.01f))
            return ms;
    }
    return -1;
}

// First block: an untouched badge counts 2. It reports being shown at 5510 ms and ends near 6010,
// and deleting it reports "bonus 2". Second block: strokes 3 s apart keep it from ending and raise
// the count 2, 3, 4, 5; it is then shown 5 s after the last stroke. Third block: at 5600 ms the
// badge is in phase 2, and a stroke raises the count to 3 but the badge still ends before 6500.
TEST_F(LevelCompleteWindowTest, TheBadgeLeavesFiveSecondsAfterItsLastStroke)
{
    {
        BadgeRecorder recorder;
        auto* badge = new EffectBonusTime(kTestPlacement, &recorder);
        // Loaded with its pictures and its number in the "big" font.
        ASSERT_EQ(badge->mBadge.mSeqFrameCount, 4);
        EXPECT_GT(badge->mBadge.mSeqFrames[0]->mImage.GetWidth(), 0);
        EXPECT_FLOAT_EQ(badge->mBadge.mSeqFrameTime, 1.25f);
        EXPECT_NE(badge->mNumber.mFont, nullptr);
        EXPECT_EQ(badge->mNumber.mText, u"2");
        const int end = RunBadge(*badge, recorder, 0, 8000);
        ASSERT_EQ(recorder.mEvents.size(), 1u);
        // 0.5 s in, 5 s shown.
        EXPECT_EQ(recorder.mEvents[0], "shown@5510");
        EXPECT_NEAR(end, 6010, 20);
        EXPECT_FLOAT_EQ(badge->mPath.mX, 44.0f);
        delete badge;
        EXPECT_EQ(recorder.mEvents.back(), "bonus 2");
    }
    {
        BadgeRecorder recorder;
        EffectBonusTime badge(kTestPlacement, &recorder);
        int ms = 0;
        for (int stroke = 0; stroke < 3; ++stroke)
        {
            EXPECT_EQ(RunBadge(badge, recorder, ms, ms + 3000), -1);
            ms += 3000;
            badge.AddPair();
        }
        EXPECT_EQ(badge.mCount, 5);
        EXPECT_EQ(badge.mNumber.mText, u"5");
        RunBadge(badge, recorder, ms, ms + 7000);
        ASSERT_FALSE(recorder.mEvents.empty());
        EXPECT_EQ(recorder.mEvents[0], "shown@" + std::to_string(ms + 5000));
    }
    {
        // A stroke while it leaves still counts, but it keeps leaving.
        BadgeRecorder recorder;
        EffectBonusTime badge(kTestPlacement, &recorder);
        RunBadge(badge, recorder, 0, 5600);
        ASSERT_EQ(badge.mPhase, 2);
        badge.AddPair();
        EXPECT_EQ(badge.mCount, 3);
        EXPECT_GT(RunBadge(badge, recorder, 5600, 6500), 0);
    }
}

} // namespace
