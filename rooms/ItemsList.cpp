/*
 * Builds a room's find list from its description, reports finds, and answers the room's object
 * queries. ReadDescription reads the completion lists and layout numbers, then asks the installed
 * factory for one item per "item" child. Non-reserve items become entries, and reserve items top
 * the panel up to mCount in reading order; any reserve items left over are destroyed when the read
 * returns. mEntries owns the panel items and mAllEntries points at the same items in reading
 * order, so the two are cleared together. Update reports each found item once, through the
 * given-tool records, a posted "findtool" message and the listener.
 */
#include "rooms/ItemsList.h"

#include "app/GameMessage.h"
#include "app/Log.h"
#include "common/ClampToInt.h"
#include "scene/Object.h"

#include <algorithm>

namespace {

// Not owned; set through SetListItemFactory and read afresh by each ReadDescription.
TListItemFactory* gInstalledListItemFactory = nullptr;

// The object click limit that means "no limit".
constexpr int32_t kItemsListNoClickLimit = 99999999;

} // namespace

TListItemFactory* GetListItemFactory()
{
    return gInstalledListItemFactory;
}

void SetListItemFactory(TListItemFactory* factory)
{
    gInstalledListItemFactory = factory;
}

ItemsList::~ItemsList()
{
    // Textures are released while the items still exist, before DeleteEntries destroys them.
    for (TListItem* item : mAllEntries)
        item->ReleaseTextures();
    DeleteEntries();
}

void ItemsList::LoadTextures()
{
    for (TListItem* item : mAllEntries)
        item->LoadTextures();
}

void ItemsList::UnloadTextures()
{
    for (TListItem* item : mAllEntries)
        item->ReleaseTextures();
}

void ItemsList::DeleteEntries()
{
    // The all-entries list only points at the panel's items, so it goes first
    // and never outlives them.
    mAllEntries.clear();
    mEntries.clear();
}

void ItemsList::ReadDescription(const TXmlElement* element)
{
    // A new read starts from an empty list and clears the completion report, so the new list can
    // be reported once again.
    DeleteEntries();
    mCompleteReported = false;
    mTool = XmlGetString(element, "tool", "");
    mSubTool = XmlGetString(element, "subtool", "");
    mType = XmlGetString(element, "type", "");
    // closeaftercomplete falls back to true on every read, while runeffect keeps its current value
    // when the attribute is absent.
    mCloseAfterComplete = XmlGetBool(element, "closeaftercomplete", true);
    mRunEffect = XmlGetBool(element, "runeffect", mRunEffect);

    ReadStageObjectLists(XmlGetString(element, "unlock", ""), "", mUnlock);
    ReadStageObjectLists(XmlGetString(element, "activate", ""), "", mActivate);
    ReadStageObjectLists(XmlGetString(element, "deactivate", ""), "", mDeactivate);
    ReadStageObjectLists(XmlGetString(element, "visible", ""), "", mVisible);
    ReadStageObjectLists(XmlGetString(element, "hide", ""), "", mHide);
    ReadStageObjectLists(XmlGetString(element, "lock", ""), "", mLock);
    ReadStageTaskLists(XmlGetString(element, "directions", ""), mDirections);
    ReadStageTaskLists(XmlGetString(element, "tasks", ""), mTasks);
    ReadStageTaskLists(XmlGetString(element, "tasksr", ""), mTasksRemove);
    ReadStageFlagLists(XmlGetString(element, "flags", ""), mFlags);
    ReadStageStateLists(XmlGetString(element, "states", ""), mStates);
    XmlGetStringList(element, "connecteditems", ',', mConnectedItems);

    mFolder = XmlGetString(element, "folder", "");
    mCount = XmlGetInt(element, "count", 12);
    mRows = XmlGetInt(element, "rows", 3);
    mCols = XmlGetInt(element, "cols", 4);
    // Rows and columns override count unless both are zero: the defaults 3 x 4 give 12. The
    // product is taken in double, so it cannot overflow before the conversion.
    if (mRows != 0 || mCols != 0)
        mCount = ClampToInt32(double(mRows) * double(mCols));
    mSpaceRows = XmlGetInt(element, "spacerows", 0);
    mSpaceCols = XmlGetInt(element, "spacecols", 0);
    mOffsetX = XmlGetInt(element, "offx", -100);
    mOffsetY = XmlGetInt(element, "offy", -100);

    TListItemFactory* factory = gInstalledListItemFactory;
    // Without a factory or an element, no items are made, but the fields above are still set.
    if (!factory || !element)
        return;
    std::vector<TXmlElement*> children;
    XmlGetChildren(element, "item", children);
    std::vector<TListItem*> readOrder;
    std::vector<std::unique_ptr<TListItem>> reserve;
    // Makes the missing-type message appear once per read rather than once per child.
    bool refused = false;
    for (const TXmlElement* child : children)
    {
        std::unique_ptr<TListItem> item = factory->CreateItem(mType);
        if (!item)
        {
            if (!refused)
                LOG("Items list: the item factory makes no item of type \"%s\"; its items are skipped", mType.c_str());
            refused = true;
            continue;
        }
        item->Load(child, mFolder);
        // Raw pointers are kept before the move, so reading order survives the split into entries
        // and reserve.
        readOrder.push_back(item.get());
        if (item->mReserve)
            reserve.push_back(std::move(item));
        else
            mEntries.push_back(std::move(item));
    }
    size_t used = 0;
    // Example: mCount 12, 9 non-reserve items and 5 reserve items: the first 3 reserve items join
    // the panel. Non-reserve items beyond mCount are kept, and a negative mCount adds no reserve
    // item.
    while (mEntries.size() < size_t(std::max(mCount, 0)) && used < reserve.size())
        mEntries.push_back(std::move(reserve[used++]));
    // Reserve items left over are deleted with `reserve`: only the items on
    // the panel stay entries of the list.
    for (TListItem* item : readOrder)
    {
        // Only items now owned by mEntries are listed, so mAllEntries never points at a reserve
        // item destroyed with `reserve`.
        const bool live = std::any_of(mEntries.begin(), mEntries.end(),
                                      [item](const std::unique_ptr<TListItem>& entry) { return entry.get() == item; });
        if (live)
            mAllEntries.push_back(item);
    }
}

void ItemsList::Update(float dt)
{
    for (const std::unique_ptr<TListItem>& item : mEntries)
    {
        // Skips items not yet found, items already reported, and items with no tool name; such a
        // nameless item is never marked found.
        if (!item->Update(dt) || item->mFound || item->mToolRecord.mName.empty())
            continue;
        item->mFound = true;
        GivenToolRecords().push_back(item->mToolRecord);
        PostGameMessage(TGameMessage("findtool", 500, ""), false);
        if (mListener)
            mListener->OnItemFound(item->mToolRecord);
    }
}

bool ItemsList::IsComplete()
{
    // A zero-time update runs first, so items found since the last frame are reported before
    // completion is judged.
    Update(0.0f);
    return std::all_of(mEntries.begin(), mEntries.end(), [](const std::unique_ptr<TListItem>& item) {
        // Completion goes by the counts, not by mFound: an item with no tool name can still be
        // complete.
        return item->mFoundCount == item->mNeededCount;
    });
}

TListItem* ItemsList::FindItemByObject(const TObject* object) const
{
    // No object is no entry's object, whatever an item left unbound.
    if (!object)
        return nullptr;
    for (const std::unique_ptr<TListItem>& item : mEntries)
        if (std::find(item->mObjects.begin(), item->mObjects.end(), object) != item->mObjects.end())
            return item.get();
    return nullptr;
}

bool ItemsList::FindItemByObject(const TObject* object, bool& findable) const
{
    const TListItem* item = FindItemByObject(object);
    if (!item)
        return false;
    // When no entry holds the object, findable is left as the caller set it.
    findable = item->mFindable;
    return true;
}

bool ItemsList::HasObject(const TObject* object) const
{
    return FindItemByObject(object) != nullptr;
}

void ItemsList::ResolveObjects(TItemObjectFinder& room)
{
    for (const std::unique_ptr<TListItem>& item : mEntries)
        item->ResolveObjects(room);
}

void ItemsList::LimitObjectClicks()
{
    for (const std::unique_ptr<TListItem>& item : mEntries)
        for (TObject* object : item->mObjects)
            if (object && object->mMaxClicks != kItemsListNoClickLimit)
                object->mMaxClicks = 1;
}
