/*
 * Gives a test read and write access to TBoardMahjong's fields, through a peer object whose
 * members are references bound to the board's fields of the same names. A test builds the peer
 * with Inside(board) and then assigns or inspects through it, and every write lands directly in
 * the board. Nothing is copied or owned here, so a peer is only usable while its board is alive.
 * Raw-pointer and unique_ptr fields are exposed as references to the board's own pointers, so a
 * test can swap or clear what the board points at.
 */
#pragma once
// The one way tests reach inside the board: its fields by reference, under
// their own names, so a test can set up a state the player would take long
// to reach and look at what the board keeps.
//     Inside(board).mState = kBoardLost;
#include "game/BoardMahjong.h"

class BoardMahjongPeer
{
public:
    // Each reference is bound once, here, to the board passed in and can never be reseated, so a
    // peer always speaks for the board it was built from. The list follows the declaration order
    // below, which is the order members are initialised in.
    explicit BoardMahjongPeer(TBoardMahjong& board)
        : mHintEffects(board.mHintEffects),
          mRingEffects(board.mRingEffects),
          mMessageEffects(board.mMessageEffects),
          mLayout(board.mLayout),
          mRomeLayout(board.mRomeLayout),
          mLabyrinthLayout(board.mLabyrinthLayout),
          mMysteryLayout(board.mMysteryLayout),
          mChangeColorLayout(board.mChangeColorLayout),
          mShowImageLayout(board.mShowImageLayout),
          mGameType(board.mGameType),
          mState(board.mState),
          mCellMover(board.mCellMover),
          mCrossFader(board.mCrossFader),
          mBackParticles(board.mBackParticles),
          mStage(board.mStage),
          mStageIndex(board.mStageIndex),
          mLevelIndex(board.mLevelIndex),
          mLevel(board.mLevel),
          mCompleting(board.mCompleting),
          mTimeStopped(board.mTimeStopped),
          mTimeSpeed(board.mTimeSpeed),
          mElapsed(board.mElapsed),
          mTimer(board.mTimer),
          mMistakes(board.mMistakes),
          mHintsUsed(board.mHintsUsed),
          mLevelResult(board.mLevelResult),
          mLevelCompleteWindow(board.mLevelCompleteWindow),
          mLevelSummary(board.mLevelSummary),
          mBonusTimeEffect(board.mBonusTimeEffect),
          mBlinkEffect(board.mBlinkEffect),
          mStageResult(board.mStageResult),
          mNoShuffle(board.mNoShuffle),
          mNoHint(board.mNoHint),
          mComboCount(board.mComboCount),
          mTutorialTimer(board.mTutorialTimer),
          mSecretDelay(board.mSecretDelay),
          mBlinkTimer(board.mBlinkTimer),
          mSecretDelayCount(board.mSecretDelayCount),
          mTutorialTag(board.mTutorialTag),
          mTipLocked(board.mTipLocked),
          mBlinkAllowed(board.mBlinkAllowed),
          mPressesToSkip(board.mPressesToSkip),
          mShadow(board.mShadow),
          mFramePicture(board.mFramePicture),
          mSecretFramePicture(board.mSecretFramePicture),
          mSecretShade(board.mSecretShade),
          mChangeColorIndex(board.mChangeColorIndex),
          mChangeColorImages(board.mChangeColorImages),
          mShapePreviews(board.mShapePreviews),
          mHintButton(board.mHintButton),
          mSelectTilesetButton(board.mSelectTilesetButton),
          mMenuButton(board.mMenuButton),
          mSkipSecretButton(board.mSkipSecretButton),
          mSkipMazeButton(board.mSkipMazeButton),
          mShowWireButton(board.mShowWireButton),
          mShowLinesButton(board.mShowLinesButton),
          mGameTypeLabel(board.mGameTypeLabel),
          mTimerLabel(board.mTimerLabel),
          mColorImages(board.mColorImages),
          mShapeImages(board.mShapeImages),
          mErrorImages(board.mErrorImages),
          mTilesetImages(board.mTilesetImages),
          mGroundImages(board.mGroundImages),
          mShapeImage(board.mShapeImage),
          mChangeColorImage(board.mChangeColorImage),
          mChangeColorHint(board.mChangeColorHint),
          mChangeColorBack(board.mChangeColorBack),
          mBackImage(board.mBackImage),
          mTilesetPanel(board.mTilesetPanel),
          mOpenFlyWindows(board.mOpenFlyWindows),
          mFocusLost(board.mFocusLost),
          mTimeOver(board.mTimeOver),
          mBombHit(board.mBombHit),
          mHost(board.mHost),
          mTimerText(board.mTimerText)
    {
    }

    ObjectsManager& mHintEffects;
    ObjectsManager& mRingEffects;
    ObjectsManager& mMessageEffects;
    // These are references to the board's own unique_ptrs. Resetting or assigning one through the
    // peer installs or drops the layout inside the board, and the board keeps ownership either
    // way.
    std::unique_ptr<MosaicLayout_t>& mLayout;
    std::unique_ptr<MosaicLayoutRome_t>& mRomeLayout;
    std::unique_ptr<MosaicLayoutLabyrinth_t>& mLabyrinthLayout;
    std::unique_ptr<MosaicLayoutMysteryLand_t>& mMysteryLayout;
    std::unique_ptr<MosaicLayoutChangeColor_t>& mChangeColorLayout;
    std::unique_ptr<MosaicLayoutShowImage_t>& mShowImageLayout;
    int32_t& mGameType;
    int32_t& mState;
    // This is a reference to the board's pointer, not a copy of it. Assigning here changes which
    // mover the board uses, and the peer takes no ownership of the object.
    TCellMover*& mCellMover;
    TBoardCrossFader& mCrossFader;
    std::unique_ptr<TParticleObject>& mBackParticles;
    TStageInfo*& mStage;
    int32_t& mStageIndex;
    int32_t& mLevelIndex;
    TLevelInfoMosaic*& mLevel;
    uint8_t& mCompleting;
    uint8_t& mTimeStopped;
    float& mTimeSpeed;
    float& mElapsed;
    // A test can advance or reset this accumulator in place, since it is the board's own object.
    TTimeAccumulator& mTimer;
    int32_t& mMistakes;
    int32_t& mHintsUsed;
    TMosaicLevelResult& mLevelResult;
    TMyWindow*& mLevelCompleteWindow;
    TLevelSummary& mLevelSummary;
    EffectBonusTime*& mBonusTimeEffect;
    EffectBlinkColls*& mBlinkEffect;
    int32_t& mStageResult;
    uint8_t& mNoShuffle;
    uint8_t& mNoHint;
    int32_t& mComboCount;
    IncValue& mTutorialTimer;
    IncValue& mSecretDelay;
    IncValue& mBlinkTimer;
    int32_t& mSecretDelayCount;
    int32_t& mTutorialTag;
    bool& mTipLocked;
    uint8_t& mBlinkAllowed;
    int32_t& mPressesToSkip;
    TShadow*& mShadow;
    TBoardFramePicture& mFramePicture;
    TBoardFramePicture& mSecretFramePicture;
    StaticImage& mSecretShade;
    int32_t& mChangeColorIndex;
    // Fixed at three entries, so indices 0 to 2 are the only valid ones.
    std::array<std::string, 3>& mChangeColorImages;
    std::array<std::string, 3>& mShapePreviews;
    // As with the mover, assigning any of these pointer references repoints the board itself at
    // another button or label.
    THintButton*& mHintButton;
    TMyButton*& mSelectTilesetButton;
    TMyButton*& mMenuButton;
    TMyButton*& mSkipSecretButton;
    TMyButton*& mSkipMazeButton;
    TMyButton*& mShowWireButton;
    TMyButton*& mShowLinesButton;
    TSimpleTextImage*& mGameTypeLabel;
    TSimpleTextImage*& mTimerLabel;
    // These vectors are the board's own containers of raw pointers. Adding or removing entries
    // through the peer changes what the board holds, and the peer frees none of them.
    std::vector<TMyImage*>& mColorImages;
    std::vector<TMyImage*>& mShapeImages;
    std::vector<TMyImage*>& mErrorImages;
    std::vector<TMyImage*>& mTilesetImages;
    std::vector<TMyImage*>& mGroundImages;
    TMyImage*& mShapeImage;
    TMyImage*& mChangeColorImage;
    TMyImage*& mChangeColorHint;
    TMyImage*& mChangeColorBack;
    TMyImage*& mBackImage;
    TSelectTilesetPanel& mTilesetPanel;
    std::vector<TMyWindow*>& mOpenFlyWindows;
    bool& mFocusLost;
    bool& mTimeOver;
    bool& mBombHit;
    TRoomWindow*& mHost;
    // A fixed buffer of 24 chars, so text a test writes into it must fit within that size.
    std::array<char, 24>& mTimerText;
};

// Dereferences board without a check, so board must be non-null. The returned peer must not
// outlive the board.
inline BoardMahjongPeer Inside(TBoardMahjong* board)
{
    // Because the members are references, copy assignment is implicitly deleted. A peer can be
    // returned and copied, but a variable holding one cannot later be pointed at another board.
    return BoardMahjongPeer(*board);
}
