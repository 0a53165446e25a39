// The level start on the bundled levels: which layout and caption a game
// type gets, the indexes, the picture's place, the time limit, the level
// name window and the cell mover, and every shipped level reaching play.
#include "game/BoardFixture.h"

#include "mosaic/MosaicLayoutLabyrinth.h"
#include "mosaic/MosaicLayoutMysteryLand.h"
#include "mosaic/MosaicLayoutRome.h"
#include "mosaic/StageCatalogue.h"
#include "graphics/TextureCache.h"
#include "ui/SimpleTextImage.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

namespace {

// A stage list of the test's own: stage 2 has four levels on level01's
// picture, the last with a star id nobody registered.
const char* const kFourLevelStages = R"(<stages>
  <frames>
    <frame id="wood" frame="textures/frames/wood" back="textures/frames/woodback" x="300" y="140" xback="300" yback="140"/>
  </frames>
  <stages folder="layouts/">
    <stage frame="wood">
      <level filename="level01.xml" tileset="basic" stars="complete;complete;complete;complete"/>
    </stage>
    <stage frame="wood">
      <level filename="level01.xml" tileset="basic" stars="complete"/>
      <level filename="level02.xml" tileset="basic" stars="complete"/>
      <level filename="level03.xml" tileset="basic" stars="complete"/>
      <level filename="big.xml" tileset="basic" laytype="3" stars="complete,nosuchstar,0error;complete,nosuchstar,0error"/>
    </stage>
    <back back="textures/backs/meadow" hero=""/>
  </stages>
  <mosaicinfo id="default" hintfont="default"/>
</stages>)";

// 10 columns by 15 rows of colour 1: 150 picture cells.
std::string BigLayout()
{
    std::string xml = "<layout>\n  <info name=\"Big\" rows=\"15\" cols=\"10\" collwidth=\"40\" collheight=\"40\"/>\n";
    for (int r = 0; r < 15; ++r)
        xml += "  <line line=\"1111111111\"/>\n";
    return xml + "</layout>\n";
}

TEST_F(BoardTest, GameTypePicksTheLayoutAndTheCaption)
{
    TBoardMahjong* board = TBoardMahjong::Instance();
    struct Case
    {
        int32_t type;
        MosaicLayout_t* layout;
        const char* term;
    };
    const std::vector<Case> cases = {
        {0, Inside(board).mLayout.get(), ""},
        {1, Inside(board).mLayout.get(), "GameThreeColor"},
        {4, Inside(board).mLayout.get(), ""},
        {5, Inside(board).mRomeLayout.get(), "GameRome"},
        {6, Inside(board).mLabyrinthLayout.get(), "GameLabyrinth"},
        {7, Inside(board).mMysteryLayout.get(), "GameMysteryLands"},
        {8, Inside(board).mLayout.get(), "GameMixColors"},
        {10, Inside(board).mMysteryLayout.get(), "GameThreeColor"},
        {11, Inside(board).mMysteryLayout.get(), "GameThreeColor"},
        {14, Inside(board).mLayout.get(), ""},
        {-3, Inside(board).mLayout.get(), ""},
    };
    for (const Case& c : cases)
    {
        Inside(board).mGameType = c.type;
        EXPECT_EQ(board->GetLayout(), c.layout) << c.type;
        EXPECT_EQ(TBoardMahjong::GetGameTypeTerm(c.type), c.term) << c.type;
    }
}

TEST_F(BoardTest, IndexesOfMinusOneAreThePlayersCurrentOnes)
{
    struct Case
    {
        int32_t progressStage;
        int32_t progressLevel;
        int32_t stage;
        int32_t level;
        int32_t wantStage;
        int32_t wantLevel;
    };
    const std::vector<Case> cases = {
        {0, -1, -1, -1, 0, 0}, {0, 3, -1, -1, 0, 3}, {2, 1, -1, -1, 2, 1}, {2, 1, 0, -1, 0, 1}, {1, 0, -1, 4, 1, 0},
    };
    TRoomWindow* window = OpenBoardWindow();
    (void)window;
    for (const Case& c : cases)
    {
        TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
        progress.mStage = c.progressStage;
        progress.mLevel = c.progressLevel;
        Board()->StartLevel(c.stage, c.level);
        EXPECT_EQ(Board()->GetStageIndex(), c.wantStage) << c.stage << "," << c.level;
        EXPECT_EQ(Board()->GetLevelIndex(), c.wantLevel) << c.stage << "," << c.level;
        EXPECT_EQ(Inside(Board()).mLevel, Stages()[size_t(c.wantStage)]->mLevels[size_t(c.wantLevel)]);
    }
}

TEST_F(BoardTest, LevelOutsideTheStageStartsItsFirstLevelWithALogLine)
{
    // "repeat" on a stage's last level leaves the record past it; replay
    // from the game menu then asks for the record's level.
    OpenAndPlay();
    TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
    progress.mStage = 1;
    progress.mLevel = 5;
    Board()->StartLevel(-1, -1);
    EXPECT_EQ(Board()->GetStageIndex(), 1);
    EXPECT_EQ(Board()->GetLevelIndex(), 0);
    EXPECT_NE(NewLogLines().find("StartLevel: level 5 is not in stage 1; level 0 starts"), std::string::npos);
    Board()->StartLevel(9, 0);
    EXPECT_EQ(Board()->GetStageIndex(), 0);
    EXPECT_NE(Inside(Board()).mLevel, nullptr);
}

TEST_F(BoardTest, StartPlacesThePictureAndSetsTheTimeLimit)
{
    WriteFile("assets/layouts/big.xml", BigLayout());
    UseStages(kFourLevelStages);
    TUserInfo* user = TUserInfo::Instance();
    user->mSettings.mTimes = {TGameTypeTime{2.0f, 3}};
    OpenBoardWindow();
    Board()->StartLevel(1, 3);
    EXPECT_EQ(Layout()->mItemCount, 150);
    EXPECT_FLOAT_EQ(Inside(Board()).mLevelResult.timeLimit, 300.0f);
    // startx and starty of 0.
    EXPECT_EQ(Layout()->mStartX, 312);
    EXPECT_EQ(Layout()->mStartY, 155);
    EXPECT_EQ(Layout()->Cell(0, 0)->mX, 312);
    EXPECT_EQ(Layout()->Cell(0, 0)->mY, 155);
    // No entry for the game type: 5 seconds a cell.
    user->mSettings.mTimes.clear();
    Board()->StartLevel(1, 3);
    EXPECT_FLOAT_EQ(Inside(Board()).mLevelResult.timeLimit, 750.0f);
    ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
    // Play began in the last step, which already counted one tick down.
    EXPECT_NEAR(Inside(Board()).mTimer.mValue, 750.0f, 0.02f);
}

TEST_F(BoardTest, LevelNameWindowNamesStageLevelTypeAndStars)
{
    WriteFile("assets/layouts/big.xml", BigLayout());
    UseStages(kFourLevelStages);
    OpenBoardWindow();
    Board()->StartLevel(1, 3);
    auto* name = static_cast<TLevelNameWindow*>(TMyWindowManager::Instance()->FindWindowById(kLevelNameWindowId));
    // The first level name window is still flying: take the newest one.
    for (TMyWindow* window : TMyWindowManager::Instance()->mStack)
        if (window->mId == kLevelNameWindowId)
            name = static_cast<TLevelNameWindow*>(window);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(name->mStageCaption, nullptr);
    EXPECT_EQ(name->mStageCaption->mText, u"Stage 2-Level 4");
    ASSERT_NE(name->mGameTypeCaption, nullptr);
    EXPECT_EQ(name->mGameTypeCaption->mTextKey, "");
    // Difficulty 1: "complete", an unknown id, "0error".
    ASSERT_NE(name->mStarDescriptions[0], nullptr);
    EXPECT_EQ(name->mStarDescriptions[0]->mText, u"Complete the picture");
    EXPECT_EQ(name->mStarDescriptions[1]->mText, u"");
    EXPECT_EQ(name->mStarDescriptions[2]->mText, u"Make no mistakes");

    // Stage 0 and level 0 are shown as 1 and 1, with the game type's text.
    Board()->StartLevel(0, 0);
    for (TMyWindow* window : TMyWindowManager::Instance()->mStack)
        if (window->mId == kLevelNameWindowId)
            name = static_cast<TLevelNameWindow*>(window);
    EXPECT_EQ(name->mStageCaption->mText, u"Stage 1-Level 1");
}

TEST_F(BoardTest, LevelNameKeepsTheDescriptorTextOfAnUnknownStar)
{
    TLevelNameWindow window(nullptr);
    ASSERT_NE(window.mStarDescriptions[1], nullptr);
    window.mStarDescriptions[1]->mText = u"kept";
    TLevelInfoMosaic level;
    level.mStars = ParseStarGroups("complete,nosuchstar;complete,nosuchstar");
    TUserInfo::Instance()->mDifficulty = 0;
    window.SetLevelInfo(3, 7, "GameRome", &level, TMosaicLevelResult{});
    EXPECT_EQ(window.mStageCaption->mText, u"Stage 3-Level 7");
    EXPECT_EQ(window.mGameTypeCaption->mText, u"Roman numbers");
    EXPECT_EQ(window.mStarDescriptions[0]->mText, u"Complete the picture");
    EXPECT_EQ(window.mStarDescriptions[1]->mText, u"kept");
    EXPECT_EQ(window.mId, kLevelNameWindowId);
}

// Records the end of a cell mover and how often it came.
class AppearRecorder : public BoardAppearMosaicEffectListener
{
public:
    void OnMosaicAppeared() override
    {
        ++mCalls;
        if (mDeleteOnEnd)
        {
            delete mMover;
            mMover = nullptr;
        }
    }
    int mCalls = 0;
    bool mDeleteOnEnd = false;
    TCellMover* mMover = nullptr;
};

// Loads a picture of text lines (one character per cell) into a layout.
void LoadPicture(MosaicLayout_t& layout, const std::vector<std::string>& lines, TestFolders& folders)
{
    std::string xml = "<layout><info rows=\"" + std::to_string(lines.size()) + "\" cols=\"" +
                      std::to_string(lines.empty() ? 0 : lines[0].size()) + "\"/>";
    for (const std::string& line : lines)
        xml += "<line line=\"" + line + "\"/>";
    xml += "</layout>";
    std::filesystem::create_directories("assets/layouts");
    std::ofstream("assets/layouts/picture.xml") << xml;
    (void)folders;
    ASSERT_TRUE(layout.Load("layouts/picture.xml", nullptr, "basic", nullptr, false));
}

TEST_F(BoardTest, CellMoverGivesEveryReachableCellOneTileAndEndsOnce)
{
    MosaicLayout_t layout;
    LoadPicture(layout, {"11100", "10111", "11101", "00111"}, *this);
    int visible = 0;
    for (auto& row : layout.mGrid)
        for (MosaicItem_t* cell : row)
            visible += cell->mVisible ? 1 : 0;
    for (unsigned seed : {1u, 7u, 99u})
    {
        orv::SeedRand(seed);
        AppearRecorder recorder;
        TCellMover mover(&layout, &recorder);
        // Every visible cell once; the start cell may be an empty one.
        std::vector<std::pair<int, int>> seen;
        for (const TCellMoverItem* item : mover.mItems)
            seen.emplace_back(item->mRow, item->mColumn);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << seed;
        const MosaicItem_t* start = layout.Cell(mover.mItems[0]->mRow, mover.mItems[0]->mColumn);
        EXPECT_EQ(int(mover.mItems.size()), visible + (start->mVisible ? 0 : 1)) << seed;
        int updates = 0;
        while (recorder.mCalls == 0 && updates < 1000)
        {
            mover.Update(0.016f);
            ++updates;
        }
        EXPECT_EQ(recorder.mCalls, 1) << seed;
        for (const TCellMoverItem* item : mover.mItems)
        {
            EXPECT_EQ(item->mFade.mCurrent, 1.0f);
            EXPECT_EQ(item->mColumnOffset, 0);
            EXPECT_FLOAT_EQ(item->mPath.mX, float(layout.Cell(item->mRow, item->mColumn)->mX));
        }
        // Not a frame before the last tile landed.
        EXPECT_GT(updates, 3);
        // The start row and column are never the last ones.
        EXPECT_LT(mover.mItems[0]->mRow, layout.mPictureRect.row + layout.mPictureRect.height - 1) << seed;
        EXPECT_LT(mover.mItems[0]->mColumn, layout.mPictureRect.column + layout.mPictureRect.width - 1) << seed;
    }
}

TEST_F(BoardTest, CellMoverOfACutOffStartEndsAtItsFirstUpdate)
{
    MosaicLayout_t layout;
    LoadPicture(layout, {"111", "111", "111"}, *this);
    // Every cell but the start's hidden: the start is cut off from the rest.
    for (auto& row : layout.mGrid)
        for (MosaicItem_t* cell : row)
            cell->mVisible = false;
    AppearRecorder recorder;
    TCellMover mover(&layout, &recorder);
    ASSERT_EQ(mover.mItems.size(), 1u);
    EXPECT_EQ(recorder.mCalls, 0);
    mover.Update(0.016f);
    EXPECT_EQ(recorder.mCalls, 1);
}

TEST_F(BoardTest, CellMoverCopesWithOneRowOneColumnAndAnEmptyPicture)
{
    for (const std::vector<std::string>& lines : {std::vector<std::string>{"11111"},
                                                  std::vector<std::string>{"1", "1", "1"},
                                                  std::vector<std::string>{"000", "000"}})
    {
        MosaicLayout_t layout;
        LoadPicture(layout, lines, *this);
        AppearRecorder recorder;
        TCellMover mover(&layout, &recorder);
        for (int i = 0; i < 200 && recorder.mCalls == 0; ++i)
            mover.Update(0.016f);
        EXPECT_EQ(recorder.mCalls, 1) << lines[0];
        // The single row or column is the start's.
        if (!mover.mItems.empty() && layout.mPictureRect.height == 1)
        {
            EXPECT_EQ(mover.mItems[0]->mRow, layout.mPictureRect.row);
        }
        if (!mover.mItems.empty() && layout.mPictureRect.width == 1)
        {
            EXPECT_EQ(mover.mItems[0]->mColumn, layout.mPictureRect.column);
        }
    }
    // A layout without any cells at all.
    MosaicLayout_t empty;
    AppearRecorder recorder;
    TCellMover mover(&empty, &recorder);
    EXPECT_TRUE(mover.mItems.empty());
    mover.Update(0.016f);
    EXPECT_EQ(recorder.mCalls, 1);
}

TEST_F(BoardTest, CellMoverMayBeDeletedByItsListener)
{
    MosaicLayout_t layout;
    LoadPicture(layout, {"111", "111"}, *this);
    AppearRecorder recorder;
    recorder.mDeleteOnEnd = true;
    recorder.mMover = new TCellMover(&layout, &recorder);
    for (int i = 0; i < 200 && recorder.mMover; ++i)
        recorder.mMover->Update(0.016f);
    EXPECT_EQ(recorder.mMover, nullptr);
    EXPECT_EQ(recorder.mCalls, 1);
}

TEST_F(BoardTest, BoardDeletesItsCellMoverAfterTheMoverUpdateReturns)
{
    OpenBoardWindow();
    ASSERT_TRUE(RunUntil([&] { return Inside(Board()).mCellMover != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
    EXPECT_EQ(Inside(Board()).mCellMover, nullptr);
}

TEST_F(BoardTest, TimerRestartedInItsOwnEndRuns)
{
    // The secret delay's end may start the timer again from its listener.
    class Restarter : public IncValueListener
    {
    public:
        void OnIncValueFinished(IncValue& value) override
        {
            if (++mEnds == 1)
                value.StartUnit(0.5f);
        }
        int mEnds = 0;
    } restarter;
    IncValue timer;
    timer.mListener = &restarter;
    timer.StartUnit(0.5f);
    timer.Update(0.6f);
    EXPECT_EQ(restarter.mEnds, 1);
    EXPECT_FALSE(timer.mFinished);
    EXPECT_TRUE(timer.mRunning);
    EXPECT_FALSE(timer.Update(0.25f));
    EXPECT_TRUE(timer.Update(0.3f));
    EXPECT_EQ(restarter.mEnds, 2);
}

TEST_F(BoardTest, EveryShippedLevelReachesPlayWithoutALogLine)
{
    OpenAndPlay();
    const std::string before = NewLogLines();
    int levels = 0;
    for (int mode : {0, 1})
    {
        TUserInfo::Instance()->mMode = mode;
        TStageList& stages = StagesOfMode(mode);
        for (size_t s = 0; s < stages.size(); ++s)
            for (size_t l = 0; l < stages[s]->mLevels.size(); ++l)
            {
                SCOPED_TRACE(stages[s]->mLevels[l]->mFilename);
                Board()->StartLevel(int32_t(s), int32_t(l));
                ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
                for (int i = 0; i < 10; ++i)
                    Step();
                TMyWindowManager::Instance()->Draw();
                EXPECT_EQ(NewLogLines(), before);
                ++levels;
            }
    }
    EXPECT_EQ(levels, 12);
}

// The frames are large pictures: on every shipped level the board holds the
// pictures of the frames that level shows (its secrets' frame only when it
// has secrets) and no other frame's.
TEST_F(BoardTest, OnlyTheFramesOfTheLevelShownAreHeld)
{
    OpenAndPlay();
    TStageList& stages = StagesOfMode(0);
    ASSERT_GE(FrameInfos().size(), 3u) << "the shipped content has frames of several sizes";
    for (size_t s = 0; s < stages.size(); ++s)
        for (size_t l = 0; l < stages[s]->mLevels.size(); ++l)
        {
            const auto* level = static_cast<const TLevelInfoMosaic*>(stages[s]->mLevels[l]);
            SCOPED_TRACE(level->mFilename);
            Board()->StartLevel(int32_t(s), int32_t(l));
            ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
            const std::string shown = level->mFrame.empty() ? stages[s]->mFrame : level->mFrame;
            // The secret frame only where the level has secrets.
            const std::string secret = level->mSecrets.empty()            ? std::string()
                                       : level->mFramePocket.empty() ? stages[s]->mFrame
                                                                     : level->mFramePocket;
            // Frame records may share a picture (each level's own frame has
            // its stage's frame picture): a picture is held exactly when a
            // frame in use names it.
            std::set<std::string> held;
            for (const TFrameInfo& frame : FrameInfos())
                if (frame.mId == shown || frame.mId == secret)
                    held.insert({frame.mFrameImage.mImageName, frame.mBackImage.mImageName});
            for (const TFrameInfo& frame : FrameInfos())
                for (const std::string& picture : {frame.mFrameImage.mImageName, frame.mBackImage.mImageName})
                    EXPECT_EQ(TTextureCache::HasLiveEntry(picture), held.count(picture) == 1)
                        << frame.mId << " " << picture;
        }
}

} // namespace
