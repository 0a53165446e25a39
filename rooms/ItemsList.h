#pragma once
// A room's find list: the entries the player searches for, a reserve that
// tops the panel up, and the lists the room applies once all are found.
// The entries come from an installed item factory; this game installs none,
// so its lists stay empty.
#include "app/Xml.h"
#include "scene/ReactionLists.h"
#include "scene/RoomServices.h"
#include "scene/ToolRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ItemsList;
class TObject;

// Finds a room object by name; the room hands itself in when the entries
// bind their objects.
class TItemObjectFinder
{
public:
    virtual ~TItemObjectFinder() = default;
    virtual TObject* FindObject(const std::string& name) = 0;
};

// One entry of a find list, made by the item factory.
class TListItem
{
public:
    virtual ~TListItem() = default;
    // Reads the item's own element; the folder prefixes its picture names.
    virtual void Load(const TXmlElement* element, const std::string& folder) = 0;
    // Answers whether the item has been found.
    virtual bool Update(float dt) = 0;
    virtual void LoadTextures() = 0;
    virtual void ReleaseTextures() = 0;
    // Fills mObjects from the names the item read.
    virtual void ResolveObjects(TItemObjectFinder& room) { (void)room; }

    // Starts in the reserve rather than on the panel.
    bool mReserve = false;
    // Set by the list when it reports the item.
    bool mFound = false;
    // The click executers only take a find for an item that allows it.
    bool mFindable = true;
    // An empty name gives no tool.
    TToolRecord mToolRecord;
    // The item is done when the two are equal.
    int32_t mFoundCount = 0;
    int32_t mNeededCount = 0;
    // Room objects that belong to the item (not owned).
    std::vector<TObject*> mObjects;
};

class TListItemFactory
{
public:
    virtual ~TListItemFactory() = default;
    // A new item of the list's type, or null.
    virtual std::unique_ptr<TListItem> CreateItem(const std::string& type) = 0;
};

// Null in this game: "item" children are then ignored.
TListItemFactory* GetListItemFactory();
void SetListItemFactory(TListItemFactory* factory);

class TItemsListListener
{
public:
    virtual ~TItemsListListener() = default;
    virtual void OnItemFound(const TToolRecord& record) { (void)record; }
    virtual void OnItemsListComplete(ItemsList* list) { (void)list; }
};

class ItemsList : public TItemsListView
{
public:
    ItemsList() = default;
    ItemsList(const ItemsList&) = delete;
    ItemsList& operator=(const ItemsList&) = delete;
    ~ItemsList() override;

    virtual void LoadTextures();
    virtual void UnloadTextures();

    void ReadDescription(const TXmlElement* element);
    // Reports each newly found item once.
    void Update(float dt);
    // True for a list without entries.
    bool IsComplete();
    void DeleteEntries();

    bool HasObject(const TObject* object) const override;
    bool FindItemByObject(const TObject* object, bool& findable) const override;
    // The first entry holding the object, or null.
    TListItem* FindItemByObject(const TObject* object) const;

    // Binds every entry's objects to the room's.
    void ResolveObjects(TItemObjectFinder& room);
    // An object that is to be found takes one click: a limit the file set
    // becomes 1, the unlimited default stays.
    void LimitObjectClicks();

    const std::vector<std::unique_ptr<TListItem>>& GetEntries() const { return mEntries; }
    const std::vector<TListItem*>& GetAllEntries() const { return mAllEntries; }

    // The panel, owned.
    std::vector<std::unique_ptr<TListItem>> mEntries;
    // The same live items in reading order, for the texture calls.
    std::vector<TListItem*> mAllEntries;
    TItemsListListener* mListener = nullptr;
    std::string mTool;
    std::string mSubTool;
    std::string mType;
    std::string mFolder;
    TObjectStages mUnlock;
    TObjectStages mLock;
    TObjectStages mActivate;
    TObjectStages mDeactivate;
    TObjectStages mVisible;
    TObjectStages mHide;
    TFlagStages mFlags;
    TStateStages mStates;
    TTaskStages mTasks;
    TTaskStages mTasksRemove;
    TTaskStages mDirections;
    bool mCloseAfterComplete = true;
    int32_t mCount = 12;
    int32_t mRows = 3;
    int32_t mCols = 4;
    int32_t mSpaceRows = 0;
    int32_t mSpaceCols = 0;
    int32_t mOffsetX = -100;
    int32_t mOffsetY = -100;
    bool mRunEffect = true;
    std::vector<std::string> mConnectedItems;
    // Set once the room has applied the completion lists; a new read clears it.
    bool mCompleteReported = false;
};
