#pragma once
// Stand-ins for what the game never installs, so that the collection kinds
// and the map marker can run: a filled collection registry, and a space
// registry that answers rooms by name and records the collection flights.
// Each installs itself while it lives. No test framework inside: the
// sandbox uses them too.
#include "rooms/Collections.h"
#include "scene/RoomServices.h"

#include <string>
#include <vector>

class TRoom;

class TestCollectionRegistry
{
public:
    TestCollectionRegistry();
    ~TestCollectionRegistry();
    TestCollectionRegistry(const TestCollectionRegistry&) = delete;
    TestCollectionRegistry& operator=(const TestCollectionRegistry&) = delete;

    // Adds the "collection" children of a list like the kinds' data file
    // kindcollections.xml ("item" children: name, picture, points, found);
    // false when the file does not read.
    bool Load(const std::string& path);
    TCollection& AddCollection(const std::string& name, const std::string& picture);
    TCollectionItem& AddItem(TCollection& collection, const std::string& name, const std::string& picture,
                             int32_t points, bool found = false);

    TCollectionRegistry mRegistry;
};

class TestSpaceRegistry : public TCollectionEffects
{
public:
    TestSpaceRegistry();
    ~TestSpaceRegistry() override;
    TestSpaceRegistry(const TestSpaceRegistry&) = delete;
    TestSpaceRegistry& operator=(const TestSpaceRegistry&) = delete;

    // Answered by its space name; the first added is the current one.
    void AddRoom(TRoom* room);

    // "start X Y PICTURE TIME MESSAGE POINTS ITEM"; the flight's message is
    // posted at once with the flight's time as its delay, as a flight that
    // ran its course would.
    void StartCollectionEffect(int centreX, int centreY, const std::string& picture, float time,
                               const std::string& message, int points, const std::string& item) override;
    // "finish ITEM".
    void FinishCollectionEffect(const std::string& item) override;

    std::vector<TRoom*> mRooms;
    std::vector<std::string> mCalls;
};
