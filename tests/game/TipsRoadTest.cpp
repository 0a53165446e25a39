// A new player's first stage with the tips watched on every frame.
#include "game/SecretTipsFixture.h"

#include "game/HelpWindow.h"
#include "mosaic/MosaicItem.h"
#include "ui/MyImage.h"

namespace {

// A new player's road through the first stage, played with the pointer as a
// player plays: colours picked on their images, rows painted in strokes, the
// chain cell's secret opened and painted, the help pages closed, and clicks
// going on while tips come and go. Every frame is watched.
class TipsRoadTest : public SecretTipsTest
{
protected:
    void Press(int32_t code, int32_t x, int32_t y, int32_t value)
    {
        TGameCursors::Instance()->mPointerX = x;
        TGameCursors::Instance()->mPointerY = y;
        Send(code, x, y, value);
    }

    // A stroke over a run of cells, then a little play time.
    void StrokeCells(const MosaicItem_t* from, const MosaicItem_t* to)
    {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        CellCentre(from, x0, y0);
        CellCentre(to, x1, y1);
        Press(kInputMove, x0, y0, 0);
        Press(kInputLeftDown, x0, y0, 1);
        Press(kInputMove, x1, y1, 0);
        Press(kInputLeftUp, x1, y1, 1);
        RunFor(0.05f);
    }

    void ClickPoint(int32_t x, int32_t y)
    {
        Press(kInputMove, x, y, 0);
        Press(kInputLeftDown, x, y, 1);
        Press(kInputLeftUp, x, y, 1);
        RunFor(0.05f);
    }

    // The colour picked on its image, as a player picks it.
    void PickColour(int32_t colour)
    {
        const auto& images = Inside(Board()).mColorImages;
        if (colour < 1 || size_t(colour) > images.size())
            return;
        const TMyImage* image = images[size_t(colour - 1)];
        ClickPoint(image->mX + 20, image->mY + 20);
    }

    // The help page, when it comes, closed on its own button.
    void CloseHelp()
    {
        auto help = [] {
            return static_cast<THelpWindow*>(TMyWindowManager::Instance()->FindWindowById(kHelpDialogId));
        };
        if (!RunUntil([&] { return help() && help()->GetFlightState() == kFlyStaying; }, 2.5f))
            return;
        int32_t x = 0, y = 0;
        help()->mCloseButton->GetAbsolutePosition(x, y);
        ClickPoint(x + help()->mCloseButton->mW / 2, y + help()->mCloseButton->mH / 2);
        RunUntil([&] { return !help(); }, 3.0f);
    }

    // One pass over the layout's runs of each colour not yet painted; the
    // action runs after every stroke. False when nothing was left to paint.
    // A chain cell's run goes first: a level's first stroke may open it.
    bool PaintPass(MosaicLayout_t* layout, const std::function<void()>& afterStroke)
    {
        bool stroked = false;
        for (int32_t r = 0; r < layout->mRows; ++r)
            for (int32_t c = 0; c < layout->mCols; ++c)
            {
                const MosaicItem_t* cell = layout->Cell(r, c);
                if (cell->mSecretIndex < 0 || !cell->mVisible || cell->mSolution <= 0 || cell->mValue == cell->mSolution)
                    continue;
                int32_t from = c;
                while (from > 0 && layout->Cell(r, from - 1)->mSolution == cell->mSolution &&
                       layout->Cell(r, from - 1)->mValue != cell->mSolution)
                    --from;
                if (layout->GetCurrentBrushValue().value != cell->mSolution)
                    PickColour(cell->mSolution);
                StrokeCells(layout->Cell(r, from), cell);
                stroked = true;
                afterStroke();
            }
        for (int32_t colour = 1; colour <= int32_t(layout->mColorClues.size()); ++colour)
            for (int32_t r = 0; r < layout->mRows; ++r)
                for (int32_t c = 0; c < layout->mCols; ++c)
                {
                    if (Board()->GetActiveLayout() != layout || Board()->GetState() != kBoardPlaying)
                        return stroked;
                    const MosaicItem_t* cell = layout->Cell(r, c);
                    if (!cell->mVisible || cell->mSolution != colour || cell->mValue == colour)
                        continue;
                    int32_t end = c;
                    while (end + 1 < layout->mCols && layout->Cell(r, end + 1)->mSolution == colour)
                        ++end;
                    if (layout->GetCurrentBrushValue().value != colour)
                        PickColour(colour);
                    StrokeCells(cell, layout->Cell(r, end));
                    stroked = true;
                    c = end;
                    afterStroke();
                }
        return stroked;
    }

    // The secret behind the painted chain cell opened and painted; a tip
    // that comes meanwhile is clicked through.
    void PlayTheSecret(MosaicLayout_t* layout, MosaicLayout_t* secret)
    {
        for (int attempt = 0; attempt < 4 && layout->mActiveSecret != secret; ++attempt)
        {
            int32_t x = 0, y = 0;
            CellCentre(secret->mOpener, x, y);
            ClickPoint(x, y);
        }
        if (layout->mActiveSecret != secret)
            return;
        // The logic tip comes a second after the opening: the next colour
        // is picked while it is up.
        RunFor(1.4f);
        for (int pass = 0; pass < 6 && !secret->CheckSolved(); ++pass)
        {
            if (layout->mActiveSecret != secret)
                return;
            PaintPass(secret, [] {});
        }
        RunUntil([&] { return layout->mActiveSecret == nullptr; }, 2.0f);
    }

    void PlayLevel(int32_t level)
    {
        MosaicLayout_t* layout = Layout();
        CloseHelp();
        auto openChainSecret = [&] {
            for (MosaicLayout_t* secret : layout->mSecrets)
                if (secret->mOpener && secret->mOpener->mChainState == 1 && !secret->CheckSolved() &&
                    !layout->mActiveSecret)
                    PlayTheSecret(layout, secret);
        };
        for (int pass = 0; pass < 4; ++pass)
        {
            SCOPED_TRACE("level " + std::to_string(level + 1) + ", pass " + std::to_string(pass));
            if (!PaintPass(layout, openChainSecret))
                break;
            openChainSecret();
        }
        RunFor(1.0f);
    }
};

TEST_F(TipsRoadTest, EveryStepOnScreenSpeaksOfWhatIsThere)
{
    struct Road
    {
        const char* name;
        std::vector<int32_t> levels;
    };
    const Road roads[] = {
        {"the first stage in order", {0, 1, 2, 3, 4}},
        {"the third level before the second", {0, 2, 1, 3, 4}},
    };
    TUserInfo* user = TUserInfo::Instance();
    std::string road;
    std::vector<std::string> faults;
    std::vector<std::string> shownSteps;
    // The step logged as shown that has not been seen on the screen yet.
    std::string waiting;
    size_t logRead = 0;
    auto note = [&](const std::string& fault) {
        if (faults.size() < 20)
            faults.push_back(road + ": " + fault);
    };
    mAfterStep = [&] {
        TBoardMahjong* board = Board();
        if (!board)
            return;
        const std::string log = NewLogLines();
        const std::string marker = "show tutorial ";
        std::vector<std::string> logged;
        for (size_t at = log.find(marker, logRead); at != std::string::npos; at = log.find(marker, at + 1))
        {
            const size_t end = log.find('\n', at);
            logged.push_back(log.substr(at + marker.size(), end - at - marker.size()));
            logRead = end == std::string::npos ? log.size() : end;
        }
        for (const std::string& step : logged)
        {
            if (!waiting.empty())
                note("\"" + waiting + "\" was logged as shown but never reached the screen (then \"" + step +
                     "\")");
            waiting = step;
            shownSteps.push_back(step);
        }
        const TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing();
        const bool listed = tutorial && TMyWindowManager::Instance()->IsOverlay(tutorial);
        MosaicLayout_t* layout = board->GetLayout();
        if (!listed)
        {
            // No step holds the picture or its secrets.
            if (!layout->mEnabled)
                note("the picture refuses strokes with no step up");
            for (const MosaicLayout_t* secret : layout->mSecrets)
                if (!secret->mEnabled)
                    note("a secret refuses strokes with no step up");
        }
        if (!listed || !tutorial->mVisible || tutorial->mAlpha <= 0.0f || tutorial->mStepDone)
            return;
        const std::string& step = tutorial->mStepName;
        if (step == waiting)
            waiting.clear();
        bool chainPainted = false;
        for (auto& row : layout->mGrid)
            for (const MosaicItem_t* cell : row)
                chainPainted |= cell->mChainState == 1;
        if ((step == "TipLogicMode" || step == "TipClickToCloseBoard") && !layout->mActiveSecret)
            note("\"" + step + "\" on screen with no secret open");
        if (step == "TipSecretSkip" && !board->SkipSecretButtonShown())
            note("\"" + step + "\" on screen without its button");
        if (step == "TipChainCell" && !chainPainted)
            note("\"" + step + "\" on screen without a painted chain cell");
    };
    for (const Road& r : roads)
    {
        road = r.name;
        SCOPED_TRACE(road);
        // A new player: no tip seen, no help page, no secret opened yet.
        user->mPairs.clear();
        for (TModeProgress& mode : user->mModes)
            mode.mTipsShown.fill(false);
        user->mLayoutChanges = 0;
        TModeProgress& progress = user->CurrentMode();
        progress.mStage = 0;
        progress.mLevel = r.levels.front();
        if (!TMyWindowManager::Instance()->FindWindowById(kBoardWindowId))
            OpenAndPlay();
        for (const int32_t level : r.levels)
        {
            if (Board()->GetLevelIndex() != level || Board()->GetStageIndex() != 0 || &level != &r.levels.front())
            {
                if (TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing())
                    tutorial->Reset(0.0f);
                Board()->StartLevel(0, level);
            }
            // The help page of a new game kind may stand in the way.
            for (int i = 0; i < 4 && Board()->GetState() != kBoardPlaying; ++i)
            {
                CloseHelp();
                RunUntil([&] { return Board()->GetState() == kBoardPlaying; }, 5.0f);
            }
            ASSERT_EQ(Board()->GetState(), kBoardPlaying) << level;
            PlayLevel(level);
        }
        RunFor(1.0f);
        if (!waiting.empty())
            note("\"" + waiting + "\" was logged as shown but never reached the screen");
        waiting.clear();
    }
    mAfterStep = nullptr;
    std::string all;
    for (const std::string& step : shownSteps)
        all += step + " ";
    // The road teaches what it was built to teach.
    for (const char* step : {"TipHint", "TipChainCell", "TipLogicMode", "TipClickToCloseBoard", "TipSecretSkip"})
        EXPECT_NE(all.find(step), std::string::npos) << step << " never shown; shown: " << all;
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

} // namespace
