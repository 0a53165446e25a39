#pragma once
// The level controller: one board, made on first use and kept until the
// program ends, that owns a layout of every puzzle variant and runs one
// level from its start to its end inside the board window. It hears the
// layouts, its effects, the windows it opens and its controls.
#include "app/BaseUserInfo.h"
#include "game/BoardCrossFader.h"
#include "game/BoardListeners.h"
#include "game/LevelCompleteWindow.h"
#include "game/SelectTilesetPanel.h"
#include "graphics/IncValue.h"
#include "graphics/ObjectsManager.h"
#include "graphics/StaticImage.h"
#include "mosaic/DeziroVtar.h"
#include "mosaic/MosaicLayoutListener.h"
#include "rooms/GameBase.h"
#include "ui/MyButton.h"
#include "ui/MyTutorialWindow.h"
#include "ui/WindowListeners.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MosaicLayout_t;
class MosaicLayoutChangeColor_t;
class MosaicLayoutLabyrinth_t;
class MosaicLayoutMysteryLand_t;
class MosaicLayoutRome_t;
class MosaicLayoutShowImage_t;
class TBaseDeziroVettings;
class EffectBlinkColls;
class EffectBonusTime;
class TCellMover;
class THintButton;
class TLevelInfoMosaic;
class TMyImage;
class TParticleObject;
class TRoomWindow;
class TShadow;
class TSimpleTextImage;
class TStageInfo;

// The board's states.
enum : int32_t
{
    kBoardStarting = 1,
    kBoardIdle = 2,
    kBoardPlaying = 3,
    kBoardLost = 6,
    kBoardComplete = 8,
};

// Window ids the board opens or looks for.
inline constexpr int32_t kBoardWindowId = 4;
inline constexpr int32_t kGameMenuWindowId = 10;
inline constexpr int32_t kLoseMessageWindowId = 313;
inline constexpr int32_t kLevelCompleteWindowId = 314;
inline constexpr int32_t kHelpWindowId = 333;

// Ids of the board's buttons.
enum : int32_t
{
    kHintButtonId = 1,
    kMenuButtonId = 4,
    kSelectTilesetButtonId = 6,
    kSkipSecretButtonId = 10,
    kSkipMazeButtonId = 11,
    kShowWireButtonId = 12,
    kShowLinesButtonId = 13,
};

// A back picture drawn under a layout's cells and a frame picture over them.
struct TBoardFramePicture
{
    StaticImage mBack;
    StaticImage mFrame;
};

class TBoardMahjong : public TGameBase,
                      public TStandartRegenerateButtonListener,
                      public TFlyWindowListener,
                      public MosaicLayoutListener,
                      public EffectRemoverListener,
                      public SwapListener,
                      public BonusChangeListener,
                      public ObjectsManagerListener,
                      public EffectGoListener,
                      public BoardAppearEffect2Listener,
                      public TBaseUserInfoListener,
                      public EffectBonusTimeListener,
                      public BoardAppearMosaicEffectListener,
                      public TMyWindowListener,
                      public TMyTutorialWindowListener,
                      public IncValueListener
{
public:
    static TBoardMahjong* Instance();
    static TBoardMahjong* Existing();
    // Shut-down: deletes the board.
    static void Destroy();

    TBoardMahjong();
    TBoardMahjong(const TBoardMahjong&) = delete;
    TBoardMahjong& operator=(const TBoardMahjong&) = delete;
    ~TBoardMahjong() override;

    // The layout of the current game type.
    MosaicLayout_t* GetLayout() const;
    // The open secret of the current layout, else the current layout.
    MosaicLayout_t* GetActiveLayout() const;
    // -1 for an index means the player's current one.
    void StartLevel(int32_t stageIndex, int32_t levelIndex);
    void RequestNextLevel();
    static std::string GetGameTypeTerm(int32_t gameType);
    // The level's maxerrors when at least 1, else the player's own.
    int32_t GetMaxErrors() const;
    void CheckProgress(int32_t count);
    // The level name window has closed: the cells fly in.
    void EnterAppear();

    // Controls.
    void CreateControls();
    TMyButton* CreateControlButton(TMyButton* button, TMyWindow* parent, int32_t id, bool visible,
                                   const std::string& descriptor);
    void CreateLabels();
    void CollectNumberedImages(std::vector<TMyImage*>& group, bool withListener, const std::string& prefix);
    static void ShowFirst(std::vector<TMyImage*>& group, int32_t n);
    static void CheckFirst(std::vector<TMyImage*>& group, int32_t n);
    static void CheckById(std::vector<TMyImage*>& group, int32_t id);
    void SelectNextColor(MosaicLayout_t* layout, bool advance);
    void UpdateColorDoneMarks(MosaicLayout_t* layout);
    void UpdateShapeMarks();
    void ApplyColorImages(MosaicLayout_t* layout);
    void SetChangeColorIndex(int32_t index);
    // Each ground shows exactly while it carries something: a shown control
    // of the board whose box lies inside the ground's (a text only with text).
    void ShowGroundsWithWhatTheyCarry();
    // Drops every control pointer: the board window's children are gone.
    void ForgetControls();
    // Whether a board button may act now.
    bool ClickAllowed() const;

    // TGameBase
    bool IsGame() const override { return true; }
    void Start() override;
    void Show() override;
    void Stop() override;
    void Draw() override;
    void DrawAfterChildren() override;
    void Update(float dt) override;
    void OnMouseMove(const TInputEvent* event) override;
    void OnMouseUp(const TInputEvent* event) override;
    void OnMouseDown(const TInputEvent* event) override;
    void OnMouseDrag(const TInputEvent* event) override;
    void OnKeyUp(const TInputEvent* event) override;
    // Focus: the board stands while focus is out, apart from its fly windows.
    void SetPaused(bool paused) override;

    // Buttons
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button) override;
    void OnButtonEnter(int32_t, TMyWindowContainer*, int32_t, TMyWindow*) override {}
    void OnButtonLeave(int32_t, TMyWindowContainer*, int32_t, TMyWindow*) override {}

    // Fly windows
    void OnFlyWindowClosed(TMyWindow* window, int32_t id, int32_t result) override;
    void OnFlyWindowShow(TMyWindow* window, int32_t id) override;
    void OnFlyWindowHide(TMyWindow* window, int32_t id) override;

    // Layouts
    void OnPictureComplete(MosaicLayout_t* layout) override;
    void OnLayoutSolved(MosaicLayout_t* layout) override;
    void OnCellOpened(MosaicItem_t* cell) override;
    void OnCellMistake(MosaicItem_t* cell) override;
    void OnMistakes(int count) override;
    void OnCellTouched(MosaicItem_t* cell) override;
    void OnCellsApplied(int count) override;
    void OnActiveLayoutChanged(MosaicLayout_t* layout) override;
    void OnSecretClosed(MosaicLayout_t* layout) override;

    // Effects and appear
    void OnEffectGoFinished(EffectGo* effect) override;
    void OnEffectGoHoldEnd(EffectGo* effect) override;
    void OnBoardAppeared() override;
    void OnMosaicAppeared() override;
    void OnDeziroVettingsChanged() override;

    // Images
    void OnMouseEnter(TMyWindow* widget) override;
    void OnMouseLeave(TMyWindow* widget) override;
    void OnMouseDown(TMyWindow* widget, const TMouseEvent& event) override;
    void OnMouseMove(TMyWindow*, const TMouseEvent&) override {}

    void OnIncValueFinished(IncValue& value) override;

    // Hints, bonus time and blinking columns.
    void OnHintClick();
    void OnRegenerated(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyWindow* button) override;
    void OnRemoverHit(DrawObject* effect, int index, MosaicLayout_t* context) override;
    void OnBonusTime(int amount) override;
    void OnBonusTimeShown(DrawObject* effect) override;
    void CreateBonusTimeEffect();
    void DeleteBonusTimeEffect();
    // After an action that applied count cells.
    void BonusTimeStep(int32_t count);
    void OnBlinkTimerEnd();
    // The level result: stars, score, best record, rewards, the window.
    void LevelResultStep();
    void OnLevelCompleteClosed(int32_t result);
    // Tutorial tips and first-play help.
    void OnTutorialWindowDone(const std::string& stepName) override;
    // The help window over the board, on one page, after 1.5 s.
    void ShowHelpPage(int32_t page);
    // Shows a tip on the board window; true when it was put on screen.
    bool RequestTip(const std::string& key);
    void StartTutorialTimer(int32_t tag, float seconds);
    void OnTutorialTimerEnd();
    void TipsOnCellsApplied();
    void TipsAfterSecretCheck();
    void TipsOnHelpClosed();
    void TipsOnActiveLayoutChanged();
    // The secret's tips go with the secret (the skip tip with its button):
    // not yet shown, they are called off; on screen, taken away unrecorded,
    // so they come at a later opening.
    void TipsOnSecretClosed();
    bool SkipSecretButtonShown() const { return mSkipSecretButton && mSkipSecretButton->mVisible; }
    bool SecretOpen() const;
    // The picture takes strokes again after the logic tip held it.
    void UnlockTipLayout();
    void ShowFirstPlayHelp();

    // What screens read of the level on the board.
    int32_t GetState() const { return mState; }
    int32_t GetGameType() const { return mGameType; }
    int32_t GetStageIndex() const { return mStageIndex; }
    int32_t GetLevelIndex() const { return mLevelIndex; }
    // A new game: the backdrop starts over with its first pair of pictures.
    void ResetBackdrop();
    // The window that shows the board; it tells the board when it goes, and
    // its children (the board's controls) go with it.
    void SetHost(TRoomWindow* host);
    void OnHostGone(TRoomWindow* host);

private:
    // Tests reach the board's state through this one class.
    friend class BoardMahjongPeer;

    // The kinds of the flying captions, as their end tells them apart.
    enum : int32_t
    {
        kCaptionComplete = 1,
        kCaptionTimeOver = 2,
        kCaptionBomb = 3,
        kCaptionMistakes = 4,
    };

    // mPaused and the countdown follow the open fly windows and the focus.
    void ApplyPauseState();
    // A caption flying at the screen centre; its end reports its kind.
    void FlyCaption(const char* image, int32_t kind);
    // The dark shadow over the board, held until hidden.
    void ShowShadow();
    // The board window's children deleted and forgotten.
    void DeleteControls();
    // The brush colour value (1-based) on the layout, its runs and lines
    // marked, and the colour images checked to match.
    void ChooseColor(MosaicLayout_t* layout, int32_t value);
    static void SaveProgress();
    // The open tutorial step closed and the tutorial window gone.
    static void CloseTutorial();
    void DrawFramedLayout(MosaicLayout_t* layout, TBoardFramePicture& frame);
    void PlayStep(float dt);
    void RefreshLayoutControls(MosaicLayout_t* layout);
    void UpdateTimerLabel();
    void SetLevelRunning(bool running);
    bool LevelRunning() const;
    // The player's rules.
    const TBaseDeziroVettings& Rules() const;
    void DeleteCellMover();
    // Whether the picture takes pointer strokes now.
    bool TakesStrokes() const;
    // Stops the board's timed steps of the level before: the tutorial
    // sequence and the delayed check of a solved secret.
    void StopLevelTimers();
    // A level that cannot start: the board stands idle and the player goes
    // back to the map.
    void AbandonLevelStart();

    ObjectsManager mHintEffects;
    ObjectsManager mRingEffects;
    ObjectsManager mMessageEffects;

    std::unique_ptr<MosaicLayout_t> mLayout;
    std::unique_ptr<MosaicLayoutRome_t> mRomeLayout;
    std::unique_ptr<MosaicLayoutLabyrinth_t> mLabyrinthLayout;
    std::unique_ptr<MosaicLayoutMysteryLand_t> mMysteryLayout;
    std::unique_ptr<MosaicLayoutChangeColor_t> mChangeColorLayout;
    std::unique_ptr<MosaicLayoutShowImage_t> mShowImageLayout;

    int32_t mGameType = 0;
    int32_t mState = kBoardIdle;
    TCellMover* mCellMover = nullptr;
    // The backdrop: the back record's picture and its hero picture.
    TBoardCrossFader mCrossFader;
    std::unique_ptr<TParticleObject> mBackParticles;
    TStageInfo* mStage = nullptr;
    int32_t mStageIndex = 0;
    int32_t mLevelIndex = 0;
    TLevelInfoMosaic* mLevel = nullptr;
    uint8_t mCompleting = 0;
    uint8_t mTimeStopped = 0;
    float mTimeSpeed = 1.0f;
    float mElapsed = 0.0f;
    TTimeAccumulator mTimer;
    int32_t mMistakes = 0;
    int32_t mHintsUsed = 0;
    TMosaicLevelResult mLevelResult;
    TMyWindow* mLevelCompleteWindow = nullptr;
    TLevelSummary mLevelSummary;
    EffectBonusTime* mBonusTimeEffect = nullptr;
    EffectBlinkColls* mBlinkEffect = nullptr;
    int32_t mStageResult = 0;
    uint8_t mNoShuffle = 0;
    uint8_t mNoHint = 0;
    int32_t mComboCount = 0;
    IncValue mTutorialTimer;
    IncValue mSecretDelay;
    IncValue mBlinkTimer;
    // The cells-applied count the secret delay carries to its end.
    int32_t mSecretDelayCount = 0;
    // The step the tutorial timer asks for at its end (1 to 5).
    int32_t mTutorialTag = 0;
    // A tip holds the picture locked until it is done.
    bool mTipLocked = false;
    uint8_t mBlinkAllowed = 0;
    int32_t mPressesToSkip = 0;
    TShadow* mShadow = nullptr;
    TBoardFramePicture mFramePicture;
    TBoardFramePicture mSecretFramePicture;
    StaticImage mSecretShade;
    int32_t mChangeColorIndex = 1;
    std::array<std::string, 3> mChangeColorImages{"textures/items/changecolorred", "textures/items/changecolorblue",
                                                   "textures/items/changecolorgreen"};
    std::array<std::string, 3> mShapePreviews{"textures/tilesets/prevsquarebig", "textures/tilesets/prevcirclebig",
                                               "textures/tilesets/prev6big"};

    // The board window's controls (its children; none owned here).
    THintButton* mHintButton = nullptr;
    TMyButton* mSelectTilesetButton = nullptr;
    TMyButton* mMenuButton = nullptr;
    TMyButton* mSkipSecretButton = nullptr;
    TMyButton* mSkipMazeButton = nullptr;
    TMyButton* mShowWireButton = nullptr;
    TMyButton* mShowLinesButton = nullptr;
    TSimpleTextImage* mGameTypeLabel = nullptr;
    TSimpleTextImage* mTimerLabel = nullptr;
    std::vector<TMyImage*> mColorImages;
    std::vector<TMyImage*> mShapeImages;
    std::vector<TMyImage*> mErrorImages;
    std::vector<TMyImage*> mTilesetImages;
    // Grounds under the board's own texts ("imageground1", 2, ...): children
    // of the window, so a secret's shade lies below them; each carries the
    // controls its box holds.
    std::vector<TMyImage*> mGroundImages;
    TMyImage* mShapeImage = nullptr;
    TMyImage* mChangeColorImage = nullptr;
    TMyImage* mChangeColorHint = nullptr;
    TMyImage* mChangeColorBack = nullptr;
    TMyImage* mBackImage = nullptr;
    TSelectTilesetPanel mTilesetPanel;

    // The fly windows the board opened that are shown now. The board stands
    // while one is open or while focus is out; the two are kept apart so a
    // focus change under a dialog cannot lose either.
    std::vector<TMyWindow*> mOpenFlyWindows;
    bool mFocusLost = false;
    // From time over until the next level start the picture takes no stroke.
    bool mTimeOver = false;
    // A bomb cell was set wrongly (no layout of this game marks bombs yet).
    bool mBombHit = false;
    // The host window, told when the board goes; not owned.
    TRoomWindow* mHost = nullptr;

    // True while the cell mover's update runs: the mover is deleted after it.
    bool mUpdatingMover = false;
    bool mDeleteMover = false;
    // The timer label's text, so an unchanged time sets nothing.
    std::array<char, 24> mTimerText{};
};
