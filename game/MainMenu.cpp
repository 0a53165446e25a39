/*
 * Runs the title screen. The constructor binds the six buttons and two labels found in
 * ui/mainmenu.xml, then loads the backdrop room and the vignette. OnShow starts sound and the
 * room; Update keeps the player's name current and opens the name box once when there are no
 * players. Button clicks either open dialogs as overlays or put another screen on top. The dialog
 * callbacks then finish each road: quitting, adding or selecting a player, choosing a difficulty,
 * then the map. A shared dim shadow stays up while any of the menu's dialogs is open.
 */
#include "game/MainMenu.h"

#include "app/BaseUserInfo.h"
#include "app/Log.h"
#include "app/Settings.h"
#include "game/BoardMahjong.h"
#include "game/HelpWindow.h"
#include "game/MapWindow.h"
#include "game/MoreGamesWindow.h"
#include "game/OptionsWindow.h"
#include "game/SelectDifficultyModeWindow.h"
#include "game/UserWindows.h"
#include "graphics/StaticImage.h"
#include "graphics/TextureCache.h"
#include "media/SoundManager.h"
#include "mosaic/UserInfo.h"
#include "ui/MessageBoxWindow.h"
#include "ui/MyButton.h"
#include "ui/MyWindowManager.h"
#include "ui/Shadow.h"
#include "ui/SimpleTextImage.h"

#include <SDL.h>

// Set to false on the first OnShow whether or not a sound manager exists.
bool TMainMenu::sAnnounceGameName = true;

namespace {

// The buttons by the names of the menu's description.
const char* const kMenuButtons[] = {"main_play",     "main_options", "main_help",
                                    "main_profiles", "main_exit",    "main_moregames"};
// A difficulty of 4 means the player has not chosen one yet, and StartNewGame then asks for it.
constexpr int32_t kNoDifficulty = 4;
constexpr const char* kVignette = "textures/menu/vignette";

// Recursively marks the object and all its descendants to hit-test by bounds only.
void CheckBoundsOnly(TObject* object)
{
    object->mCheckOnlyBounds = true;
    for (TObject* child : object->mChildren)
        CheckBoundsOnly(child);
}

// The backdrop's pictures are small and stretched over the screen: linear
// filtering keeps their soft parts soft at every desktop size.
void SmoothStretch(TTexture* texture)
{
    if (texture && texture->GetSDLTexture())
        SDL_SetTextureScaleMode(texture->GetSDLTexture(), SDL_ScaleModeLinear);
}

// The dynamic_cast rejects a child of that name that is not a button. Both failure cases are
// logged and return null; clicks compare against the pointer, so a null button never matches.
TMyButton* FindMenuButton(TMyWindow& menu, const char* name)
{
    if (auto* button = dynamic_cast<TMyButton*>(menu.FindChildByName(name)))
        return button;
    LOG("ui/mainmenu.xml: no button \"%s\"", name);
    return nullptr;
}

TSimpleTextImage* FindMenuLabel(TMyWindow& menu, const char* name)
{
    if (TSimpleTextImage* label = FindTextChild(menu, name))
        return label;
    LOG("ui/mainmenu.xml: no label \"%s\"", name);
    return nullptr;
}

// With no delay given, the overlay is added with a delay of 0.
void AddOverlay(TMyWindow* window, float delay = 0.0f)
{
    TMyWindowManager::Instance()->AddOverlay(window, delay);
}

// A null window is ignored.
void ReplaceTop(TMyWindow* window)
{
    if (window)
        TMyWindowManager::Instance()->AddWindow(window, true, 1);
}

} // namespace

TMainMenu::TMainMenu() : TClassicWindow("ui/mainmenu.xml", true)
{
    LOG("mainmenu start constructor");
    mId = kMainMenuWindowId;
    mAutoDelete = true;
    if (TSettings* settings = GetSettings())
        settings->LoadCurrentUser();
    // This order must match kMenuButtons index for index: mPlay gets "main_play", mExit gets
    // "main_exit", mMoreGames gets "main_moregames".
    TMyButton** buttons[] = {&mPlay, &mOptions, &mHelp, &mProfiles, &mExit, &mMoreGames};
    for (size_t i = 0; i < std::size(buttons); ++i)
        *buttons[i] = FindMenuButton(*this, kMenuButtons[i]);
    mNameLabel = FindMenuLabel(*this, "namelbl");
    // Clears the descriptor's text key, so the label stays empty until Update writes the player's
    // name.
    if (mNameLabel)
        mNameLabel->ClearTextKey();
    mNotYouLabel = FindMenuLabel(*this, "notyoulbl");
    // The menu listens to this label so that OnMouseUp can open the player selection when the
    // label is clicked.
    if (mNotYouLabel)
        mNotYouLabel->SetListener(this);
    mBackdrop.Load("mainmenu.xml");
    // The room takes no pointer input: its pictures need no alpha maps.
    for (TObject* object : mBackdrop.mObjects)
        CheckBoundsOnly(object);
    // Textures load only after every object has been marked, so the bounds-only flag is already
    // set when they load.
    mBackdrop.LoadTextures();
    for (TObject* object : mBackdrop.mObjects)
        if (object->mImage && object->mName == "backdrop")
            SmoothStretch(object->mImage->GetTexture());
    mVignette = TTextureCache::Get(kVignette);
    if (mVignette)
    {
        SmoothStretch(mVignette.Get());
        mVignetteRing = MeasureEdgeRing(*mVignette);
    }
    if (mVignetteRing.corner <= 0)
        LOG("%s: no vignette ring, the menu's edge is left undarkened", kVignette);
    LOG("mainmenu end constructor");
}

TMainMenu::~TMainMenu() = default;

void TMainMenu::OnShow()
{
    TClassicWindow::OnShow();
    // Overlays left over from the previous screen are removed as soon as the menu shows.
    TMyWindowManager::Instance()->DeleteOverlays();
    TSoundManager* sounds = TSoundManager::Existing();
    if (sAnnounceGameName)
    {
        if (sounds)
            sounds->PlaySound("gamename");
        sAnnounceGameName = false;
    }
    // The music restarts only when the menu theme is not already playing. The map plays the same
    // track, so coming back from the map keeps it running.
    if (sounds && !sounds->IsMusicPlaying("mainmenu"))
        sounds->PlayMusic("mainmenu");
    mBackdrop.mOpen = true;
    mBackdrop.Show();
}

bool TMainMenu::Update(float dt)
{
    TClassicWindow::Update(dt);
    // Once the shadow's Update returns true, the shadow is released.
    if (mDialogShadow && mDialogShadow->Update(dt))
        mDialogShadow.reset();
    mBackdrop.Update(dt);
    TSettings* settings = GetSettings();
    // Missing settings count as zero players, and the name label is then cleared.
    const int players = settings ? settings->GetUserCount() : 0;
    if (mNameLabel)
    {
        if (players == 0)
            mNameLabel->ClearTextKey();
        else
            mNameLabel->SetText(settings->GetUserName(settings->GetCurrentUserIndex()));
    }
    TMyWindowManager* manager = TMyWindowManager::Instance();
    // The name box opens once: on the first frame with no players, and only when neither the name
    // box nor the player selection is already open. mFirstShowPending is cleared only when the box
    // actually opens.
    if (mFirstShowPending && players == 0 && !manager->FindWindowById(kUserNameWindowId) &&
        !manager->FindWindowById(kSelectUserWindowId))
    {
        mFirstShowPending = false;
        ShowUserNameWindow(this);
    }
    // The menu leaves only when another screen replaces it.
    return false;
}

void TMainMenu::DrawSelf()
{
    // Draws the background at the window's fade, then the room's layer 0, then the vignette
    // stretched over the whole window.
    mBackground.Draw(mFade.mCurrent);
    mBackdrop.DrawLayer0();
    if (mVignette)
        DrawEdgeRing(*mVignette, mVignetteRing, 0.0f, 0.0f, float(mW), float(mH), 1.0f);
}

void TMainMenu::DrawAfterChildren()
{
    // Over the menu, under the dialog that casts it.
    if (mDialogShadow)
        mDialogShadow->Draw();
}

void TMainMenu::OnButtonClick(int32_t, TMyWindowContainer*, int32_t, TMyWindow* button)
{
    TMyWindowManager* manager = TMyWindowManager::Instance();
    // Clicks are ignored while a fade runs, an overlay is open or a window is pending, so a quick
    // second click cannot open a second dialog or screen.
    if (manager->GetCurrentFader() || !manager->mOverlays.empty() || !manager->mPending.empty())
        return;
    TSettings* settings = GetSettings();
    if (button && button == mPlay)
    {
        // With no players, the name box comes first. A started campaign goes to the map; otherwise
        // a new game starts in mode 0.
        if (!settings || settings->GetUserCount() == 0)
            ShowUserNameWindow(this);
        else if (TUserInfo::Instance()->CurrentMode().mCampaignStarted)
            ReplaceTop(new TMapWindow());
        else
        {
            TUserInfo::Instance()->mMode = 0;
            StartNewGame();
        }
    }
    else if (button && button == mOptions)
        AddOverlay(new TOptionsWindow("ui/options.xml", nullptr));
    else if (button && button == mHelp)
        AddOverlay(new THelpWindow(this));
    else if (button && button == mExit)
        AddOverlay(new TMessageBoxOkCancelWindow(this, "quit", "sureexit", kExitBoxId));
    else if (button && button == mMoreGames)
        ReplaceTop(new TMoreGamesWindow());
    else if (button && button == mProfiles)
        AddOverlay(new TSelectUserWindow(this));
}

void TMainMenu::StartNewGame()
{
    TUserInfo* user = TUserInfo::Instance();
    user->mMode = 0;
    // Progress is reset before the difficulty check, so a player who still has to pick a
    // difficulty also starts over.
    TBoardMahjong::Instance()->ResetBackdrop();
    if (TSettings* settings = GetSettings())
        settings->ResetCurrentUser();
    if (user->mDifficulty == kNoDifficulty)
    {
        // Keeps a second difficulty dialog from being stacked on the first.
        if (!TMyWindowManager::Instance()->FindWindowById(kSelectDifficultyWindowId))
            AddOverlay(new TSelectDifficultyModeWindow(this));
    }
    else
    {
        ReplaceTop(new TMapWindow());
    }
}

void TMainMenu::OnFlyWindowClosed(TMyWindow* window, int32_t id, int32_t result)
{
    TSettings* settings = GetSettings();
    switch (id)
    {
    case kSelectDifficultyWindowId:
        // A result of -2 ends here: nothing is saved and no notice is shown.
        if (result == -2)
            break;
        TUserInfo::Instance()->AddPair("NewGame", "true");
        if (settings)
            settings->SaveSettings();
        // The notice appears after 0.5 s. When it closes with kDifficultyNoticeId, the map is put
        // on top.
        AddOverlay(new TMessageBoxOkWindow(this, "", "changedifficultytext", kDifficultyNoticeId), 0.5f);
        break;
    case kExitBoxId:
        if (result == 1)
        {
            // Quitting goes through SDL's event queue as an SDL_QUIT event rather than ending
            // anything here.
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        break;
    case kUserNameWindowId:
        if (result == 1 && settings && window)
        {
            std::string name;
            // The static_cast depends on only the name box closing with kUserNameWindowId.
            static_cast<TUserNameWindow*>(window)->GetName(name);
            settings->AddUser(name);
            settings->LoadCurrentUser();
            // A newly added player is loaded and goes straight into a new game.
            StartNewGame();
        }
        break;
    case kSelectUserWindowId:
        // The dynamic_cast checks the window type. A selection closed without a choice keeps the
        // current player.
        if (auto* select = dynamic_cast<TSelectUserWindow*>(window); select && select->IsChoiceMade() && settings)
            settings->SelectUser(select->GetSelected());
        break;
    case kDifficultyNoticeId:
        ReplaceTop(new TMapWindow());
        break;
    default:
        break;
    }
}

void TMainMenu::OnFlyWindowShow(TMyWindow*, int32_t)
{
    // A new shadow is made when this is the only open dialog, when there is no shadow, or when the
    // shadow is already falling. When the difficulty choice shows while the name box is still
    // counted, the count is 2 and the shadow is kept.
    ++mDialogsShown;
    // A dialog that opens another as it closes (the name box, then the
    // difficulty choice) keeps the menu dim rather than fading it in anew.
    if (mDialogsShown > 1 && mDialogShadow && mDialogShadow->mState != TShadow::kFalling)
        return;
    mDialogShadow = std::make_unique<TShadow>();
    // The shadow darkens the menu to at most 60 percent alpha.
    mDialogShadow->mMaxAlpha = 0.6f;
    mDialogShadow->mHold = true;
    mDialogShadow->Show();
}

void TMainMenu::OnFlyWindowHide(TMyWindow*, int32_t)
{
    // The count stops at zero, so a hide without a matching show cannot make it negative.
    if (mDialogsShown > 0)
        --mDialogsShown;
    // The shadow lifts with the last of the menu's dialogs only.
    if (mDialogShadow && mDialogsShown == 0)
        mDialogShadow->Hide();
}

void TMainMenu::OnMouseUp(TMyWindow* widget, const TMouseEvent&)
{
    // Only the "not you" label reacts; mouse-up from any other widget is ignored.
    if (widget && widget == mNotYouLabel)
        AddOverlay(new TSelectUserWindow(this));
}
