#pragma once
// A room read from a room description file: objects, nested pockets, item
// lists, its tools and global tools, effectors, sounds; drawn in layers with
// the open pocket above it.
#include "rooms/BaseRoom.h"

#include <memory>
#include <string>
#include <vector>

class TPocket;
class TToolList;

class TRoom : public TBaseRoom
{
public:
    TRoom();
    ~TRoom() override;

    void Clear(bool deleteObjects) override;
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
    using TGameSpace::HasWorkLeftForMap;
    bool HasWorkLeftForMap(std::vector<const TGameSpace*>& asked) override;
    TObjectSpace* FindPocket(const std::string& name) override;
    bool HasHintTargets() const override;

    virtual void UnloadPockets();
    virtual void PlaceBackButton(const TXmlElement* element);
    virtual void SetHost(TGameSpaceHost* host);
    virtual TPocket* FindPocketByName(const std::string& name);
    virtual bool CompleteCurrentPocket(bool flag);
    virtual TPocket* CreatePocket(const std::string& name, const std::string& type);
    virtual void CollectToolsToOpenPockets();
    virtual void CollectToolsToOpenMiniGames();

    // The room keys of "Common" and of every pocket element.
    void ReadRoomKeys(const TXmlElement* element);
    void ReadPockets(const TXmlElement* element);
    // Every "list" child becomes an item list bound to this room.
    void ReadItemLists(const TXmlElement* element);
    // Unqualified references get the pocket that holds the object and this room.
    void QualifyReferences();

    std::vector<TPocket*> mPockets;
    TPocket* mCurrentPocket = nullptr;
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
