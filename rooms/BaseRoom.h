#pragma once
// A game space that is a room: its item lists, its delayed effects, its
// hint text on show, and the room services the click executers use.
#include "graphics/ObjectsManager.h"
#include "rooms/GameSpace.h"
#include "rooms/ItemsList.h"
#include "scene/RoomServices.h"
#include "scene/ShowPocketEffector.h"

#include <string>
#include <vector>

class TBaseRoom : public TGameSpace,
                  public TItemsListListener,
                  public ObjectsManagerListener,
                  public TShowPocketEffectorListener,
                  public TRoomServices,
                  public TItemObjectFinder
{
public:
    TBaseRoom();
    ~TBaseRoom() override;

    int GetKind() const override;
    TRoomServices* AsRoom() override { return this; }
    bool Update(float dt) override;
    void Show() override;
    void Hide() override;
    void Complete() override;
    void DrawLayer0() override;
    void LoadObjectsState(TBaseBuffer& buffer) override;
    void SaveObjectsState(TBaseBuffer& buffer) override;
    void SetShowActiveZones(bool on) override;
    void RemoveHintEffects() override;
    void MoveObjectsBy(int dx, int dy) override;
    void ResetObjects() override;
    void NotifyHost37(int value) override;
    TObject* FindObject(const std::string& name) override;
    // TItemsListListener: a found item goes to the host.
    void OnItemFound(const TToolRecord& record) override;
    // The current list by the index; null for -1 or past the end.
    ItemsList* CurrentItemList();

    // TRoomServices.
    int GetItemListCount() const override;
    TItemsListView* GetItemList(int index) const override;
    int GetCurrentListIndex() const override;
    void SetCurrentList(TItemsListView* list) override;
    std::vector<DrawObject*>& GetHintEffects() override;
    TRoomHost* GetHost() const override;
    TObjectSpace* FindPocket(const std::string&) override { return nullptr; }
    bool HasHintTargets() const override { return false; }

    void DeleteItemLists();

    ItemsList* mCurrentList = nullptr;
    // -1 for none.
    int32_t mCurrentListIndex = 0;
    // Owned, in file order.
    std::vector<ItemsList*> mItemLists;
    std::string mHintOnShow;
    // Delayed effects; started ones are drawn after the objects.
    ObjectsManager mEffects;
};
