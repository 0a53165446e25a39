#pragma once
// The base of every scene container: it owns an ordered list of scene
// objects and a list of effectors, reads its description keys and action
// lists, updates and draws its objects layer by layer, routes pointer input
// to them, listens to them, plays its sounds and music and saves its state.
#include "graphics/DrawObject.h"
#include "graphics/IncValue.h"
#include "rooms/GameSoundPlayer.h"
#include "rooms/GameSpaceHost.h"
#include "scene/ObjectEvent.h"
#include "scene/ObjectListener.h"
#include "scene/ObjectSpace.h"
#include "scene/ReactionLists.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
class TBaseBuffer;
class TEffector;
class TObject;
class TTool;

// The show and hide action lists of a space; [kPlain], [kShow], [kHide].
struct TSpaceActionLists
{
    enum
    {
        kPlain = 0,
        kShow = 1,
        kHide = 2,
    };
    std::array<TObjectStages, 3> mUnlock;
    std::array<TObjectStages, 3> mLock;
    std::array<TObjectStages, 3> mActivate;
    std::array<TObjectStages, 3> mDeactivate;
    std::array<TObjectStages, 3> mVisible;
    std::array<TObjectStages, 3> mHide;
    std::array<TFlagStages, 3> mFlags;
    std::array<TStateStages, 3> mStates;
    // "aobj", "robj", "cobj": kept, applied by nothing in this game.
    std::vector<std::string> mAddObjects;
    std::vector<std::string> mRemoveObjects;
    std::vector<std::string> mChangeObjects;
    // Handed to the host on the first show only.
    std::vector<std::string> mAddObjectsShow;
    std::vector<std::string> mRemoveObjectsShow;
    std::vector<std::string> mChangeObjectsShow;
    // "tasksshow" (and "taskshide", read into the same list).
    TTaskStages mTasksShow;
    // "tasksr": kept, applied by nothing in this game.
    TTaskStages mTasksRemove;
    TTaskStages mTasksShowRemove;
    bool mFreeze = false;
    bool mFreezeHide = false;
};

// One "itemtofind" child: its id and picture name.
struct TFindItem
{
    std::string mId;
    std::string mImage;
};

// A flag's number as a message delay; a negative number is no delay.
uint32_t FlagDelayMs(int32_t value);
// One stage of a flag list as scene messages; flags already set are skipped.
void ApplySpaceStageFlags(int stage, const TFlagStages& lists);
// One stage of a state list as pairs of the current player's profile.
void ApplySpaceStageStates(int stage, const TStateStages& lists);

class TGameSpace : public TGameSoundPlayer, public DrawObject, public TObjectListener, public TObjectSpace
{
public:
    TGameSpace();
    TGameSpace(const TGameSpace&) = delete;
    TGameSpace& operator=(const TGameSpace&) = delete;
    ~TGameSpace() override;

    // TGameSoundPlayer.
    void PlaySound(const std::string& name) override;
    void PlaySoundList() override;

    // DrawObject: the frame update (tweens, show effector, objects when
    // mUpdateObjects, hint effects); the space itself draws nothing.
    bool Update(float dt) override;
    void Start() override;

    // TObjectSpace.
    const std::string& GetSpaceName() const override;
    TObjectSpace* GetParentSpace() const override;
    float GetDrawOffsetX() const override;
    float GetDrawOffsetY() const override;
    void PlaySpaceSound(const std::string& name) override;

    // 0 here; rooms 1, pockets 8.
    int GetKind() const override;
    bool IsKind(int mask) const;
    virtual void Clear(bool deleteObjects);
    virtual void UnloadResources();
    virtual void LoadResources();
    virtual void LoadState(TBaseBuffer& buffer);
    // Rooms read their file; the base reads nothing.
    virtual void Load(const std::string& fileName);
    virtual void ReadDescription(const TXmlElement* element);
    virtual void LoadObjectsState(TBaseBuffer& buffer);
    virtual void ReadObjects(const TXmlElement* element, TObject* parent);
    virtual void ReadStateLists(const TXmlElement* element);
    virtual void SaveObjectsState(TBaseBuffer& buffer);
    // The top-level objects in the order of the saved record (see
    // TObject::SavedChildren); call KeepSavedObjectOrder before play first
    // takes an object out of the list or reorders it.
    const std::vector<TObject*>& SavedObjects() const { return mSavedObjectsKept ? mSavedObjects : mObjects; }
    void KeepSavedObjectOrder();
    // Back to the pinned list, unpinned.
    void RestoreSavedObjectOrder();
    virtual void OnLoaded();
    virtual void Show();
    virtual void Hide();
    virtual void Complete();
    virtual void OnFirstShow();
    virtual std::string GetHintText() const;
    virtual std::string GetRules() const;
    virtual std::string GetHelpFontName() const;
    virtual void SetFlag22();
    virtual void CloseMiniGame();
    virtual void DrawLayer0();
    virtual void DrawLayer1();
    virtual void DrawLayer2();
    virtual void DrawEffects();
    virtual void AddTime(float dt);
    virtual void SaveState(TBaseBuffer& buffer);
    virtual bool OnMouseDown(const TObjectEvent& event);
    virtual bool OnMouseMove(const TObjectEvent& event);
    virtual bool OnMouseUp(const TObjectEvent& event);
    virtual bool OnMouseDrag(const TObjectEvent& event);
    virtual void LoadTextures();
    virtual void UnloadTextures();
    virtual void ResetObjects();
    virtual bool ShowHint();
    virtual bool LastHintFoundObject() const;
    virtual void NotifyHost37(int value);
    virtual void ReadMusic(const TXmlElement* element);
    virtual void LoadSoundGroup();
    virtual void ReadSounds(const TXmlElement* element);
    virtual void UnloadSoundGroup();
    virtual bool CanBeOpened() const;
    virtual void MoveObjectsBy(int dx, int dy);
    // False when the file does not load; the file name is kept either way.
    virtual bool LoadDescriptionFile(const std::string& fileName);
    virtual void PropagateSignal52(int value);
    virtual void PropagateSignal53(int value);
    virtual void LockInput();
    virtual void UnlockInput();
    virtual TObject* GetTopActiveObject();
    virtual TObject* GetObjectAt(int x, int y);
    virtual TObject* GetObjectAt2(int x, int y);
    virtual TObject* FindByAcceptedTool(const std::string& toolName);
    virtual TEffector* GetEffector(int index) const;
    virtual int GetEffectorCount() const;
    // False, and an empty name, when no visible unlocked object is there.
    virtual bool GetCursorName(int x, int y, std::string& name);
    virtual void StopRunSounds();
    virtual void SetShowActiveZones(bool on);
    virtual void RemoveHintEffects();
    virtual TObject* FindObject(const std::string& name);
    virtual bool ContainsPoint(int x, int y) const;
    virtual void ReadEffectors(const TXmlElement* element);
    virtual void BindEffectors();
    // The "effector" keys of every object that binds against this space's
    // effectors: its own, and a room's pockets' too.
    virtual void CollectEffectorKeys(std::vector<std::string*>& keys) const;
    // Whether a hintable object still leads somewhere with work to do (the
    // map asks); spaces already asked in this query answer false.
    bool HasWorkLeftForMap();
    virtual bool HasWorkLeftForMap(std::vector<const TGameSpace*>& asked);

    // TObjectListener: the list operations go to the host when there is one.
    void OnGiveTools(const std::vector<TToolRecord*>& records, TObject* object, float delay) override;
    void OnUnlockObjects(const std::vector<TObjectRef>& entries) override;
    void OnLockObjects(const std::vector<TObjectRef>& entries) override;
    void OnActivateObjects(const std::vector<TObjectRef>& entries) override;
    void OnDeactivateObjects(const std::vector<TObjectRef>& entries) override;
    void OnShowObjects(const std::vector<TObjectRef>& entries) override;
    void OnHideObjects(const std::vector<TObjectRef>& entries) override;
    void OnRunEffector(const std::vector<TObjectRef>& entries, TObject* object) override;
    void OnRunEffectors(const std::vector<TObjectRef>& entries, TObject* object) override;
    void OnAddTasks(const std::vector<std::string>& names, TObject* object) override;
    void OnRemoveTasks(const std::vector<std::string>& names, TObject* object) override;
    void OnAddObjects(const std::vector<std::string>& names, TObject* object) override;
    void OnRemoveObjects(const std::vector<std::string>& names, TObject* object) override;
    void OnChangeObjects(const std::vector<std::string>& names, TObject* object) override;

    // The outermost non-empty space name up the parent chain.
    std::string GetRootSpaceName() const;
    // Parent names and this one joined with '.'.
    std::string GetDottedName() const;
    void ReleaseObjects(bool deleteObjects);
    void DrawLayer(int layer);
    // Inside the clip rectangle, or anywhere when it has no width; worked
    // out wide, as the rectangle comes from the file.
    bool InsideClipRect(int x, int y) const;
    TObject* ObjectAtPoint(bool respectLocks, int x, int y);
    TObject* FindParentObject(const TObject* object);
    void SetObjectsListener(TObjectListener* listener);
    void ReadItemsToFind(const TXmlElement* element);

    int32_t mRectX = 0;
    int32_t mRectY = 0;
    int32_t mRectW = 0;
    int32_t mRectH = 0;
    std::array<int32_t, 4> mSavedRect{0, 0, 0, 0};
    bool mLoaded = false;
    int32_t mShowCount = 0;
    bool mOpen = false;
    bool mInputLocked = false;
    std::string mHintText;
    std::string mRules;
    std::string mDescriptionFile;
    float mTime = 0.0f;
    TGameSpace* mParentSpace = nullptr;
    bool mFlag22 = false;
    bool mHintUsed = false;
    bool mMiniGameClosed = false;
    bool mResetButtonAllowed = false;
    std::vector<std::string> mRunSounds;
    std::vector<std::string> mMusic;
    bool mStartMusicNow = true;
    int32_t mMusicAfterShowCount = 0;
    bool mStopPrevMusic = true;
    std::string mFolder;
    std::vector<TEffector*> mEffectors;
    // Each object's "effector" key, in reading order; not owned.
    std::vector<std::string*> mEffectorKeys;
    TEffector* mShowEffector = nullptr;
    TGameSpaceHost* mHost = nullptr;
    mutable std::string mDottedName;
    std::string mSavedText;
    bool mTexturesLoaded = false;
    bool mSavedFlag = false;
    std::string mHelpFontName = "default16";
    TTool* mHeldTool = nullptr;
    TObject* mPressedObject = nullptr;
    TSpaceActionLists mLists;
    std::vector<TObject*> mObjects;
    // Not owned: the objects as they were before play changed the list.
    std::vector<TObject*> mSavedObjects;
    bool mSavedObjectsKept = false;
    std::vector<TFindItem> mFindItems;
    // x, y, w, h in design points; clips drawing when w > 0.
    std::array<int32_t, 4> mClipRect{0, 0, 0, 0};
    int32_t mVirtualWidth = 0;
    int32_t mVirtualHeight = 0;
    IncValue mTweenX;
    IncValue mTweenY;
    std::string mShowSound;
    std::string mHideSound;
    // Rooms clear it and update their objects themselves.
    bool mUpdateObjects = true;
    bool mLastHintFoundObject = false;
    // Owned: updated every frame, deleted when finished and on hide.
    std::vector<DrawObject*> mHintEffects;
    bool mCanBeOpened = true;
    bool mCanShowBackHint = true;
    bool mToolsToOpenPocketAuto = false;
    std::vector<std::string> mConnectedRooms;

protected:
    // Clips the renderer to the space's clip rectangle (when it has a width)
    // for as long as it lives.
    class TClipScope
    {
    public:
        explicit TClipScope(const TGameSpace& space);
        ~TClipScope();
        TClipScope(const TClipScope&) = delete;
        TClipScope& operator=(const TClipScope&) = delete;

    private:
        SDL_Renderer* mRenderer = nullptr;
    };

    void HandOverFirstShowLists();
    void ApplyObjectStage(int stage, int which);
    void DeleteHintEffects();
    void ForgetSavedObjectOrder();
};

// Global switches of the active-zone display; both off in this game.
extern bool gShowActiveZones;
extern bool gActiveZonesOption;
