#pragma once
// What click executers and target queries need of a room, and the rooms'
// registry of spaces. The rooms implement these; a space that is no room
// answers null from TObjectSpace::AsRoom.
#include <string>
#include <vector>

class DrawObject;
class TObject;
class TObjectSpace;
class TRoomServices;

// One list of things to find in a room.
class TItemsListView
{
public:
    virtual ~TItemsListView() = default;
    // Whether any entry's object list holds the object.
    virtual bool HasObject(const TObject* object) const = 0;
    // False when no entry holds the object; else the first such entry's
    // findable flag goes to findable.
    virtual bool FindItemByObject(const TObject* object, bool& findable) const = 0;
};

// Whoever a room reports finds and misses to; this game installs none.
class TRoomHost
{
public:
    virtual ~TRoomHost() = default;
    virtual void OnXoItemFound(TObject* object, TRoomServices* room) = 0;
    virtual void OnXoMiss(TObject* object, TRoomServices* room) = 0;
    virtual void OnInteractionFound(TObject* object, TRoomServices* room) = 0;
};

class TRoomServices
{
public:
    virtual ~TRoomServices() = default;
    virtual int GetItemListCount() const = 0;
    virtual TItemsListView* GetItemList(int index) const = 0;
    // -1 for none.
    virtual int GetCurrentListIndex() const = 0;
    virtual void SetCurrentList(TItemsListView* list) = 0;
    // The room owns its hint effects; a found object's hint is deleted by the
    // executer, which then takes it out of the list.
    virtual std::vector<DrawObject*>& GetHintEffects() = 0;
    // Null in this game.
    virtual TRoomHost* GetHost() const = 0;
    virtual TObjectSpace* FindPocket(const std::string& name) = 0;
    virtual bool HasHintTargets() const = 0;

    // The list at the current index (also stored as the current list); null
    // when the index is outside the lists.
    TItemsListView* LookUpCurrentList();
};

// The flight of a picked-up collection item to its collection. Whoever
// shows it installs itself in the registry; the game installs none.
class TCollectionEffects
{
public:
    virtual ~TCollectionEffects() = default;
    // From the item's centre; when the flight ends, the message named
    // message is posted so the item can finish it.
    virtual void StartCollectionEffect(int centreX, int centreY, const std::string& picture, float time,
                                       const std::string& message, int points, const std::string& item) = 0;
    virtual void FinishCollectionEffect(const std::string& item) = 0;
};

// The rooms' registry of spaces. The rooms install its lookup; with none
// installed every name answers null.
class TGameSpaceRegistry
{
public:
    using TFind = TObjectSpace* (*)(const std::string& name);
    using TCurrent = TObjectSpace* (*)();

    // The space of that name (the current space for an empty name), or null.
    static TObjectSpace* Find(const std::string& name);
    static TObjectSpace* Current();
    static void Install(TFind find, TCurrent current);
    static void Uninstall();
    // How fast a ghost flees the catcher (its flight takes distance x 0.002 / S
    // seconds). Nothing in this game sets it: 0, which the ghost reads as 1.
    static float GetGhostFleeSpeed();
    static void SetGhostFleeSpeed(float speed);

    // Not owned; null (the default) when nothing shows collection flights.
    static TCollectionEffects* GetCollectionEffects();
    static void SetCollectionEffects(TCollectionEffects* effects);
};
