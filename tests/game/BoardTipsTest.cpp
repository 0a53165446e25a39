// The board's tutorial tips on the bundled content: every request of the
// board's table, the three timed sequences, the picture lock, and the help
// page shown once per campaign.
#include "game/ScreenFixture.h"
#include "game/SecretTipsFixture.h"

#include "game/HelpWindow.h"
#include "mosaic/MosaicItem.h"
#include "ui/MyImage.h"

namespace {

class BoardTipsTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        AddTutorialSteps(BoardTipKeys());
        WriteFile("assets/ui/help.xml", R"(<ui><object name="window" type="flywindow" x="683" y="384" time="0"
            stay="-1" w="300" h="200"/><object name="help_prev" type="button" w="10" h="10" id="1"/>
            <object name="help_close" type="button" x="20" w="10" h="10" id="2"/>
            <object name="help_next" type="button" x="40" w="10" h="10" id="3"/></ui>)");
        WriteFile("assets/help.xml", "<help><page/><page/><page/></help>");
    }

    // Plays up to the first stroke, then forgets every tip the player saw.
    TBoardMahjong* PlayFresh()
    {
        OpenAndPlay();
        Forget();
        return Board();
    }

    void Forget() { TUserInfo::Instance()->mPairs.clear(); }

    // The shipped level with a secret played, and its secret marked open as
    // the layout marks it: the secret's tips speak of an open secret.
    MosaicLayout_t* OpenedSecret(TBoardMahjong* board)
    {
        board->StartLevel(0, 3);
        EXPECT_TRUE(RunUntil([&] { return board->GetState() == kBoardPlaying; }));
        MosaicLayout_t* layout = Layout();
        EXPECT_FALSE(layout->mSecrets.empty());
        if (layout->mSecrets.empty())
            return nullptr;
        layout->mActiveSecret = layout->mSecrets[0];
        return layout->mSecrets[0];
    }
    void Seen(const std::string& key) { TUserInfo::Instance()->AddPair("IHelpShown", key); }

    // Steps the board's own tutorial timer as the play step does.
    void RunTutorialTimer(float seconds)
    {
        for (float t = 0.0f; t + 0.008f < seconds; t += 0.016f)
            Inside(Board()).mTutorialTimer.Update(0.016f);
    }

    // Ends the step on screen at once (its listener hears it is done)
    // without any play time passing.
    void Acknowledge()
    {
        if (TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing())
            tutorial->Reset(0.0f);
    }
};

using Steps = std::vector<std::string>;

struct TipRow
{
    const char* name;
    int gameType, stage, level;
    std::vector<std::string> seen;
    std::function<void(TBoardMahjong*)> event;
    Steps expected;
};

TEST_F(BoardTipsTest, EachRowOfTheRequestTable)
{
    auto applied = [](TBoardMahjong* b) { b->TipsOnCellsApplied(); };
    auto helpClosed = [](TBoardMahjong* b) { b->OnFlyWindowClosed(nullptr, kHelpWindowId, 0); };
    const TipRow rows[] = {
        {"cells applied: the hint tip", 0, 0, 0, {}, applied, {"TipHint"}},
        {"cells applied: tileset tip past level 0", 0, 1, 1, {"TipHint"}, applied, {"TipChangeTileset"}},
        {"never the tileset tip on level 0", 0, 1, 0, {"TipHint"}, applied, {}},
        {"no tileset tip for game type 6", 6, 1, 1, {"TipHint"}, applied, {}},
        {"game type 14 has it", 14, 1, 1, {"TipHint"}, applied, {"TipChangeTileset"}},
        {"a tip seen is not shown again", 0, 0, 0, {"TipHint"}, applied, {}},
        {"maze solved on level index 2", 6, 0, 2, {}, [](TBoardMahjong* b) { b->OnLayoutSolved(nullptr); },
         {"TipLabirythmMode"}},
        {"maze solved elsewhere", 6, 0, 1, {}, [](TBoardMahjong* b) { b->OnLayoutSolved(nullptr); }, {}},
        {"chain cell opened on stage 0 level 2", 0, 0, 2, {},
         [](TBoardMahjong* b) {
             MosaicItem_t cell;
             cell.mChainState = 1;
             b->OnCellOpened(&cell);
         },
         {"TipChainCell"}},
        {"a plain cell teaches nothing", 0, 0, 2, {},
         [](TBoardMahjong* b) {
             MosaicItem_t cell;
             b->OnCellOpened(&cell);
         },
         {}},
        {"help closed: mix colours on stage 0 level 4", 8, 0, 4, {"TipChangeColor"}, helpClosed,
         {"TipMixColorsMode"}},
        {"help closed: the Roman numbers", 5, 1, 1, {"TipChangeColor"}, helpClosed, {"TipRomeMode"}},
    };
    TBoardMahjong* board = PlayFresh();
    for (const TipRow& row : rows)
    {
        Forget();
        for (const std::string& key : row.seen)
            Seen(key);
        Inside(board).mGameType = row.gameType;
        Inside(board).mStageIndex = row.stage;
        Inside(board).mLevelIndex = row.level;
        ShownSteps();
        row.event(board);
        EXPECT_EQ(ShownSteps(), row.expected) << row.name;
        Acknowledge();
    }
    // The Roman tip is not for experts.
    Forget();
    Seen("TipChangeColor");
    TUserInfo::Instance()->mDifficulty = 2;
    Inside(board).mGameType = 5;
    board->OnFlyWindowClosed(nullptr, kHelpWindowId, 0);
    EXPECT_TRUE(ShownSteps().empty());
}

TEST_F(BoardTipsTest, TimerTagsAskForTheirSteps)
{
    const std::pair<int, const char*> tags[] = {{1, "TipLabirythmModeMove"},
                                                {2, "TipLogicMode"},
                                                {3, "TipClickToCloseBoard"},
                                                {4, "TipLabirythmModeSkip"},
                                                {5, "TipSecretSkip"}};
    TBoardMahjong* board = PlayFresh();
    // The secret's tips speak of an open secret, the skip tip of the
    // skip-secret button: both stand here.
    ASSERT_NE(OpenedSecret(board), nullptr);
    TMyButton* skip = Inside(board).mSkipSecretButton;
    ASSERT_NE(skip, nullptr);
    skip->mVisible = true;
    for (auto [tag, key] : tags)
    {
        ShownSteps();
        board->StartTutorialTimer(tag, 0.2f);
        RunTutorialTimer(0.1f);
        EXPECT_TRUE(ShownSteps().empty()) << tag;
        RunTutorialTimer(0.15f);
        EXPECT_EQ(ShownSteps(), Steps{key}) << tag;
        Acknowledge();
        EXPECT_TRUE(board->GetActiveLayout()->mEnabled) << tag;
    }
    board->StartTutorialTimer(9, 0.1f);
    RunTutorialTimer(0.2f);
    EXPECT_TRUE(ShownSteps().empty());
    // Gone before its timer ends, the button takes its tip with it.
    Forget();
    board->StartTutorialTimer(5, 0.2f);
    skip->mVisible = false;
    RunTutorialTimer(0.3f);
    EXPECT_TRUE(ShownSteps().empty());
}

TEST_F(BoardTipsTest, FirstSecretLocksThePictureUntilTheLogicTipIsDone)
{
    TBoardMahjong* board = PlayFresh();
    MosaicLayout_t* secret = OpenedSecret(board);
    ASSERT_NE(secret, nullptr);
    MosaicLayout_t* layout = board->GetLayout();
    ShownSteps();
    board->OnActiveLayoutChanged(secret);
    RunTutorialTimer(0.9f);
    EXPECT_TRUE(ShownSteps().empty());
    RunTutorialTimer(0.2f);
    EXPECT_EQ(ShownSteps(), Steps{"TipLogicMode"});
    EXPECT_FALSE(secret->mEnabled) << "the picture is locked while the tip is up";
    Acknowledge();
    EXPECT_TRUE(secret->mEnabled);
    RunTutorialTimer(0.35f);
    EXPECT_EQ(ShownSteps(), Steps{"TipClickToCloseBoard"});
    Acknowledge();
    // The return from a player's first secret counts a second change, but
    // the main picture has no skip button, so no skip tip comes.
    Seen("TipLogicMode");
    TUserInfo::Instance()->mLayoutChanges = 1;
    layout->mActiveSecret = nullptr;
    board->OnActiveLayoutChanged(layout);
    EXPECT_EQ(TUserInfo::Instance()->mLayoutChanges, 2);
    RunTutorialTimer(0.55f);
    EXPECT_TRUE(ShownSteps().empty());
}

TEST_F(BoardTipsTest, ARefusedLogicTipNeverLocksThePicture)
{
    TBoardMahjong* board = PlayFresh();
    MosaicLayout_t* secret = OpenedSecret(board);
    ASSERT_NE(secret, nullptr);
    MosaicLayout_t* layout = board->GetLayout();
    ShowTutorial("TipHint", true, -1, "");
    for (int i = 0; i < 30; ++i)
        TMyWindowManager::Instance()->Update(0.016f);
    ShownSteps();
    board->OnActiveLayoutChanged(secret);
    RunTutorialTimer(1.1f);
    EXPECT_TRUE(ShownSteps().empty()) << "refused: another step is up";
    EXPECT_TRUE(layout->mEnabled && secret->mEnabled) << "no step holds the picture";
    // A lock whose step ends by another path still lets go.
    Inside(board).mTipLocked = true;
    layout->SetEnabled(false);
    Acknowledge();
    EXPECT_TRUE(layout->mEnabled);
}

// The secret closes (a click beside it) while one of its tips is up or on
// its way: the tip goes unrecorded, nothing more comes about the closed
// secret, the picture takes strokes, and the next opening teaches it again.
TEST_F(BoardTipsTest, ASecretThatClosesTakesItsTipsWithIt)
{
    struct Row
    {
        const char* name;
        int32_t tag;      // the timer started as the secret's sequence starts it
        float before;     // play time before the secret closes
        const char* step; // the step that comes at the next opening
    };
    const Row rows[] = {
        {"the logic tip on its timer", 2, 0.5f, "TipLogicMode"},
        {"the logic tip up", 2, 1.2f, "TipLogicMode"},
        {"the closing tip on its timer", 3, 0.1f, "TipClickToCloseBoard"},
        {"the closing tip up", 3, 0.4f, "TipClickToCloseBoard"},
    };
    TBoardMahjong* board = PlayFresh();
    MosaicLayout_t* secret = OpenedSecret(board);
    ASSERT_NE(secret, nullptr);
    MosaicLayout_t* layout = board->GetLayout();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Acknowledge();
        Forget();
        if (row.tag == 3)
            Seen("TipLogicMode");
        layout->mActiveSecret = secret;
        ShownSteps();
        board->StartTutorialTimer(row.tag, row.tag == 2 ? 1.0f : 0.3f);
        RunTutorialTimer(row.before);
        const bool up = !ShownSteps().empty();
        ASSERT_EQ(up, row.before > (row.tag == 2 ? 1.0f : 0.3f));
        // What the layout does on a press beside the open secret.
        layout->mActiveSecret = nullptr;
        board->OnSecretClosed(secret);
        const TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing();
        EXPECT_FALSE(tutorial && tutorial->IsStepUp() && !tutorial->mStepDone) << "taken away";
        for (int i = 0; i < 120; ++i)
        {
            Inside(board).mTutorialTimer.Update(0.016f);
            TMyWindowManager::Instance()->Update(0.016f);
        }
        EXPECT_TRUE(ShownSteps().empty()) << "nothing more about the closed secret";
        EXPECT_FALSE(TUserInfo::Instance()->HasPair("IHelpShown", row.step)) << "not recorded";
        EXPECT_TRUE(layout->mEnabled && secret->mEnabled) << "the picture takes strokes";
        // The next opening.
        layout->mActiveSecret = secret;
        board->StartTutorialTimer(row.tag, 0.1f);
        RunTutorialTimer(0.2f);
        EXPECT_EQ(ShownSteps(), Steps{row.step}) << "comes at a later opening";
    }
    Acknowledge();
    layout->mActiveSecret = nullptr;
}

TEST_F(BoardTipsTest, TheLabyrinthSequence)
{
    TBoardMahjong* board = PlayFresh();
    Inside(board).mGameType = 6;
    Inside(board).mLevelIndex = 2;
    board->OnLayoutSolved(nullptr);
    EXPECT_EQ(ShownSteps(), Steps{"TipLabirythmMode"});
    Acknowledge();
    RunTutorialTimer(0.35f);
    EXPECT_EQ(ShownSteps(), Steps{"TipLabirythmModeMove"});
    Acknowledge();
    RunTutorialTimer(0.4f);
    EXPECT_TRUE(ShownSteps().empty());
    RunTutorialTimer(0.15f);
    EXPECT_EQ(ShownSteps(), Steps{"TipLabirythmModeSkip"});
    Inside(board).mGameType = 0;
}

TEST_F(BoardTipsTest, GuideLineTipPastTenPercentOnTheFirstLevel)
{
    TBoardMahjong* board = PlayFresh();
    Inside(board).mStageIndex = 0;
    Inside(board).mLevelIndex = 0;
    Seen("TipHint");
    board->OnCellsApplied(0);
    EXPECT_TRUE(ShownSteps().empty()) << "nothing painted yet";
    MosaicLayout_t* layout = board->GetLayout();
    int painted = 0;
    for (auto& row : layout->mGrid)
        for (MosaicItem_t* cell : row)
            if (cell->mVisible && cell->mSolution > 0 && painted * 100 < layout->mItemCount * 30)
            {
                cell->mValue = cell->mAppliedValue = cell->mSolution;
                ++painted;
            }
    ASSERT_GT(layout->GetCompletePercent(), 10);
    board->OnCellsApplied(0);
    EXPECT_EQ(ShownSteps(), Steps{"TipShowVHLines"});
}

TEST_F(BoardTipsTest, EachHelpPageOncePerCampaignAcrossRestarts)
{
    TModeProgress& progress = TUserInfo::Instance()->CurrentMode();
    progress.mTipsShown.fill(false);
    TRoomWindow* window = OpenBoardWindow();
    (void)window;
    ASSERT_TRUE(RunUntil([&] { return Board() && Board()->GetState() == kBoardPlaying; }));
    auto* help = static_cast<THelpWindow*>(TMyWindowManager::Instance()->FindWindowById(kHelpDialogId));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->mSinglePage);
    EXPECT_EQ(help->mBook.mCurrentPage, 0);
    EXPECT_FALSE(help->mPrevButton->mVisible);
    EXPECT_FALSE(help->mNextButton->mVisible);
    EXPECT_TRUE(help->mCloseButton->mVisible);
    EXPECT_NEAR(help->mStartDelay, 1.5f, 0.05f) << "starts after 1.5 s";
    EXPECT_TRUE(progress.mTipsShown[0]);
    help->OnButtonClick(-1, help, 2, help->mCloseButton);
    ASSERT_TRUE(RunUntil([&] { return !TMyWindowManager::Instance()->FindWindowById(kHelpDialogId); }, 5.0f));
    Board()->StartLevel(Board()->GetStageIndex(), Board()->GetLevelIndex());
    ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
    EXPECT_EQ(TMyWindowManager::Instance()->FindWindowById(kHelpDialogId), nullptr) << "once per campaign";
}

// The player plays the level again from the game menu while the logic tip's
// timer and a solved secret's delay run: neither reaches into the new level.
TEST_F(BoardTipsTest, ALevelStartStopsTheTutorialTimerAndTheSecretDelay)
{
    TBoardMahjong* board = PlayFresh();
    for (const std::string& key : BoardTipKeys())
        if (key != "TipLogicMode")
            Seen(key);
    // The shipped level with a secret.
    board->StartLevel(0, 3);
    ASSERT_TRUE(RunUntil([&] { return board->GetState() == kBoardPlaying; }));
    MosaicLayout_t* layout = Layout();
    ASSERT_FALSE(layout->mSecrets.empty());
    MosaicLayout_t* secret = layout->mSecrets[0];
    // What the layout reports when a secret opens and when it is solved.
    layout->mActiveSecret = secret;
    board->OnActiveLayoutChanged(secret);
    secret->SetSolved();
    board->OnCellsApplied(0);
    ASSERT_FALSE(Inside(board).mTutorialTimer.mFinished);
    ASSERT_FALSE(Inside(board).mSecretDelay.mFinished);

    ReplayFromTheGameMenu();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Inside(board).mTutorialTimer.mFinished);
    EXPECT_TRUE(Inside(board).mSecretDelay.mFinished);
    ShownSteps();
    ASSERT_TRUE(RunUntil([&] { return board->GetState() == kBoardPlaying; }));
    RunFor(2.0f);
    EXPECT_EQ(ShownSteps(), Steps{});
    EXPECT_TRUE(Layout()->mEnabled) << "no tip locks the new level";
}

TEST_F(BoardTipsTest, EveryConditionalTipIsReachableOnTheShippedStages)
{
    auto level = [](size_t stage, size_t index) -> const TLevelInfoMosaic* {
        const TStageList& stages = Stages();
        if (stage >= stages.size() || index >= stages[stage]->mLevels.size() || stages[stage]->mLevels[index]->mKind != 3)
            return nullptr;
        return static_cast<const TLevelInfoMosaic*>(stages[stage]->mLevels[index]);
    };
    // A chain cell on stage 0, level index 2.
    ASSERT_NE(level(0, 2), nullptr);
    EXPECT_FALSE(level(0, 2)->mSecretPoints.empty()) << "TipChainCell";
    // The mixed colours on stage 0, level index 4.
    ASSERT_NE(level(0, 4), nullptr);
    EXPECT_EQ(level(0, 4)->mLayType, 8) << "TipMixColorsMode";
    bool labyrinth = false, rome = false, tileset = false;
    for (size_t s = 0; s < Stages().size(); ++s)
        for (size_t i = 0; i < Stages()[s]->mLevels.size(); ++i)
            if (const TLevelInfoMosaic* l = level(s, i))
            {
                labyrinth |= l->mLayType == 6 && i == 2;
                rome |= l->mLayType == 5;
                tileset |= i > 0 && (l->mLayType == 0 || l->mLayType == 1 || l->mLayType == 5 || l->mLayType == 14);
            }
    EXPECT_TRUE(labyrinth) << "TipLabirythmMode and its sequence";
    EXPECT_TRUE(rome) << "TipRomeMode";
    EXPECT_TRUE(tileset) << "TipChangeTileset";
}

} // namespace

namespace {

TEST_F(SecretTipsTest, ClickToGoOnOverAnOpenSecretLeavesTheSecretOpen)
{
    TUserInfo* user = TUserInfo::Instance();
    user->mPairs.clear();
    for (const std::string& key : BoardTipKeys())
        if (key != "TipLogicMode" && key != "TipClickToCloseBoard")
            user->AddPair("IHelpShown", key);
    TModeProgress& progress = user->CurrentMode();
    progress.mStage = 0;
    progress.mLevel = 3;
    OpenAndPlay();
    MosaicLayout_t* layout = Layout();
    MosaicLayout_t* secret = OpenTheSecret();
    ASSERT_NE(secret, nullptr);

    for (const char* step : {"TipLogicMode", "TipClickToCloseBoard"})
    {
        SCOPED_TRACE(step);
        TMyTutorialWindow* tutorial = StepUp();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_EQ(tutorial->mStepName, step);
        TMyWindow* goOn = tutorial->mSecondText;
        ASSERT_TRUE(goOn && goOn->mVisible);
        int32_t x = 0;
        int32_t y = 0;
        goOn->GetAbsolutePosition(x, y);
        ClickAt(x + goOn->mW / 2, y + goOn->mH / 2);
        RunFor(0.5f);
        EXPECT_TRUE(user->HasPair("IHelpShown", step)) << "the click ends the step";
        EXPECT_EQ(layout->mActiveSecret, secret) << "the tip's click closed the secret";
    }
    // A click on the picture beside the secret still closes it.
    MosaicItem_t* beside = nullptr;
    for (auto& row : layout->mGrid)
        for (MosaicItem_t* cell : row)
            if (!beside && cell->mVisible && !secret->HitTest(cell->mX + cell->mWidth / 2, cell->mY + cell->mHeight / 2))
                beside = cell;
    ASSERT_NE(beside, nullptr);
    ClickAt(beside->mX + beside->mWidth / 2, beside->mY + beside->mHeight / 2);
    EXPECT_TRUE(RunUntil([&] { return layout->mActiveSecret == nullptr; }, 2.0f));
}

// The skip tip is about the skip-secret button: it shows only while the
// button stands (from a player's second secret on), and a tip still on its
// way when the secret closes stays away. The fourth level is played again
// for each row with the player's secrets counter set.
TEST_F(SecretTipsTest, TheSkipTipShowsOnlyWhileItsButtonDoes)
{
    enum Then
    {
        kSolve,
        kWait,
        kSkipAtOnce,
        // The stroke that finishes the secret came just before the tip: the
        // secret closes a moment later with the tip up.
        kFinishedUnderTheTip
    };
    struct Row
    {
        const char* name;
        int32_t secretsBefore;
        Then then;
        bool shows;
    };
    const Row rows[] = {
        {"a player's first secret, solved: the button never shows", 0, kSolve, false},
        {"a later secret: the button stands", 2, kWait, true},
        {"a later secret skipped before the tip comes", 2, kSkipAtOnce, false},
        {"a later secret finished with the tip up", 4, kFinishedUnderTheTip, true},
    };
    TUserInfo* user = TUserInfo::Instance();
    TModeProgress& progress = user->CurrentMode();
    progress.mStage = 0;
    progress.mLevel = 3;
    OpenAndPlay();
    auto skipShown = [this] {
        const TMyButton* skip = Inside(Board()).mSkipSecretButton;
        return skip && skip->mVisible;
    };
    // Watched every frame: each request the tutorial took, and the step as
    // it stands on the screen.
    int shown = 0;
    int withoutButton = 0;
    size_t logRead = 0;
    mAfterStep = [&] {
        const std::string log = NewLogLines();
        const std::string line = "show tutorial TipSecretSkip";
        for (size_t at = log.find(line, logRead); at != std::string::npos; at = log.find(line, at + 1))
        {
            ++shown;
            withoutButton += skipShown() ? 0 : 1;
            logRead = at + line.size();
        }
        const TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing();
        if (tutorial && tutorial->mVisible && tutorial->mAlpha > 0.0f && !tutorial->mStepDone &&
            tutorial->mStepName == "TipSecretSkip" && !skipShown())
            ++withoutButton;
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        if (&row != rows)
        {
            ReplayFromTheGameMenu();
            ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
        }
        user->mPairs.clear();
        for (const std::string& key : BoardTipKeys())
            if (key != "TipSecretSkip")
                user->AddPair("IHelpShown", key);
        user->mLayoutChanges = row.secretsBefore;
        shown = withoutButton = 0;
        MosaicLayout_t* layout = Layout();
        MosaicLayout_t* secret = OpenTheSecret();
        ASSERT_NE(secret, nullptr);
        EXPECT_EQ(skipShown(), row.secretsBefore > 0) << "the button from the second opening on";
        if (row.then == kSkipAtOnce)
        {
            ASSERT_TRUE(skipShown());
            const TMyButton* skip = Inside(Board()).mSkipSecretButton;
            ClickAt(skip->GetCenterX(), skip->GetCenterY());
        }
        else if (row.then == kFinishedUnderTheTip)
        {
            ASSERT_TRUE(RunUntil([&] { return shown > 0; }, 2.0f));
            secret->SetSolved();
            Board()->OnCellsApplied(0);
        }
        else if (row.then == kSolve)
        {
            for (auto& cells : secret->mGrid)
                for (MosaicItem_t* cell : cells)
                    if (cell->mSolution > 0 && cell->mValue != cell->mSolution)
                    {
                        Brush(cell->mSolution);
                        Click(cell);
                    }
        }
        if (row.then != kWait)
        {
            EXPECT_TRUE(RunUntil([&] { return layout->mActiveSecret == nullptr; }, 3.0f)) << "the secret closes";
        }
        RunFor(2.0f);
        EXPECT_EQ(withoutButton, 0) << "the tip spoke of a button that is not there";
        EXPECT_EQ(shown, row.shows ? 1 : 0);
        if (TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing())
            tutorial->Reset(0.0f);
    }
    mAfterStep = nullptr;
}

} // namespace

namespace {

// What a player can see of the fourth level after a click: the secret open
// or not, the brush, the cells painted on the picture and on its secret.
std::string BoardOutcome(TBoardMahjong* board)
{
    MosaicLayout_t* layout = board->GetLayout();
    auto painted = [](const MosaicLayout_t* l) {
        int count = 0;
        for (auto& row : l->mGrid)
            for (const MosaicItem_t* cell : row)
                count += cell->mValue > 0 ? 1 : 0;
        return count;
    };
    std::string out = "secret " + std::string(layout->mActiveSecret ? "open" : "closed");
    out += ", brush " + std::to_string(board->GetActiveLayout()->GetCurrentBrushValue().value);
    out += ", painted " + std::to_string(painted(layout));
    if (!layout->mSecrets.empty())
        out += "+" + std::to_string(painted(layout->mSecrets[0]));
    out += ", mistakes " + std::to_string(Inside(board).mMistakes);
    return out;
}

// A click with a step up does on the board what the same click does without
// one, and ends the step; a click on the step's panel does nothing there.
// Each case is played twice on a fresh fourth level: once with a step up,
// once without.
TEST_F(SecretTipsTest, AClickThroughAStepDoesOnTheBoardWhatItDoesWithoutOne)
{
    TUserInfo* user = TUserInfo::Instance();
    TModeProgress& progress = user->CurrentMode();
    progress.mStage = 0;
    progress.mLevel = 3;
    OpenAndPlay();
    // The step put up: one the fourth level never asks for itself.
    const std::string step = "TipChainCell";
    auto chain = [this] { return Layout()->mSecrets[0]->mOpener; };
    auto centre = [](const MosaicItem_t* cell) {
        return std::pair<int32_t, int32_t>{cell->mX + cell->mWidth / 2, cell->mY + cell->mHeight / 2};
    };
    // A colour image of the open secret: another colour than the brush when
    // the secret has one.
    auto otherColour = [this] {
        MosaicLayout_t* active = Board()->GetActiveLayout();
        const auto& images = Inside(Board()).mColorImages;
        const TMyImage* pick = nullptr;
        for (size_t i = 0; i < images.size() && i < active->mColorClues.size(); ++i)
            if (images[i]->mVisible && (!pick || int32_t(i) + 1 != active->GetCurrentBrushValue().value))
                pick = images[i];
        EXPECT_NE(pick, nullptr) << "no colour image";
        return pick ? std::pair<int32_t, int32_t>{pick->mX + 20, pick->mY + 20} : std::pair<int32_t, int32_t>{0, 0};
    };
    // An unpainted cell of the picture that the brush paints right, away
    // from where the step's panel stands.
    auto rightCell = [&]() -> std::pair<int32_t, int32_t> {
        MosaicLayout_t* active = Board()->GetActiveLayout();
        for (auto& row : active->mGrid)
            for (MosaicItem_t* cell : row)
                if (cell->mVisible && cell->mValue == 0 && cell != chain() &&
                    cell->mSolution == active->GetCurrentBrushValue().value && cell->mY + cell->mHeight < 560)
                    return centre(cell);
        ADD_FAILURE() << "no cell to paint";
        return {0, 0};
    };
    auto paintChain = [&] {
        Brush(chain()->mSolution);
        Click(chain());
    };
    auto openSecret = [&] { ASSERT_NE(OpenTheSecret(), nullptr); };
    struct Case
    {
        const char* name;
        std::function<void()> before;
        std::function<std::pair<int32_t, int32_t>()> where; // null: the step's panel
    };
    const Case cases[] = {
        {"a colour button with the secret open", openSecret, otherColour},
        {"a cell of the open secret", openSecret, rightCell},
        {"a cell of the picture", [] {}, rightCell},
        {"the painted chain cell", paintChain, [&] { return centre(chain()); }},
        {"the panel over the open secret", openSecret, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string outcomes[2];
        for (const bool withStep : {false, true})
        {
            if (!c.where && !withStep)
                continue;
            SCOPED_TRACE(withStep ? "with the step" : "without a step");
            if (TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing())
                tutorial->Reset(0.0f);
            ReplayFromTheGameMenu();
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(RunUntil([&] { return Board()->GetState() == kBoardPlaying; }));
            user->mPairs.clear();
            for (const std::string& key : BoardTipKeys())
                if (key != step)
                    user->AddPair("IHelpShown", key);
            c.before();
            ASSERT_FALSE(HasFatalFailure());
            RunFor(0.3f);
            int32_t x = 683;
            int32_t y = 640;
            if (withStep)
            {
                ShowTutorial(step, false, -1, "");
                TMyTutorialWindow* tutorial = StepUp();
                ASSERT_NE(tutorial, nullptr);
                x = tutorial->mX + tutorial->mW / 2;
                y = tutorial->mY + tutorial->mH / 2;
            }
            const std::string before = BoardOutcome(Board());
            if (c.where)
                std::tie(x, y) = c.where();
            if (withStep && c.where)
            {
                const TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing();
                ASSERT_FALSE(tutorial->mX <= x && x < tutorial->mX + tutorial->mW && tutorial->mY <= y &&
                             y < tutorial->mY + tutorial->mH)
                    << "the case's point lies under the panel";
            }
            ClickAt(x, y);
            RunFor(0.6f);
            outcomes[withStep ? 1 : 0] = BoardOutcome(Board());
            if (withStep)
            {
                const TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing();
                EXPECT_FALSE(tutorial && TMyWindowManager::Instance()->IsOverlay(tutorial) &&
                             tutorial->IsStepUp())
                    << "the click ends the step";
                if (!c.where)
                {
                    EXPECT_EQ(outcomes[1], before) << "the panel's click reaches nothing under it";
                }
            }
        }
        if (c.where)
        {
            EXPECT_EQ(outcomes[1], outcomes[0]);
        }
    }
}

} // namespace
