// Outcomes a player would call wrong, each played through the board's input:
// a level lost and won by one mark, a level whose picture cannot be read, the
// mistakes of a secret left out of the stars, strokes on a finished picture,
// a huge time limit on the timer label and in the result's log line, and a
// level start during the backdrop's cross-fade.
#include "game/MapWindow.h"
#include "game/ResultTestSupport.h"

#include "ui/MessageBoxWindow.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <utility>

namespace {

class FairOutcomeTest : public ResultTest
{
protected:
    // Every picture cell but one painted with its colour, stroke by stroke;
    // the brush is left on the colour of the one left.
    MosaicItem_t* PaintAllButOne()
    {
        MosaicLayout_t* layout = Layout();
        MosaicItem_t* left = nullptr;
        for (auto& row : layout->mGrid)
            for (MosaicItem_t* cell : row)
                if (cell->mSolution > 0 && cell->mValue != cell->mSolution)
                {
                    if (!left)
                    {
                        left = cell;
                        continue;
                    }
                    Brush(cell->mSolution);
                    Click(cell);
                }
        if (left)
            Brush(left->mSolution);
        return left;
    }

    static int32_t TopId()
    {
        const TMyWindow* top = TMyWindowManager::Instance()->GetTopWindow();
        return top ? top->mId : -1;
    }

    static size_t Count(const std::string& text, const std::string& part)
    {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

// With no mistake left, marking the last picture cell as empty is a mistake
// that also reveals the cell: the level is lost, and nothing of a win follows.
TEST_F(FairOutcomeTest, AMarkThatLosesTheLevelDoesNotAlsoWinIt)
{
    UseStages(ResultStages());
    TUserInfo::Instance()->mSettings.mMaxErrorsCount = 1;
    // The stage's last level: a win would move the campaign on.
    PlayLevel(0, 2);
    Click(WrongCell());
    ASSERT_EQ(Board()->GetState(), kBoardPlaying);
    MosaicItem_t* last = PaintAllButOne();
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(Inside(Board()).mCompleting, 0);
    Mark(last);
    ASSERT_EQ(last->mValue, last->mSolution) << "the mark revealed the cell";
    EXPECT_EQ(Board()->GetState(), kBoardLost);
    EXPECT_EQ(Inside(Board()).mCompleting, 0);
    TMyWindowManager* manager = TMyWindowManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return manager->FindWindowById(kLoseMessageWindowId) != nullptr; }, 6.0f));
    EXPECT_EQ(Inside(Board()).mLevelCompleteWindow, nullptr);
    EXPECT_EQ(manager->FindWindowById(kLevelCompleteWindowId), nullptr);
    const TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
    EXPECT_EQ(progress.mStage, 0);
    EXPECT_EQ(progress.mLevel, 2);
    EXPECT_EQ(Entry(0, 2)->bestScore, 0);
    EXPECT_EQ(Entry(0, 2)->bestStars, 0);
}

// A level whose picture file is missing or refused does not start: one log
// line, the player is back on the map, and nothing is stored.
class UnreadablePictureTest : public FairOutcomeTest
{
protected:
    void ExpectNoStart(const std::string& file)
    {
        std::string stages = ResultStages();
        const std::string first = "filename=\"level01.xml\"";
        stages.replace(stages.find(first), first.size(), "filename=\"" + file + "\"");
        UseStages(stages);
        std::filesystem::remove(User("user1"));
        mLogBefore = ReadFile(User("log.txt"));
        OpenBoardWindow();
        EXPECT_TRUE(RunUntil([&] { return TopId() == kMapWindowId; }, 5.0f));
        EXPECT_EQ(Board()->GetState(), kBoardIdle);
        EXPECT_EQ(TMyWindowManager::Instance()->FindWindowById(kLevelNameWindowId), nullptr);
        RunFor(1.0f);
        EXPECT_EQ(Board()->GetState(), kBoardIdle);
        EXPECT_EQ(Inside(Board()).mLevelCompleteWindow, nullptr);
        EXPECT_EQ(Count(NewLogLines(), "cannot be read"), 1u) << NewLogLines();
        EXPECT_FALSE(TUserInfo::Instance()->CurrentMode().mCampaignStarted);
        EXPECT_EQ(Entry(0, 0)->bestScore, 0);
        EXPECT_FALSE(std::filesystem::exists(User("user1")));
    }
};

TEST_F(UnreadablePictureTest, AMissingPictureFileDoesNotStart)
{
    ExpectNoStart("missing.xml");
}

TEST_F(UnreadablePictureTest, ARefusedPictureFileDoesNotStart)
{
    WriteFile("assets/layouts/refused.xml",
              R"(<layout><info name="None" rows="0" cols="5"/><line line="11111"/></layout>)");
    ExpectNoStart("refused.xml");
}

// A mistake made inside a secret lights a lamp and counts towards the loss:
// it costs the star for no mistakes too.
TEST_F(FairOutcomeTest, MistakesInASecretCountForTheStars)
{
    std::string stages = ResultStages("secrets=\"secrets/secret01.xml\" secretpoints=\"2,2\"", "complete,0error");
    UseStages(stages);
    PlayLevel(0, 0);
    MosaicLayout_t* layout = Layout();
    MosaicLayout_t* secret = OpenTheSecret();
    ASSERT_NE(secret, nullptr);
    RunFor(0.5f);
    MosaicItem_t* wrong = nullptr;
    for (auto& row : secret->mGrid)
        for (MosaicItem_t* cell : row)
            if (!wrong && cell->mSolution != secret->GetCurrentBrushValue().value && cell->mValue == 0)
                wrong = cell;
    ASSERT_NE(wrong, nullptr);
    Click(wrong);
    ASSERT_EQ(secret->mMistakes, 1);
    EXPECT_EQ(Inside(Board()).mMistakes, 1);
    EXPECT_TRUE(Inside(Board()).mErrorImages[0]->mChecked);
    // The secret solved stroke by stroke closes it; then the picture.
    for (auto& row : secret->mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mSolution > 0 && cell->mValue != cell->mSolution)
            {
                Brush(cell->mSolution);
                Click(cell);
            }
    ASSERT_TRUE(RunUntil([&] { return layout->mActiveSecret == nullptr; }, 2.0f));
    PaintAll();
    ASSERT_NE(WaitForResultWindow(), nullptr);
    EXPECT_EQ(Inside(Board()).mLevelResult.errors, 1);
    EXPECT_EQ(Inside(Board()).mLevelSummary.stars, 1);
    EXPECT_EQ(Entry(0, 0)->bestStars, 1);
}

// While the "level complete" caption flies the picture takes no stroke: a
// click with another colour on an old mistake mark neither adds a mistake
// nor costs a stored star.
TEST_F(FairOutcomeTest, AFinishedPictureTakesNoStroke)
{
    WriteFile("assets/layouts/two.xml", R"(<layout><info name="Two" rows="3" cols="3" collwidth="40" collheight="40"/>
        <line line="120"/><line line="201"/><line line="012"/></layout>)");
    std::string stages = ResultStages("", "complete,1error");
    const std::string first = "filename=\"level01.xml\"";
    stages.replace(stages.find(first), first.size(), "filename=\"two.xml\"");
    UseStages(stages);
    PlayLevel(0, 0);
    MosaicLayout_t* layout = Layout();
    Brush(1);
    MosaicItem_t* marked = nullptr;
    for (auto& row : layout->mGrid)
        for (MosaicItem_t* cell : row)
            if (!marked && cell->mSolution <= 0 && cell->mVisible)
                marked = cell;
    ASSERT_NE(marked, nullptr);
    Click(marked);
    ASSERT_EQ(Inside(Board()).mMistakes, 1);
    PaintAll();
    ASSERT_EQ(Inside(Board()).mCompleting, 1);
    Brush(2);
    Click(marked);
    EXPECT_EQ(layout->mMistakes, 1);
    EXPECT_EQ(Inside(Board()).mMistakes, 1);
    ASSERT_NE(WaitForResultWindow(), nullptr);
    EXPECT_EQ(Inside(Board()).mLevelSummary.stars, 2);
    EXPECT_EQ(Entry(0, 0)->bestStars, 2);
}

// A seconds-per-cell far beyond any real game: the countdown is held at the
// largest int on the label and in the result's log line, not converted
// out of range.
TEST_F(FairOutcomeTest, AHugeTimeLimitIsHeldOnTheLabelAndInTheLogLine)
{
    UseStages(ResultStages());
    const float huge = 1e9f;
    TUserInfo::Instance()->mSettings.mTimes = {TGameTypeTime{huge, 0}};
    for (int preset : {1, 2})
        for (TGameTypeTime& time : TDifficultySettingsList::Instance()->mPresets[size_t(preset)].mTimes)
            time.time = huge;
    PlayLevel(0, 1);
    Step();
    const int32_t held = INT32_MAX;
    char text[32];
    std::snprintf(text, sizeof text, held % 60 > 9 ? "%d : %d" : "%d : 0%d", held / 60 % 60, held % 60);
    ASSERT_NE(Inside(Board()).mTimerLabel, nullptr);
    EXPECT_EQ(TTermins::Instance()->Narrow(Inside(Board()).mTimerLabel->mText), text);
    PaintAll();
    ASSERT_NE(WaitForResultWindow(), nullptr);
    char part[64];
    std::snprintf(part, sizeof part, "normal mode  min=%2d sec=%2d", held / 60 % 60, held % 60);
    EXPECT_NE(NewLogLines().find(part), std::string::npos) << NewLogLines();
}

// The player plays the level again from the game menu while the backdrop
// still cross-fades to the level's pair: the new fade starts from what is on
// screen, so no picture is swapped while it shows and no alpha jumps.
TEST_F(FairOutcomeTest, ALevelStartDuringACrossFadeKeepsTheBackdropSteady)
{
    std::string stages = ResultStages();
    const std::string back = R"(<back back="textures/backs/meadow" hero=""/>)";
    stages.replace(stages.find(back), back.size(), back + R"(<back back="textures/backs/dusk" hero=""/>)");
    UseStages(stages);
    PlayLevel(0, 0);
    PaintAll();
    Answer(3);
    TBoardMahjong* board = Board();
    ASSERT_TRUE(RunUntil([&] { return board->GetState() == kBoardPlaying; }));
    Step();
    TBoardCrossFader& fader = Inside(board).mCrossFader;
    ASSERT_EQ(fader.mState, 3) << "the second level's pair fades in";

    struct Seen
    {
        std::string name;
        float alpha;
    };
    auto look = [](const AlphaStaticImage& image) { return Seen{image.mImageName, image.mAlpha}; };
    Seen a = look(fader.mBackA), b = look(fader.mBackB);
    bool steady = true;
    // Every frame: no shown picture swapped, no background moved by more
    // than a fade moves it in one frame (dt / 10 s).
    mAfterStep = [&] {
        for (auto [image, before] : {std::pair{&fader.mBackA, &a}, std::pair{&fader.mBackB, &b}})
        {
            const Seen now = look(*image);
            if ((before->alpha > 0.0f && now.name != before->name) || std::fabs(now.alpha - before->alpha) > 0.01f)
            {
                if (steady)
                    ADD_FAILURE() << before->name << " " << before->alpha << " became " << now.name << " "
                                  << now.alpha;
                steady = false;
            }
            *before = now;
        }
    };
    RunFor(4.0f);
    ASSERT_GT(fader.mBackA.mAlpha, 0.2f);
    ASSERT_GT(fader.mBackB.mAlpha, 0.2f);
    ReplayFromTheGameMenu();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([&] { return board->GetState() == kBoardPlaying; }));
    // The running fade ends, then the backdrop fades again to the pair
    // loaded for this start, all without a jump.
    RunFor(30.0f);
    mAfterStep = nullptr;
    EXPECT_TRUE(steady);
    EXPECT_FLOAT_EQ(std::max(fader.mBackA.mAlpha, fader.mBackB.mAlpha), 1.0f);
    EXPECT_FLOAT_EQ(std::min(fader.mBackA.mAlpha, fader.mBackB.mAlpha), 0.0f);
}

} // namespace
