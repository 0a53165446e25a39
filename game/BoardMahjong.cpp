/*
 * Runs the single board object: creating and deleting it, choosing the layout for the game type,
 * and per-frame updating and drawing. It also routes pointer input, tracks pause state and links
 * to the host window. Instance creates the board lazily; Show builds the board window's controls
 * and starts the current level; Update and Draw then run each frame according to mState. Pointer
 * strokes reach the layout from GetLayout only while TakesStrokes allows them. The pause count
 * combines the open fly windows with lost focus, and ApplyPauseState must be called after either
 * changes. Control pointers belong to the host window's children, so they are forgotten whenever
 * those children go.
 */
#include "game/BoardMahjong.h"

#include "app/DisplayMode.h"
#include "app/Log.h"
#include "app/MyFile.h"
#include "app/Renderer.h"
#include "app/Xml.h"
#include "game/CellMover.h"
#include "game/EffectBlinkColls.h"
#include "game/EffectBonusTime.h"
#include "game/HintButton.h"
#include "game/LevelNameWindow.h"
#include "game/RoomWindow.h"
#include "graphics/RenderHelpers.h"
#include "media/SoundManager.h"
#include "mosaic/MosaicLayout.h"
#include "mosaic/MosaicLayoutChangeColor.h"
#include "mosaic/MosaicLayoutLabyrinth.h"
#include "mosaic/MosaicLayoutMysteryLand.h"
#include "mosaic/MosaicLayoutRome.h"
#include "mosaic/MosaicLayoutShowImage.h"
#include "mosaic/StageCatalogue.h"
#include "mosaic/UserInfo.h"
#include "scene/ObjectEvent.h"
#include "scene/ParticleObject.h"
#include "ui/MyImage.h"
#include "ui/FaderShadow.h"
#include "ui/MyWindowManager.h"
#include "ui/Shadow.h"

#include <algorithm>

namespace {
// The one board: set by Instance, cleared by Destroy, and cleared by the destructor when this
// board is deleted directly.
TBoardMahjong* gBoard = nullptr;

// A null event yields a default-constructed scene event rather than being dereferenced.
TObjectEvent SceneEvent(const TInputEvent* event)
{
    TObjectEvent scene;
    if (event)
    {
        scene.x = event->mX;
        scene.y = event->mY;
        scene.button = event->mValue;
    }
    return scene;
}
} // namespace

TBoardMahjong* TBoardMahjong::Instance()
{
    if (!gBoard)
        gBoard = new TBoardMahjong();
    return gBoard;
}

TBoardMahjong* TBoardMahjong::Existing()
{
    return gBoard;
}

// gBoard is cleared before the delete, so anything reached during destruction that calls Existing
// gets null.
void TBoardMahjong::Destroy()
{
    TBoardMahjong* board = gBoard;
    gBoard = nullptr;
    delete board;
}

// Every puzzle variant's layout is made up front, so switching game type never allocates a layout.
TBoardMahjong::TBoardMahjong()
    : mLayout(std::make_unique<MosaicLayout_t>()), mRomeLayout(std::make_unique<MosaicLayoutRome_t>()),
      mLabyrinthLayout(std::make_unique<MosaicLayoutLabyrinth_t>()),
      mMysteryLayout(std::make_unique<MosaicLayoutMysteryLand_t>()),
      mChangeColorLayout(std::make_unique<MosaicLayoutChangeColor_t>()),
      mShowImageLayout(std::make_unique<MosaicLayoutShowImage_t>()),
      mBackParticles(std::make_unique<TParticleObject>())
{
    // The level timer counts down.
    mTimer.mBackwards = true;
    mTutorialTimer.mListener = this;
    mSecretDelay.mListener = this;
    mBlinkTimer.mListener = this;
    TakeShadowPicture(mSecretShade, false);
    // The particle backdrop is optional content.
    if (FileExists("ui/mainback.xml"))
    {
        if (const TXmlElement* root = XmlLoadShared("ui/mainback.xml"))
            if (const TXmlElement* object = root->FirstChildElement("object"))
                mBackParticles->LoadDescription(object, "textures/");
        // The shared XML is freed whenever the file exists, even if no root or object was found.
        XmlFreeShared();
    }
    // The panel keeps a pointer to a member vector, so it stays valid for the board's whole life.
    mTilesetPanel.mImages = &mTilesetImages;
}

// DeleteControls runs before the host is told to forget the board, because it uses mHost to find
// the window whose children it removes.
TBoardMahjong::~TBoardMahjong()
{
    // Stop's work without making a tutorial window at shut-down: the board
    // window's controls report to the board, so they go with it.
    if (TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing())
        tutorial->Reset(0.0f);
    DeleteControls();
    // The host must not reach a board that is gone.
    if (mHost)
        mHost->ForgetGame(this);
    if (gBoard == this)
        gBoard = nullptr;
    // The user-info listener is unhooked only if it still points here, so a newer listener is left
    // alone.
    if (TUserInfo* user = TUserInfo::Instance(); user->mListener == this)
        user->mListener = nullptr;
    if (TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing(); tutorial && tutorial->mTutorialListener == this)
        TMyTutorialWindow::SetTutorialListener(nullptr);
    delete mCellMover;
    mCellMover = nullptr;
    delete mShadow;
    mShadow = nullptr;
    // The badge's end would report to this board, which is going.
    if (mBonusTimeEffect)
        mBonusTimeEffect->mListener = nullptr;
    delete mBonusTimeEffect;
    mBonusTimeEffect = nullptr;
    delete mBlinkEffect;
    mBlinkEffect = nullptr;
    mHintEffects.Clear();
    mRingEffects.Clear();
    mMessageEffects.Clear();
    mSecretShade.ReleaseTexture();
    mCrossFader.Reset();
}

// Game type 5 gives the Rome layout, 6 the labyrinth, 7, 10 and 11 the mystery layout, and any
// other value, 0 included, the base layout.
MosaicLayout_t* TBoardMahjong::GetLayout() const
{
    switch (mGameType)
    {
    case 5:
        return mRomeLayout.get();
    case 6:
        return mLabyrinthLayout.get();
    case 7:
    case 10:
    case 11:
        return mMysteryLayout.get();
    default:
        return mLayout.get();
    }
}

// Pointer input always goes to GetLayout, not to this secret-aware result.
MosaicLayout_t* TBoardMahjong::GetActiveLayout() const
{
    MosaicLayout_t* layout = GetLayout();
    return layout->mActiveSecret ? layout->mActiveSecret : layout;
}

// Read fresh on each call, so a change to the player's settings applies at the next use.
const TBaseDeziroVettings& TBoardMahjong::Rules() const
{
    return TUserInfo::Instance()->mSettings;
}

// Whether a level runs is stored in the player's current mode record, not in the board.
bool TBoardMahjong::LevelRunning() const
{
    return TUserInfo::Instance()->CurrentMode().mLevelRunning;
}

void TBoardMahjong::SetLevelRunning(bool running)
{
    TUserInfo::Instance()->CurrentMode().mLevelRunning = running;
}

void TBoardMahjong::ApplyPauseState()
{
    // For example, two open fly windows plus lost focus give mPaused 3. The countdown also stops
    // on time over or while completing, even at a pause count of zero.
    mPaused = int32_t(mOpenFlyWindows.size()) + (mFocusLost ? 1 : 0);
    mTimer.mStopped = mPaused > 0 || mTimeOver || mCompleting != 0;
}

void TBoardMahjong::DeleteCellMover()
{
    // While the mover is inside its own Update, deleting it would free the running object. The
    // delete is instead done by Update once the mover's call returns.
    if (mUpdatingMover)
    {
        mDeleteMover = true;
        return;
    }
    delete mCellMover;
    mCellMover = nullptr;
}

// ---- hosted game -----------------------------------------------------------

void TBoardMahjong::Start()
{
    TGameBase::Start();
    if (TSoundManager* sounds = TSoundManager::Existing())
    {
        sounds->StopMusic();
        // The second argument is true for any level other than the first level of the first stage.
        sounds->StartMusicList("music1", mStageIndex != 0 || mLevelIndex != 0);
    }
    TMyTutorialWindow::SetTutorialListener(this);
}

void TBoardMahjong::Show()
{
    // Without the board window, no controls are made; only the level start and the ground update
    // run.
    TMyWindow* window = TMyWindowManager::Instance()->FindWindowById(kBoardWindowId);
    TUserInfo::Instance()->mListener = this;
    if (window)
    {
        if (!mChangeColorBack)
            if (auto* info = TUIInfoHolder::Global().FindInfo("imagecolorchangeback"); info && info->mType == kUIImage)
                mChangeColorBack = TMyImage::CreateFromInfo(static_cast<TUIMyImage*>(info), window);
        if (!mBackImage)
            if (auto* info = TUIInfoHolder::Global().FindInfo("imageback"); info && info->mType == kUIImage)
                mBackImage = TMyImage::CreateFromInfo(static_cast<TUIMyImage*>(info), window);
        CollectNumberedImages(mGroundImages, false, "imageground");
        CreateControls();
        CollectNumberedImages(mColorImages, true, "mosaiccolor");
        CollectNumberedImages(mShapeImages, false, "mosaicshape");
        CollectNumberedImages(mErrorImages, false, "mosaicerror");
        CollectNumberedImages(mTilesetImages, true, "mosaictilesets");
        for (auto* group : {&mColorImages, &mShapeImages, &mErrorImages, &mTilesetImages})
            ShowFirst(*group, 0);
        // An image that already exists is left alone, so a repeated Show does not duplicate it.
        // New images report their pointer events to the board.
        auto makeImage = [&](TMyImage*& image, const char* name) {
            if (image)
                return;
            if (auto* info = TUIInfoHolder::Global().FindInfo(name); info && info->mType == kUIImage)
            {
                image = TMyImage::CreateFromInfo(static_cast<TUIMyImage*>(info), window);
                image->SetListener(this);
            }
        };
        makeImage(mShapeImage, "imageshape");
        if (!mChangeColorImage)
        {
            makeImage(mChangeColorImage, "imagecolorchange");
            makeImage(mChangeColorHint, "imagecolormixhint");
            // The hint shows only while the pointer rests on the change colour.
            if (mChangeColorHint)
                mChangeColorHint->mVisible = false;
        }
        CreateLabels();
    }
    // -1 for both indices starts the player's current stage and level.
    StartLevel(-1, -1);
    if (mHintButton)
    {
        // Set after StartLevel, from the player's rules.
        mHintButton->mRechargeTime = float(Rules().mHintRecharge);
        LOG("hint regeneration time %f", double(mHintButton->mRechargeTime));
    }
    ShowGroundsWithWhatTheyCarry();
}

void TBoardMahjong::Stop()
{
    // Unlike the destructor, this uses Instance, so the tutorial window is created if it is
    // absent.
    TMyTutorialWindow::Instance()->Reset(0.0f);
    if (TSoundManager* sounds = TSoundManager::Existing())
        sounds->StopMusic();
    if (TMyWindowManager* manager = TMyWindowManager::Existing())
    {
        // The help window is taken out of the manager's lists first, then deleted here.
        if (TMyWindow* help = manager->RemoveWindowById(kHelpWindowId))
            delete help;
    }
    DeleteControls();
}

void TBoardMahjong::DeleteControls()
{
    // The host may already be out of the window manager's lists when it hides.
    TMyWindow* window = mHost;
    // Without a host, the board window is looked up by its id.
    if (!window)
        if (TMyWindowManager* manager = TMyWindowManager::Existing())
            window = manager->FindWindowById(kBoardWindowId);
    if (window)
        window->RemoveAllChildren(true, true);
    // Every control pointer is nulled so none outlives the removed children.
    ForgetControls();
}

// Only nulls pointers and deletes nothing; used when the children have already gone elsewhere.
void TBoardMahjong::ForgetControls()
{
    mHintButton = nullptr;
    mSelectTilesetButton = mMenuButton = mSkipSecretButton = mSkipMazeButton = mShowWireButton = mShowLinesButton =
        nullptr;
    mGameTypeLabel = mTimerLabel = nullptr;
    mColorImages.clear();
    mShapeImages.clear();
    mErrorImages.clear();
    mTilesetImages.clear();
    mGroundImages.clear();
    mShapeImage = mChangeColorImage = mChangeColorHint = mChangeColorBack = mBackImage = nullptr;
    // Clearing the cached text makes the next timer update differ from it and set the label.
    mTimerText.fill(0);
}

void TBoardMahjong::Update(float dt)
{
    // Particles and the shadow run even while paused, so the shadow can still fade out under a
    // closing dialog.
    mBackParticles->Update(dt);
    // The shadow's Update returns true when it has finished; it is then deleted.
    if (mShadow && mShadow->Update(dt))
    {
        delete mShadow;
        mShadow = nullptr;
    }
    // While paused, the fader, mover, effects, play step and result step all stand still.
    if (mPaused >= 1)
    {
        ShowGroundsWithWhatTheyCarry();
        return;
    }
    mCrossFader.Update(dt);
    if (mCellMover)
    {
        mUpdatingMover = true;
        mCellMover->Update(dt);
        mUpdatingMover = false;
        if (mDeleteMover)
        {
            mDeleteMover = false;
            delete mCellMover;
            mCellMover = nullptr;
        }
    }
    mMessageEffects.Update(dt);
    mRingEffects.Update(dt);
    mHintEffects.Update(dt);
    // Hints are off exactly while the rules give no recharge time.
    if (mHintButton)
        mHintButton->SetHintsOff(Rules().mHintRecharge < 1);
    mTilesetPanel.Update(dt);
    if (mState == kBoardPlaying)
        PlayStep(dt);
    // The result step waits until ring effects have ended. Once the complete window exists, it is
    // not run again.
    if (mState == kBoardComplete && !mLevelCompleteWindow && mRingEffects.mItems.empty())
        LevelResultStep();
    // An Update result of true means the badge has ended.
    if (mBonusTimeEffect && mBonusTimeEffect->Update(dt))
        DeleteBonusTimeEffect();
    ShowGroundsWithWhatTheyCarry();
}

void TBoardMahjong::DrawFramedLayout(MosaicLayout_t* layout, TBoardFramePicture& frame)
{
    // The plain screen mapping, whatever zoom an earlier drawing left (no
    // layout of this game has a frame pocket to narrow it to).
    ResetViewport();
    // Drawing order: clues, back picture, cells, then the frame on top.
    layout->DrawClues();
    frame.mBack.Draw(1.0f);
    layout->DrawCells();
    frame.mFrame.Draw(1.0f);
    // The offsets and viewport are reset again so later drawing uses the plain mapping.
    offsetx = 0;
    offsety = 0;
    ResetViewport();
}

void TBoardMahjong::Draw()
{
    // The grounds follow what this frame shows (a level started or ended
    // since the last update included): the children draw after this.
    ShowGroundsWithWhatTheyCarry();
    mCrossFader.Draw();
    mBackParticles->Draw(1.0f);
    MosaicLayout_t* layout = GetLayout();
    // While the cells fly in, the mover replaces the cells and no back picture is drawn. Once the
    // mover has gone, the back picture and cells are drawn without a frame.
    if (mState == kBoardStarting)
    {
        if (mCellMover)
        {
            layout->DrawClues();
            mCellMover->Draw();
            mFramePicture.mFrame.Draw(1.0f);
        }
        else
        {
            mFramePicture.mBack.Draw(1.0f);
            layout->DrawCells();
        }
    }
    else if (mState == kBoardPlaying || mState == kBoardLost)
    {
        DrawFramedLayout(layout, mFramePicture);
        if (mBlinkEffect)
            mBlinkEffect->Draw(1.0f);
        // An open secret is drawn over the dimmed main picture with its own frame pictures.
        if (layout->mActiveSecret)
        {
            mSecretShade.Draw(0.7f);
            DrawFramedLayout(layout->mActiveSecret, mSecretFramePicture);
        }
    }
    mTilesetPanel.Draw();
    // Hint, message and ring effects are hidden while paused.
    if (mPaused == 0)
    {
        mHintEffects.Draw();
        mMessageEffects.Draw();
        mRingEffects.Draw();
    }
    if (mBonusTimeEffect)
        mBonusTimeEffect->DrawEffect();
}

void TBoardMahjong::DrawAfterChildren()
{
    if (mShadow)
        mShadow->Draw();
    // The idle and complete states draw no overlay.
    if (mState == kBoardStarting || mState == kBoardPlaying || mState == kBoardLost)
        GetLayout()->DrawOverlay();
}

bool TBoardMahjong::TakesStrokes() const
{
    // A finished picture takes no stroke while its caption flies: a late
    // stroke would add a mistake to a level already won.
    return mState == kBoardPlaying && !mTimeOver && mCompleting == 0;
}

void TBoardMahjong::OnMouseDown(const TInputEvent* event)
{
    if (!TakesStrokes())
        return;
    // After focus returns, SetPaused sets 2 presses to skip. The next press lowers it to 1 and is
    // dropped, and the matching release sees 1, sets 0 and is dropped too, so exactly one full
    // click is swallowed.
    if (mPressesToSkip >= 1)
    {
        --mPressesToSkip;
        return;
    }
    GetLayout()->OnMouseDown(SceneEvent(event));
}

void TBoardMahjong::OnMouseUp(const TInputEvent* event)
{
    if (!TakesStrokes())
        return;
    if (mPressesToSkip > 0)
    {
        mPressesToSkip = 0;
        return;
    }
    GetLayout()->OnMouseUp(SceneEvent(event));
}

void TBoardMahjong::OnMouseMove(const TInputEvent* event)
{
    if (TakesStrokes())
    {
        bool hoverTaken = false;
        GetLayout()->OnMouseMove(SceneEvent(event), hoverTaken);
    }
    // The tileset panel gets every move, even when the picture takes no stroke.
    if (event)
        mTilesetPanel.OnPointerMove(event->mX, event->mY);
}

void TBoardMahjong::OnMouseDrag(const TInputEvent* event)
{
    if (!TakesStrokes())
        return;
    GetLayout()->OnMouseDrag(SceneEvent(event));
}

void TBoardMahjong::OnKeyUp(const TInputEvent*) {}

void TBoardMahjong::SetPaused(bool paused)
{
    mFocusLost = paused;
    // Set only when focus returns, so the first click back into the window reaches no layout.
    if (!paused)
        mPressesToSkip = 2;
    ApplyPauseState();
}

// ---- fly windows -------------------------------------------------------------

void TBoardMahjong::OnFlyWindowShow(TMyWindow* window, int32_t)
{
    // A window shown twice is recorded once, so a single hide balances it.
    if (std::find(mOpenFlyWindows.begin(), mOpenFlyWindows.end(), window) == mOpenFlyWindows.end())
        mOpenFlyWindows.push_back(window);
    ApplyPauseState();
    ShowShadow();
}

void TBoardMahjong::ShowShadow()
{
    // Any earlier shadow is replaced by a fresh one held at alpha 0.6.
    delete mShadow;
    mShadow = new TShadow();
    mShadow->mMaxAlpha = 0.6f;
    mShadow->mHold = true;
    mShadow->Show();
}

void TBoardMahjong::OnFlyWindowHide(TMyWindow* window, int32_t)
{
    auto it = std::find(mOpenFlyWindows.begin(), mOpenFlyWindows.end(), window);
    // A window the board never recorded changes nothing.
    if (it == mOpenFlyWindows.end())
        return;
    mOpenFlyWindows.erase(it);
    ApplyPauseState();
    // The shadow starts hiding only when the last fly window closes; Update deletes it when it
    // ends.
    if (mShadow && mOpenFlyWindows.empty())
        mShadow->Hide();
}

void TBoardMahjong::ResetBackdrop()
{
    mCrossFader.Reset();
}

void TBoardMahjong::SetHost(TRoomWindow* host)
{
    mHost = host;
    // The host also becomes the board's listener.
    mListener = host;
}

void TBoardMahjong::OnHostGone(TRoomWindow* host)
{
    // The listener is cleared even when this host is not the current host.
    if (mListener == host)
        mListener = nullptr;
    if (mHost != host)
        return;
    // The controls were the host's children and went with it.
    ForgetControls();
    mHost = nullptr;
}

void TBoardMahjong::RequestNextLevel()
{
    // The next level goes through the same restart request as a restart.
    RequestRestart();
}
