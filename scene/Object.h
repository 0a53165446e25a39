#pragma once
// The base of every interactive scene object: a drawable with an anchor, a
// draw type, its own picture, a tree of owned children, a borrowed listener
// and owner space, and the hooks that pointer input, clicks, tools, reaction
// lists, saved state and the description reader fill in.
#include "app/Xml.h"
#include "graphics/DrawObject.h"
#include "scene/ObjectEvent.h"
#include "scene/ReactionLists.h"
#include "scene/ToolRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class StaticImage;
class TBaseBuffer;
class TEffector;
class TExecuter;
class TObjectListener;
class TObjectSpace;
class TTool;

// The signed kind id every scene object class reports; 0 for the plain object.
using TObjectKind = int32_t;

// The click or tool stage limit of a description that sets none: no limit in practice.
inline constexpr int32_t kNoStageLimit = 99999999;

struct TObjectBounds
{
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// Source rectangle of one animation frame, in texture pixels.
struct TFrameRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// A hint shown after the player tried the named tool on the object.
struct TWrongToolHint
{
    std::string mTool;
    std::vector<std::string> mHints;
};

class TObject : public DrawObject
{
public:
    TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    ~TObject() override;

    // DrawObject operations.
    void Draw(float parentAlpha) override;
    bool Update(float dt) override;
    // The third argument moves the children by the same difference.
    void SetPosition(float x, float y, int32_t moveChildren = 0) override;
    void SetVisible(bool visible) override;
    // The top-left corner in design points (draw type, scale, pivot, owner offset).
    float GetX() const override;
    float GetY() const override;
    // The float size, truncated.
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;

    virtual TObjectKind GetKind() const;
    virtual bool OnMouseDown(const TObjectEvent& event);
    virtual bool OnMouseMove(const TObjectEvent& event, bool& hoverTaken);
    virtual bool OnMouseUp(const TObjectEvent& event);
    virtual bool OnMouseDrag(const TObjectEvent& event);
    virtual void LoadTextures();
    virtual void ReleaseTextures();
    virtual void OnResetObjects();
    virtual void PropagateSignal32(int value);
    virtual void LoadState(TBaseBuffer& buffer);
    virtual void LoadDescription(const TXmlElement* element, const std::string& folder);
    virtual void LinkChildren();
    virtual void PropagateSignal36(int value);
    virtual void SaveState(TBaseBuffer& buffer);
    virtual void OnAfterShow();
    virtual void OnShow();
    virtual void OnHide();
    virtual void Activate(int stage, int x, int y);
    virtual void ActivateDefault();
    virtual void Deactivate(int stage, int x, int y);
    virtual void DeactivateDefault();
    virtual bool IsActive() const;
    virtual void OnClicked(int stage, int x, int y);
    virtual void Unlock();
    virtual void Lock();
    virtual bool IsLocked() const;
    virtual void PlayMouseEnterSound(int x, int y);
    virtual void PlayMouseLeaveSound(int x, int y);
    virtual void PropagateSignal52(int value);
    virtual void PropagateSignal53(int value);
    virtual void RunAfterToolLists(int x, int y);
    virtual void RunAfterClickLists(int x, int y);
    virtual void RunAfterEventLists(int stage);
    virtual void ResetKindState();
    // Visible again, both stage indexes back to -1.
    void Reset() override;
    virtual bool ContainsPoint(int x, int y);
    virtual TObject* FindChildAt(int x, int y, bool respectLocks);
    virtual bool HitTest(int x, int y, bool respectLocks);
    virtual bool GetLastHit(int x, int y, bool respectLocks);
    virtual void DrawImage(float parentAlpha);
    virtual void DrawOverlay();
    virtual void DrawBounds();
    virtual bool AcceptsAnyTool() const;
    virtual bool AcceptsTool(TTool* tool);
    virtual TObject* FindToolTarget(TTool* tool);
    virtual bool ToolOpensPocket(TTool* tool);
    virtual bool ToolOpensMinigame(TTool* tool);
    virtual TObject* FindByAcceptedTool(const std::string& name);
    virtual void CollectHintable(std::vector<TObject*>& out);
    virtual void MoveBy(int dx, int dy);
    virtual void Clear();
    virtual int GetCenterX() const;
    virtual int GetCenterY() const;
    virtual bool HasToolRecord(const std::string& toolName) const;
    virtual bool AllToolRecordsUsed() const;
    // Hands out one record of the list; false for an index outside it.
    virtual bool GiveToolRecord(int index, std::vector<std::unique_ptr<TToolRecord>>& records);
    virtual bool CanRunXoEffect() const;
    virtual bool IsXoHintModeOn() const;
    virtual void CreateXoHint();
    virtual bool IsMoveable() const;
    virtual std::string GetWrongToolReaction(TTool* tool);
    virtual void AddChild(TObject* child);
    virtual bool RemoveChild(TObject* child);
    // The children in the order of the saved record: the description's
    // order, pinned by KeepSavedOrder before play first reorders or moves
    // children, so that a record still loads into an object read anew.
    const std::vector<TObject*>& SavedChildren() const { return mSavedOrderKept ? mSavedChildren : mChildren; }
    void KeepSavedOrder();
    // Back to the pinned order, unpinned; the children's parents are not set.
    void RestoreSavedOrder();
    virtual void SetAlpha(float alpha);
    virtual void AnchorAtCenter();
    virtual void SetOffset(int x, int y);
    virtual void StartEffector();
    virtual void FinishEffector();
    virtual void OnEffectorChannelEnd(int channel);
    virtual TObjectBounds GetBounds() const;
    virtual bool IsDecoration() const;
    virtual bool IsSolved() const;
    virtual void ApplyTool(const TObjectEvent& event);
    virtual void ClickAction(const TObjectEvent& event);
    virtual void GetHintText(std::string& out, const TObjectEvent& event);
    virtual void DropHints();
    virtual TObject* GetDeepestHit();

    // Copies the object's look (pivot, blend, scale, alpha, angle, corner,
    // frame) into its picture.
    void SyncImage();
    TObjectSpace* GetRootSpace() const;
    std::string GetFullName() const;
    TObject* FindChildByName(const std::string& name) const;
    void AttachEffector(TEffector* effector);
    bool HasDescendant(const TObject* object) const;
    TObject* FindParentOf(const TObject* object);
    void SetListener(TObjectListener* listener);
    void CollectNeededTools(std::vector<std::string>& out, bool skipLocked) const;
    float GetOwnerOffsetX() const;
    float GetOwnerOffsetY() const;
    void SetHintMode(const std::string& text);
    bool IsHintable() const;
    // The spaces a click or tool may open: a pocket of the root room, a
    // mini-game or a room by the registry; null when there is none.
    TObjectSpace* GetPocketTarget() const;
    TObjectSpace* GetMinigameTarget() const;
    TObjectSpace* GetMinigameRoomTarget() const;
    bool RoomTargetWantsHint(bool anyRoom) const;
    // The reaction lists and tool records of a description element.
    void ReadReactionLists(const TXmlElement* element);
    // "tools" (which may set the click stage limit) and "toolsae".
    void ReadToolRecordLists(const TXmlElement* element);
    bool IsLastStage() const;
    // One past the last stage, so that no further stage starts.
    void FinishStages();
    void ApplyStageFlags(int stage, const TFlagStages& lists);
    void ApplyStageStates(int stage, const TStateStages& lists);

    // Float size; GetWidth/GetHeight truncate it.
    float mW = 0.0f;
    float mH = 0.0f;

    TObjectListener* mListener = nullptr;
    int32_t mDesignX = 0;
    int32_t mDesignY = 0;
    bool mMoveable = false;
    std::string mCursorName;
    std::string mFullNameCache;
    // The "type" word the space's reader made the object from.
    std::string mType;
    bool mHideAfterTakeTool = true;
    bool mLocked = false;
    bool mActive = false;
    bool mClickable = true;
    bool mDummy = false;
    int32_t mClickStage = -1;
    int32_t mToolStage = -1;
    int32_t mFreezeClicks = 0;
    int32_t mFreezeToolClicks = 0;
    int32_t mMaxClicks = kNoStageLimit;
    int32_t mMaxToolClicks = kNoStageLimit;
    // 0 top-left, 1 centre, 2, 4 bottom centre, 5 as stored.
    int32_t mDrawType = 0;
    int32_t mAlphaThreshold = 25;
    std::vector<std::string> mTools;
    // The "tools" and "toolsae" records, in description order.
    std::vector<std::unique_ptr<TToolRecord>> mToolRecords;
    std::vector<std::unique_ptr<TToolRecord>> mToolRecordsAe;
    bool mSolved = false;
    bool mCheckOnlyBounds = false;
    bool mKeepColourCopy = false;
    bool mToolApplied = false;
    int32_t mHoldToolAfterUse = 0;
    int32_t mBlendMode = 1;
    TObjectSpace* mOwnerSpace = nullptr;
    TObject* mLastHitChild = nullptr;
    bool mIgnoreSubObjects = false;
    bool mPointerInside = false;
    std::string mImageName;
    // "hint", "hintlocked", "hinttool".
    std::array<std::vector<std::string>, 3> mHintTexts;
    enum
    {
        kHintPlain = 0,
        kHintLocked = 1,
        kHintTool = 2,
    };
    std::vector<TWrongToolHint> mWrongToolHints;
    float mTag = 0.0f;
    int32_t mHintIndex = 0;
    int32_t mHintCounter2 = 0;
    std::vector<TObject*> mChildren;
    // Not owned: the children as they were before play changed them.
    std::vector<TObject*> mSavedChildren;
    bool mSavedOrderKept = false;
    // "room", "roomxo", "pocket", "minigame", "dialog", "dialog2".
    std::array<std::string, 6> mTargets;
    std::array<std::string, 6> mAfterToolTargets;
    // A room runs the click targets only when it is empty or "simple"; no
    // description key sets it.
    std::string mClickMode;
    enum
    {
        kAfterClick = 0,
        kAfterTool = 1,
        kAfterEvent = 2,
    };
    enum
    {
        kReactUnlock = 0,
        kReactLock,
        kReactActivate,
        kReactDeactivate,
        kReactShow,
        kReactHide,
        kReactShowCf,
        kReactHideCf,
        kReactEffector,
        kReactEffectors,
        kReactionKinds,
    };
    // [kind][moment]; the "cf" lists have no event moment.
    std::array<std::array<TObjectStages, 3>, kReactionKinds> mReactions;
    std::array<TTaskStages, 3> mAddTasks;
    std::array<TTaskStages, 3> mRemoveTasks;
    std::array<TFlagStages, 3> mFlags;
    std::array<TStateStages, 3> mStates;
    // Not staged: "aobj", "robj", "cobj" lists, each after click, tool, event.
    std::array<std::vector<std::string>, 9> mObjectLists;
    // Where each of the three kinds starts in mObjectLists (plus the moment).
    enum
    {
        kPlainAdd = 0,
        kPlainRemove = 3,
        kPlainChange = 6,
    };
    std::vector<std::string> mToolsToOpenPocket;
    std::vector<std::string> mToolsToOpenMinigame;
    bool mHideOnClick = false;
    StaticImage* mImage = nullptr;
    float mGlintTimer = 0.0f;
    DrawObject* mHintEffect = nullptr;
    int32_t mGlintX = 0;
    int32_t mGlintY = 0;
    bool mOwnHit = false;
    TExecuter* mExecuter = nullptr;
    TExecuter* mHintExecuter = nullptr;
    float mToolPower = -1.0f;
    bool mWrongTool = false;
    // "sound", "soundtool", "soundneedtool", "soundmouseenter", "soundmouseleave".
    std::array<std::string, 5> mSounds;
    std::vector<std::string> mActivationSounds;
    std::string mEffectorName;
    TEffector* mEffector = nullptr;
    float mClickDelay = 0.0f;
    float mClickDelayLeft = 0.0f;
    bool mDeletedWithSpace = true;
    std::vector<TFrameRect> mFrames;
    float mFrameDelay = 0.0f;
    int32_t mFrameIndex = 0;
    float mFrameTimer = 0.0f;
    // 0 still, 1 "loop", 2 "noloop".
    int32_t mAnimMode = 0;
    TObject* mParentObject = nullptr;
    bool mParentHint = true;
    // 0 "default", 1 "no_hint", 2 "show_hint".
    int32_t mHintMode = 0;
    bool mShowBounds = false;
    int32_t mHandX = 0;
    int32_t mHandY = 0;
    bool mSkipOwnerOffset = false;
    // x, y, w, h; clips the picture when w > 0.
    std::array<int32_t, 4> mClipRect{0, 0, 0, 0};
    bool mCanRunXoEffect = false;
    bool mDrawChildrenFirst = false;
    int32_t mDrawLayer = 0;
    bool mAllowClickWithTool = false;
    // The first show moved the anchor by minus the pivot (tcx, tcy).
    bool mPivotSubtracted = false;

    enum
    {
        kTargetRoom = 0,
        kTargetRoomXo = 1,
        kTargetPocket = 2,
        kTargetMinigame = 3,
        kTargetDialog = 4,
        kTargetDialog2 = 5,
    };
    enum
    {
        kSoundClick = 0,
        kSoundTool = 1,
        kSoundNeedTool = 2,
        kSoundMouseEnter = 3,
        kSoundMouseLeave = 4,
    };

protected:
    // Loads one of the object's pictures with an alpha map unless the object
    // is hit by its bounds alone ("checkonlybounds"), and a colour copy when
    // asked.
    void LoadPicture(StaticImage& image, const std::string& name, bool colourCopy = false) const;

private:
    // The picture's integer size when there is one, else the object's own.
    int32_t PictureWidth() const;
    int32_t PictureHeight() const;
    void DeleteHintEffect();
    // Hint effect, picture and children (also the destructor's work).
    void DeleteOwned();
    void ApplyFrameRect();
    void ReadFrameStrip(const TXmlElement* element, int frameWidth, int frameHeight);
    void PlayThroughRoot(const std::string& name);
    void XoRect(int& left, int& top, int& right, int& bottom) const;
    void HandOverStagedLists(int moment, int stage);
};
