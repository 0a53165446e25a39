#pragma once
// A room read from a room description file: objects, nested pockets, item
// lists, its tools and global tools, effectors, sounds; drawn in layers with
// the open pocket above it.
#include "app/Xml.h"
#include "rooms/BaseRoom.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TFaderShadow;
class TPocket;
class TTool;
class TToolList;

// How deep a room file can nest objects: as deep as an anim file's elements,
// whose root stands in for the room's object that takes them. A saved record
// that would nest objects deeper is refused.
constexpr int32_t kRoomMaxObjectDepth = kXmlMaxElementDepth;

class TRoom : public TBaseRoom
{
public:
    TRoom();
    ~TRoom() override;

    void Clear(bool deleteObjects) override;
    void LoadState(TBaseBuffer& buffer) override;
    void SaveState(TBaseBuffer& buffer) override;
    bool ShowHint() override;
    bool LastHintFoundObject() const override;
    // Reads the room file; a file that does not load leaves the room empty.
    void Load(const std::string& fileName) override;
    void ReadDescription(const TXmlElement* element) override;
    void OnFirstShow() override;
    void Hide() override;
    bool Update(float dt) override;
    void DrawLayer0() override;
    void DrawLayer1() override;
    void DrawEffects() override;
    bool OnMouseDown(const TObjectEvent& event) override;
    bool OnMouseMove(const TObjectEvent& event) override;
    bool OnMouseUp(const TObjectEvent& event) override;
    bool OnMouseDrag(const TObjectEvent& event) override;
    void LoadTextures() override;
    void UnloadTextures() override;
    void ResetObjects() override;
    void MoveObjectsBy(int dx, int dy) override;
    TObject* GetTopActiveObject() override;
    TObject* GetObjectAt(int x, int y) override;
    TObject* GetObjectAt2(int x, int y) override;
    bool GetCursorName(int x, int y, std::string& name) override;
    void SetShowActiveZones(bool on) override;
    void RemoveHintEffects() override;
    TObject* FindObject(const std::string& name) override;
    void BindEffectors() override;
    void CollectEffectorKeys(std::vector<std::string*>& keys) const override;
    using TGameSpace::HasWorkLeftForMap;
    bool HasWorkLeftForMap(std::vector<const TGameSpace*>& asked) override;
    TObjectSpace* FindPocket(const std::string& name) override;
    bool HasHintTargets() const override;

    // TObjectListener: what a room does with its objects' events.
    void OnGiveTools(const std::vector<TToolRecord*>& records, TObject* object, float delay) override;
    void OnObjectToolApplied(TObject* object, TTool* tool, bool applied) override;
    void OnObjectClicked(TObject* object) override;
    void OnSetFlag(const TFlagRecord& flag, TObject* object) override;
    void OnUnlockObjects(const std::vector<TObjectRef>& entries) override;
    void OnLockObjects(const std::vector<TObjectRef>& entries) override;
    void OnObjectMouseEnter(TObject* object, const TObjectEvent& event) override;
    void OnObjectMouseLeave(TObject* object, const TObjectEvent& event) override;
    void OnObjectMouseOver(TObject* object, const TObjectEvent& event) override;
    void OnObjectMouseDown(TObject* object, const TObjectEvent& event) override;
    // TItemsListListener: the completed list's lists, in order.
    void OnItemsListComplete(ItemsList* list) override;
    // TShowPocketEffectorListener: the end of a pocket's hide animation.
    void OnShowPocketEffectorListenerDone(TShowPocketEffector* effector) override;

    virtual void UnloadPockets();
    virtual void PlaceBackButton(const TXmlElement* element);
    virtual void SetHost(TGameSpaceHost* host);
    virtual TPocket* FindPocketByName(const std::string& name);
    virtual bool CompleteCurrentPocket(bool flag);
    virtual TPocket* CreatePocket(const std::string& name, const std::string& type);
    virtual void CollectToolsToOpenPockets();
    virtual void CollectToolsToOpenMiniGames();
    // False when there is no place to point at (no back-hint point and no panel).
    virtual bool ShowBackHint();

    // Opens the pocket over this room, its animation starting at (x, y)
    // unless the pocket has its own start point.
    void ShowPocket(TPocket* pocket, float startX, float startY);
    // Closes the deepest open pocket, or every open one with closeAll;
    // false when none is open.
    bool ClosePocket(bool closeAll);
    void ShowShadow();
    bool RootHasShadow() const;
    bool AllToolsTaken() const;
    bool AnyObjectGivesTool(const std::string& toolName) const;
    void CollectHintCandidates(std::vector<TObject*>& out) const;
    // One target per candidate: the object a candidate's first given tool is used on.
    bool FindToolTargets(const std::vector<TObject*>& candidates, std::vector<TObject*>& targets);
    // Runs an object's click or after-tool target (indexes into mTargets order).
    void RunTarget(TObject* object, const std::array<std::string, 6>& targets, bool byTool);
    // "closepocket" from a pocket, "goback" from a room, when the closing
    // decision holds.
    void PostCloseMessage(bool pocketDelays, uint32_t roomDelay, bool allowDuplicate);

    // The pictures of the global list's tools of this room that no one has
    // loaded yet; released again, only those, with this space's textures.
    void LoadRoomToolImages();
    void ReleaseRoomToolImages();
    // Lets go of the current pocket, ending its hide animation when one runs.
    void DropCurrentPocket();
    // The room keys of "Common" and of every pocket element.
    void ReadRoomKeys(const TXmlElement* element);
    void ReadPockets(const TXmlElement* element);
    // Every "list" child becomes an item list bound to this room.
    void ReadItemLists(const TXmlElement* element);
    // Unqualified references get the pocket that holds the object and this room.
    void QualifyReferences();

    std::vector<TPocket*> mPockets;
    TPocket* mCurrentPocket = nullptr;
    // Owned; under the open pocket.
    TFaderShadow* mPocketShadow = nullptr;
    std::vector<std::string> mToolsToClosePocket;
    bool mCloseAfterAllToolsTaken = false;
    bool mCloseAfterAllToolsTakenUpdate = false;
    bool mMapFlag = false;
    bool mNotEntered = true;
    mutable bool mHintCheckGuard = false;
    int32_t mBackHintX = 0;
    int32_t mBackHintY = 0;
    std::unique_ptr<TToolList> mGlobalTools;
    std::vector<std::string> mObjNeedLockedToClose;
    std::vector<TObject*> mLockedToCloseObjects;
    // Ids of the room tools whose pictures this space loaded.
    std::vector<std::string> mLoadedRoomTools;
    // Where the last hint pointed, in screen points.
    std::array<int32_t, 2> mHintPoint1{0, 0};
    std::array<int32_t, 2> mHintPoint2{0, 0};
};

// Makes rooms; nothing in this game asks it for one.
class TBaseRoomFactory
{
public:
    virtual ~TBaseRoomFactory();
    virtual TRoom* Create(const std::string& name, const std::string& type);
};

class TRoomFactory : public TBaseRoomFactory
{
public:
    // Makes the singleton when there is none; then a new room.
    TRoom* Create(const std::string& name, const std::string& type) override;
    static TRoomFactory* Instance();
    static TRoomFactory* Existing();
    static void Destroy();
};
