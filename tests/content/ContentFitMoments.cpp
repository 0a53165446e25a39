// The contrast pass's board moments: controls hidden at rest, checked where they show.
#include "content/ContentFit.h"
#include "content/FitChecker.h"

#include "content/BundledScreens.h"
#include "content/ContentContrast.h"
#include "support/BoardMahjongPeer.h"

#include "app/Settings.h"
#include "app/StringUtils.h"
#include "app/Xml.h"
#include "game/BoardMahjong.h"
#include "game/EffectBonusTime.h"
#include "game/LevelNameWindow.h"
#include "game/MapWindow.h"
#include "game/ContentNames.h"
#include "game/PageBook.h"
#include "game/RoomWindow.h"
#include "game/SelectTilesetPanel.h"
#include "game/SelectDifficultyModeWindow.h"
#include "graphics/FontRegistry.h"
#include "graphics/ImageFont.h"
#include "graphics/RenderHelpers.h"
#include "mosaic/DeziroVettings.h"
#include "mosaic/LevelInfo.h"
#include "mosaic/MosaicColorClues.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/StageInfo.h"
#include "mosaic/UserInfo.h"
#include "platform/Random.h"
#include "ui/ClassicWindow.h"
#include "ui/FlyWindow.h"
#include "ui/MyEditWindow.h"
#include "ui/MyTutorialWindow.h"
#include "ui/MyWindowManager.h"
#include "ui/SimpleTextImage.h"
#include "ui/UIInfoHolder.h"
#include "ui/UIWindowInfo.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <typeinfo>

// ------------------------------------------------------------- hidden controls

namespace {

// A moment of play in the first campaign the levels' pass does not meet:
// a second secret open shows its skip button, a solved maze its own; the
// tile button opens the tile panel with its previews; on Casual no clock
// runs. (The show-wire button has no moment: no level shows it yet.)
struct BoardMoment
{
    // The label that ends each problem line's place.
    const char* said;
    // Zero-based indices into the first campaign's stages and that stage's levels.
    int stage;
    int level;
    enum Moment
    {
        kRest,
        kSecondSecret,
        kMazeSolved
    } moment;
    bool tilePanel;
    bool casual;
};

// Rows on the same level differ only in whether the tile panel is open, so each control is checked
// both with and without the panel.
const BoardMoment kBoardMoments[] = {
    {"the tile panel open", 0, 0, BoardMoment::kRest, true, false},
    {"a second secret open", 0, 3, BoardMoment::kSecondSecret, false, false},
    {"a second secret open, the tile panel open", 0, 3, BoardMoment::kSecondSecret, true, false},
    {"the maze solved", 2, 2, BoardMoment::kMazeSolved, false, false},
    {"the maze solved, the tile panel open", 2, 2, BoardMoment::kMazeSolved, true, false},
    {"on Casual", 0, 0, BoardMoment::kRest, false, true},
};

// The controls that show only in some moments: what they cover is checked there.
bool HiddenAtRest(const std::string& name)
{
    // The rfind(…, 0) == 0 tests are prefix tests, so any name starting with mosaictilesets
    // counts.
    return name == "skipsecretbtn" || name == "skipmazebtn" || name == "showwirebtn" || name == "tile panel" ||
           name.rfind("mosaictilesets", 0) == 0;
}

// The panel and its previews, whose overlaps with each other are not reported.
bool OfTilePanel(const std::string& name)
{
    return name == "tile panel" || name.rfind("mosaictilesets", 0) == 0;
}

} // namespace

// The player's layout changes, rules and difficulty are saved first and restored at the end. Each
// row plays its level, sets up its moment and runs 60 frames. It then measures the board's texts
// and reports every overlap involving a control hidden at rest.
void FitChecker::MeasureBoardMoments()
{
    TUserInfo* user = TUserInfo::Instance();
    const int changes = user->mLayoutChanges;
    const TBaseDeziroVettings rules = user->mSettings;
    const int difficulty = user->mDifficulty;
    for (const BoardMoment& row : kBoardMoments)
    {
        user->mMode = 0;
        const TStageList& stages = StagesOfMode(0);
        // A row naming a stage or level past the catalogue gives a problem line instead of an
        // out-of-range read.
        if (size_t(row.stage) >= stages.size() || size_t(row.level) >= stages[size_t(row.stage)]->mLevels.size())
        {
            mMeter->Problem(std::string("board: no level for the moment ") + row.said);
            continue;
        }
        const std::string place = "stages stage " + std::to_string(row.stage + 1) + " level " +
                                  std::to_string(row.level + 1);
        // Levels outside the scope are skipped without a line.
        if (!PlaysLevel(place))
            continue;
        const auto& level =
            *static_cast<const TLevelInfoMosaic*>(stages[size_t(row.stage)]->mLevels[size_t(row.level)]);
        const std::string where = "board: " + place + " " + level.mFilename + " (" + row.said + ")";
        user->CurrentMode().mStage = row.stage;
        user->CurrentMode().mLevel = row.level;
        // Casual rows play on preset 0 at difficulty 0. Other rows put the saved rules back, so a
        // Casual row never carries over into the next.
        user->mSettings = row.casual ? TDifficultySettingsList::Instance()->GetPreset(0) : rules;
        user->mDifficulty = row.casual ? 0 : difficulty;
        // A null result means the level never came to play, and the row is dropped.
        TRoomWindow* window = PlayLevel(where, nullptr);
        if (!window)
            continue;
        TMyWindowManager* manager = TMyWindowManager::Instance();
        TBoardMahjong* board = TBoardMahjong::Existing();
        BoardMahjongPeer peer(*board);
        MosaicLayout_t* layout = board->GetLayout();
        if (row.moment == BoardMoment::kMazeSolved)
            board->OnLayoutSolved(layout);
        if (row.moment == BoardMoment::kSecondSecret)
        {
            if (layout->mSecrets.empty())
            {
                mMeter->Problem(where + ": the level has no secret");
                // The manager is destroyed before moving on, as at the end of every row.
                TMyWindowManager::Destroy();
                continue;
            }
            // The player opened a secret before: this is the second opening.
            user->mLayoutChanges = 1;
            // The first secret becomes the active layout, is opened, and the board is told of the
            // change.
            MosaicLayout_t* secret = layout->mSecrets[0];
            layout->mActiveSecret = secret;
            secret->OpenSecret();
            board->OnActiveLayoutChanged(secret);
        }
        TSelectTilesetPanel& panel = peer.mTilesetPanel;
        if (row.tilePanel)
        {
            // Opened by its button, with the pointer resting in it so it stays.
            board->OnButtonClick(0, nullptr, kSelectTilesetButtonId, peer.mSelectTilesetButton);
            manager->mLastX = int32_t(panel.mPicture.mX) + panel.mPicture.GetWidth() / 2;
            manager->mLastY = int32_t(panel.mPicture.mY) + 4;
        }
        // Sixty steps of 16 ms, nearly a second, let the panel fade in.
        for (int k = 0; k < 60; ++k)
            manager->Update(0.016f);
        // The panel is drawn by the board, under every control of its window.
        std::vector<DrawnControl> first;
        // The panel counts only once its fade has begun. It goes first because the board draws it
        // under its window's controls.
        if (row.tilePanel && panel.mFade.mCurrent > 0.0f)
            first.push_back(DrawnControl{"tile panel",
                                         FitBox{int(std::lround(panel.mPicture.mX)),
                                                int(std::lround(panel.mPicture.mY)), panel.mPicture.GetWidth(),
                                                panel.mPicture.GetHeight()},
                                         nullptr});
        else if (row.tilePanel)
            mMeter->Problem(where + ": the tile panel does not open");
        // This refills mControls with the drawn-first list followed by the window's controls.
        MeasureBoardTexts(where, *window, false, first);
        // Every overlap between a hidden control and any other is reported once. When both are
        // hidden, the pair is skipped at the later index: with the tile panel at 0 and
        // skipsecretbtn at 3, it is reported from a = 0 and skipped from a = 3.
        for (size_t a = 0; a < mControls.size(); ++a)
        {
            const DrawnControl& shown = mControls[a];
            if (!HiddenAtRest(shown.name))
                continue;
            for (size_t b = 0; b < mControls.size(); ++b)
            {
                const DrawnControl& other = mControls[b];
                // Each pair once; the panel holds its own previews.
                if (b == a || (HiddenAtRest(other.name) && b < a) ||
                    (OfTilePanel(shown.name) && OfTilePanel(other.name)) || !Overlap(shown.box, other.box))
                    continue;
                mMeter->Problem(where + ": " + shown.name + " at " + shown.box.Said() + " and " + other.name +
                                " at " + other.box.Said() + " cover each other");
            }
        }
        TMyWindowManager::Destroy();
    }
    // The saved values are put back, and the mode is left at 0.
    user->mLayoutChanges = changes;
    user->mSettings = rules;
    user->mDifficulty = difficulty;
    user->mMode = 0;
}
