#pragma once
// The game's collections: named sets of collectable items, each with a
// picture, a points value and a found flag. The collection kinds look their
// collection or item up here by name. Nothing in this game fills the
// registry, so the global one stays unset and every lookup answers null.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TCollectionItem
{
    std::string mName;
    std::string mPicture;
    int32_t mPoints = 0;
    bool mFound = false;
};

struct TCollection
{
    // False for a collection without items.
    bool HasFoundItem() const;

    std::string mName;
    std::string mPicture;
    std::vector<std::unique_ptr<TCollectionItem>> mItems;
};

class TCollectionRegistry
{
public:
    // Names match whole and case-sensitive; the first collection in
    // registration order that holds the name wins.
    TCollectionItem* FindItem(const std::string& name) const;
    TCollection* FindCollection(const std::string& name) const;

    std::vector<std::unique_ptr<TCollection>> mCollections;
};

// Not owned; null in this game.
extern TCollectionRegistry* gCollectionRegistry;

// Lookups through the global registry; null while it is unset.
TCollectionItem* FindCollectionItem(const std::string& name);
TCollection* FindCollection(const std::string& name);
