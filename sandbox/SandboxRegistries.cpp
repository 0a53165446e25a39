/*
 * Gives the sandbox the collection registry and the space registry the game sets up elsewhere,
 * both pointing at the one room shown. UseSandboxRegistries always takes both down first, so a
 * second call with a new room replaces the old state and a null call leaves both down. The
 * collections are read anew from "kindcollections.xml" on each non-null call.
 */
#include "SandboxRegistries.h"

#include "app/Xml.h"
#include "rooms/Collections.h"
#include "rooms/Room.h"
#include "rooms/SpaceRegistry.h"

#include <cstdio>
#include <memory>

namespace {

// Lives for the whole program; gCollectionRegistry points here only between a non-null call and
// the next call.
TCollectionRegistry gSandboxCollections;

// <collections><collection name picture><item name picture points found/>...
void ReadSandboxCollections()
{
    // Emptied first so reloading a room does not list collections twice.
    gSandboxCollections.mCollections.clear();
    TXmlDocument* document = nullptr;
    // A null root skips the loop, leaving the registry with no collections.
    const TXmlElement* root = XmlLoadDocument("kindcollections.xml", document);
    for (const TXmlElement* c = root ? root->FirstChildElement("collection") : nullptr; c;
         c = c->NextSiblingElement("collection"))
    {
        auto& collection = gSandboxCollections.mCollections.emplace_back(std::make_unique<TCollection>());
        collection->mName = XmlGetString(c, "name", "");
        collection->mPicture = XmlGetString(c, "picture", "");
        for (const TXmlElement* i = c->FirstChildElement("item"); i; i = i->NextSiblingElement("item"))
        {
            auto& item = collection->mItems.emplace_back(std::make_unique<TCollectionItem>());
            item->mName = XmlGetString(i, "name", "");
            item->mPicture = XmlGetString(i, "picture", "");
            item->mPoints = XmlGetInt(i, "points", 0);
            item->mFound = XmlGetBool(i, "found", false);
        }
    }
    // Deleted only once every collection and item has been read.
    delete document;
    if (!gSandboxCollections.mCollections.empty())
        std::printf("sandbox: %zu collections\n", gSandboxCollections.mCollections.size());
}

} // namespace

void UseSandboxRegistries(TRoom* room)
{
    TSpaceRegistry::Clear();
    gCollectionRegistry = nullptr;
    if (!room)
        return;
    ReadSandboxCollections();
    gCollectionRegistry = &gSandboxCollections;
    TSpaceRegistry::Add(room);
    // Made current so a lookup with an empty name answers this room.
    TSpaceRegistry::SetCurrent(room);
    TSpaceRegistry::Install();
}
