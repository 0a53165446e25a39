#pragma once
// A game space that is a room: its item lists, its delayed effects, its
// hint text on show, and the room services the click executers use.
#include "graphics/ObjectsManager.h"
#include "rooms/GameSpace.h"
#include "rooms/ItemsList.h"
#include "scene/RoomServices.h"
#include "scene/ShowPocketEffector.h"

#include <array>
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
    // The first stage of the plain lists and the stage-0 flags and states,
    // as a completion hands them over.
    void HandOverCompletionLists();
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
    // Marker i (0 object, 1 tool target, 2 inventory) while it is still one
    // of the space's hint effects, else null.
    DrawObject* HintMarker(int index);
    // Deletes marker i (when still live) and forgets it.
    void DropHintMarker(int index);
    // Adds an effect to the hint effects as marker i.
    void SetHintMarker(int index, DrawObject* effect);
    // Ghosts (kind 22) and infrared objects (kind 23) are updated through
    // the catcher under which they show.
    void UpdateGhostMask(TObject* ghost, float dt);
    void UpdateInfraredMask(TObject* object, float dt);
    // Drawing: a ghost shows only under a held catcher at the cursor.
    bool GhostUnderCursorCatcher(TObject* ghost);

    ItemsList* mCurrentList = nullptr;
    // -1 for none.
    int32_t mCurrentListIndex = 0;
    // Owned, in file order.
    std::vector<ItemsList*> mItemLists;
    std::string mHintOnShow;
    // Owned through mHintEffects, which may delete them first (finished, or
    // taken by an executer): only compared until found there again.
    std::array<DrawObject*, 3> mHintMarkers{nullptr, nullptr, nullptr};
    // Delayed effects; started ones are drawn after the objects.
    ObjectsManager mEffects;
};
