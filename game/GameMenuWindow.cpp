/*
 * The constructor collects the named buttons, lays them out in the box, and fetches the game
 * type's tile set rule and paging buttons. OnButtonClick stores the id as the result, then opens a
 * child window with the menu as its listener, pages tile sets or closes. OnFlyWindowClosed either
 * shows the menu again or closes it after a confirmed quit. DrawSelf adds the chosen tile set's
 * preview.
 */
#include "game/GameMenuWindow.h"

#include "app/Log.h"
#include "game/BoardMahjong.h"
#include "game/HelpWindow.h"
#include "game/OptionsWindow.h"
#include "game/ScreenControls.h"
#include "game/SelectDifficultyModeWindow.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/Tileset.h"
#include "ui/MyButton.h"
#include "ui/MyWindowManager.h"
#include "ui/UIBaseBox.h"
#include "ui/UIInfoHolder.h"

#include <algorithm>

// Two passes: the first places the y positions, the second the x positions.
void LayoutButtonColumn(int32_t boxX, int32_t boxY, int32_t boxW, int32_t boxH, const std::vector<TMyWindow*>& buttons)
{
    const int32_t n = int32_t(buttons.size());
    if (n == 0)
        return;
    int32_t totalH = 0;
    int32_t totalW = 0;
    for (const TMyWindow* b : buttons)
    {
        totalH += b->GetHeight();
        totalW += b->GetWidth();
    }
    // Spare height is split into n + 1 equal gaps. For a 400 px box and three 80 px buttons: (400
    // - 240) / 4 = 40, giving y at boxY + 40, + 160 and + 280. Buttons taller than the box stack
    // with no gap.
    const int32_t gapY = boxH > totalH ? (boxH - totalH) / (n + 1) : 0;
    int32_t y = boxY + gapY;
    for (TMyWindow* b : buttons)
    {
        b->SetPosition(b->GetX(), y);
        // The test reduces to the button ending inside the box. Once a button runs past the
        // bottom, every following button is put at that same y.
        if (y + b->GetHeight() + gapY < boxY + gapY + boxH)
            y += b->GetHeight() + gapY;
    }
    // When the widths fit, the buttons spread across as a row with even gaps. Otherwise all of
    // them are centred by the first button's width. For a 300 px box and 100 px buttons that is
    // boxX + 100.
    const int32_t gapX = boxW > totalW ? (boxW - totalW) / (n + 1) : (boxW - buttons[0]->GetWidth()) / 2;
    int32_t x = boxX + gapX;
    for (TMyWindow* b : buttons)
    {
        b->SetPosition(x, b->GetY());
        // x moves only in the row case, so in the column case every button shares one x.
        if (totalW < boxW)
            x += b->GetWidth() + gapX;
    }
}

TGameMenuWindow::TGameMenuWindow(const std::string& fileName, TFlyWindowListener* listener)
    : TFlyWindow(listener, true, fileName)
{
    mId = kGameMenuDialogId;
    const TUIBaseBox* box = mHolder ? mHolder->FindInfo("gamemenu_box") : nullptr;
    std::vector<TMyWindow*> column;
    // Only children that exist and are buttons are taken, and this list's order is the column
    // order.
    for (const char* name : {"gamemenu_options", "gamemenu_help", "gamemenu_quit", "gamemenu_continue",
                             "gamemenu_replay", "gamemenu_changedifficulty", "gamemenu_selectlevel"})
        if (TMyWindow* button = FindChildByName(name); button && button->GetType() == kWidgetButton)
            column.push_back(button);
    SetButtonsListener(this);
    if (box)
        LayoutButtonColumn(box->mX, box->mY, box->mW, box->mH, column);
    else
        LOG("game menu: no descriptor \"gamemenu_box\" in its description; the buttons stay where they are");
    // mRule may stay null. Everything below that uses it checks it first.
    mRule = FindGameTypeTilesets(TBoardMahjong::Instance()->GetGameType());
    if (const TUIBaseBox* preview = mHolder ? mHolder->FindInfo("preview") : nullptr)
    {
        mPreviewX = preview->mX;
        mPreviewY = preview->mY;
    }
    mNextTileset = FindScreenButton(*this, "next", "game menu");
    mPrevTileset = FindScreenButton(*this, "prev", "game menu");
    const bool changeable = TilesetsChangeable();
    SetShown(mNextTileset, changeable);
    SetShown(mPrevTileset, changeable);
    mTilesetIndex = 0;
    // Paging starts at index 0, so previous is off. Next is off with no rule or at most one tile
    // set.
    if (mNextTileset)
        mNextTileset->mDisabled = !mRule || mRule->mTilesets.size() <= 1;
    if (mPrevTileset)
        mPrevTileset->mDisabled = true;
}

bool TGameMenuWindow::TilesetsChangeable() const
{
    return mRule && mRule->mTilesets.size() > 1 && mRule->mCanChange;
}

void TGameMenuWindow::ChangeTileset(int32_t step)
{
    // The index is clamped into range. For three tile sets at index 2, a step of +1 stays at 2 and
    // disables next. With no rule or an empty list, max keeps the index at 0.
    const int32_t last = mRule ? int32_t(mRule->mTilesets.size()) - 1 : 0;
    mTilesetIndex = std::clamp(mTilesetIndex + step, 0, std::max(last, 0));
    if (mNextTileset)
        mNextTileset->mDisabled = mTilesetIndex >= last;
    if (mPrevTileset)
        mPrevTileset->mDisabled = mTilesetIndex == 0;
}

void TGameMenuWindow::HideQuietly()
{
    mVisible = false;
    mHover = false;
}

void TGameMenuWindow::CloseWithResult(int32_t result)
{
    mResult = result;
    FlyOut();
}

void TGameMenuWindow::OnButtonClick(int32_t, TMyWindowContainer*, int32_t buttonId, TMyWindow*)
{
    // The id is stored for every click. CloseWithResult and the confirmed quit then overwrite it
    // with their own value.
    mResult = buttonId;
    TMyWindowManager* manager = TMyWindowManager::Instance();
    switch (buttonId)
    {
    case 1:
        // The child gets this menu as its listener, and OnFlyWindowClosed shows the menu again
        // when the child closes.
        HideQuietly();
        manager->AddOverlay(new TOptionsWindow("ui/options.xml", this), 0.0f);
        break;
    case 2:
        HideQuietly();
        manager->AddOverlay(new THelpWindow(this), 0.0f);
        break;
    case 3:
    {
        // The menu stays visible under the quit confirmation. Only a result of 1 from it closes
        // the menu.
        auto* quit = new TFlyWindow(this, true, "ui/quitgame.xml");
        quit->mId = kQuitGameWindowId;
        manager->AddOverlay(quit, 0.0f);
        break;
    }
    // These ids close the menu at once with the id as its result.
    case 4:
    case 5:
    case 9:
        CloseWithResult(buttonId);
        break;
    case 6:
        ChangeTileset(-1);
        break;
    case 7:
        ChangeTileset(1);
        break;
    case 8:
        manager->AddOverlay(new TSelectDifficultyModeWindow(this), 0.0f);
        break;
    default:
        break;
    }
}

void TGameMenuWindow::OnFlyWindowClosed(TMyWindow*, int32_t id, int32_t result)
{
    if (id == kQuitGameWindowId && result == 1)
    {
        // Confirmed: the quit button's choice.
        CloseWithResult(3);
        return;
    }
    // Any other closed child (options, help, difficulty, or a declined quit) brings the menu back.
    mVisible = true;
}

void TGameMenuWindow::DrawSelf()
{
    TClassicWindow::DrawSelf();
    // TilesetsChangeable makes sure mRule is not null before it is indexed.
    if (!TilesetsChangeable() || mTilesetIndex < 0 || size_t(mTilesetIndex) >= mRule->mTilesets.size())
        return;
    if (TTileset* tileset = SelectTilesetByName(mRule->mTilesets[size_t(mTilesetIndex)]))
    {
        // The preview is placed relative to the window's current position on every draw and takes
        // the window's fade alpha.
        tileset->mPreview.SetPosition(float(GetX() + mPreviewX), float(GetY() + mPreviewY), 1);
        tileset->mPreview.Draw(mFade.mCurrent);
    }
}
