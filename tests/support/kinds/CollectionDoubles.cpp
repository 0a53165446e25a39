/*
 * Test doubles for the collection and game-space globals. TestCollectionRegistry points
 * gCollectionRegistry at its own registry for its lifetime and fills it from XML or through direct
 * calls. TestSpaceRegistry installs room lookup over rooms the test adds, and records each
 * collection-effect call as a text line in mCalls. Both destructors clear the global hooks only
 * while they are still the installed instance, so a newer instance is not undone by an older one.
 */
#include "support/kinds/CollectionDoubles.h"

#include "app/MyMessageManager.h"
#include "app/Xml.h"
#include "rooms/Room.h"

#include <cstdio>
#include <memory>

namespace {

TestSpaceRegistry* gTestSpaces = nullptr;

// An empty name means the current space, which is the first room added. Any other name returns the
// first room with that space name, and null comes back when there are no rooms or no match.
TObjectSpace* FindTestSpace(const std::string& name)
{
    if (!gTestSpaces || gTestSpaces->mRooms.empty())
        return nullptr;
    if (name.empty())
        return gTestSpaces->mRooms.front();
    for (TRoom* room : gTestSpaces->mRooms)
        if (room->GetSpaceName() == name)
            return room;
    return nullptr;
}

TObjectSpace* CurrentTestSpace()
{
    return FindTestSpace("");
}

} // namespace

TestCollectionRegistry::TestCollectionRegistry()
{
    gCollectionRegistry = &mRegistry;
}

TestCollectionRegistry::~TestCollectionRegistry()
{
    if (gCollectionRegistry == &mRegistry)
        gCollectionRegistry = nullptr;
}

bool TestCollectionRegistry::Load(const std::string& path)
{
    TXmlDocument* document = nullptr;
    const TXmlElement* root = XmlLoadDocument(path, document);
    // An unreadable or missing file leaves root null, so nothing is added and the function returns
    // false.
    if (root)
        for (const TXmlElement* c = root->FirstChildElement("collection"); c; c = c->NextSiblingElement("collection"))
        {
            // Missing attributes fall back to "", 0 and false.
            TCollection& collection = AddCollection(XmlGetString(c, "name", ""), XmlGetString(c, "picture", ""));
            for (const TXmlElement* i = c->FirstChildElement("item"); i; i = i->NextSiblingElement("item"))
                AddItem(collection, XmlGetString(i, "name", ""), XmlGetString(i, "picture", ""),
                        XmlGetInt(i, "points", 0), XmlGetBool(i, "found", false));
        }
    delete document;
    return root != nullptr;
}

TCollection& TestCollectionRegistry::AddCollection(const std::string& name, const std::string& picture)
{
    // Each collection sits behind a unique_ptr, so the returned reference stays valid when the
    // vector grows.
    auto& collection = mRegistry.mCollections.emplace_back(std::make_unique<TCollection>());
    collection->mName = name;
    collection->mPicture = picture;
    return *collection;
}

TCollectionItem& TestCollectionRegistry::AddItem(TCollection& collection, const std::string& name,
                                                 const std::string& picture, int32_t points, bool found)
{
    auto& item = collection.mItems.emplace_back(std::make_unique<TCollectionItem>());
    item->mName = name;
    item->mPicture = picture;
    item->mPoints = points;
    item->mFound = found;
    return *item;
}

TestSpaceRegistry::TestSpaceRegistry()
{
    gTestSpaces = this;
    TGameSpaceRegistry::Install(FindTestSpace, CurrentTestSpace);
    TGameSpaceRegistry::SetCollectionEffects(this);
}

TestSpaceRegistry::~TestSpaceRegistry()
{
    if (gTestSpaces == this)
    {
        TGameSpaceRegistry::Uninstall();
        TGameSpaceRegistry::SetCollectionEffects(nullptr);
        gTestSpaces = nullptr;
    }
}

// Only the pointer is kept, so each room must outlive its lookups.
void TestSpaceRegistry::AddRoom(TRoom* room)
{
    mRooms.push_back(room);
}

void TestSpaceRegistry::StartCollectionEffect(int centreX, int centreY, const std::string& picture, float time,
                                              const std::string& message, int points, const std::string& item)
{
    char timeText[32] = {};
    // %g gives the short form, so 1.5 is written as "1.5" and 2 as "2".
    std::snprintf(timeText, sizeof timeText, "%g", double(time));
    // For example: "start 10 20 p.png 1.5 hi 5 ring".
    mCalls.push_back("start " + std::to_string(centreX) + " " + std::to_string(centreY) + " " + picture + " " +
                     timeText + " " + message + " " + std::to_string(points) + " " + item);
    // Beyond recording the call, the message is also posted, so a message manager instance must
    // exist.
    TMyMessageManager::Instance()->Post(message, time);
}

void TestSpaceRegistry::FinishCollectionEffect(const std::string& item)
{
    mCalls.push_back("finish " + item);
}
