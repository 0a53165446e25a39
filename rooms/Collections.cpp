/*
 * Lookups over the collection registry. Each is a linear scan by exact name that returns the first
 * match or null. The free functions go through the global registry and answer null while it is
 * unset.
 */
#include "rooms/Collections.h"

TCollectionRegistry* gCollectionRegistry = nullptr;

bool TCollection::HasFoundItem() const
{
    // Stops at the first found item; an empty collection falls through to false.
    for (const std::unique_ptr<TCollectionItem>& item : mItems)
        if (item->mFound)
            return true;
    return false;
}

TCollectionItem* TCollectionRegistry::FindItem(const std::string& name) const
{
    for (const std::unique_ptr<TCollection>& collection : mCollections)
        for (const std::unique_ptr<TCollectionItem>& item : collection->mItems)
            if (item->mName == name)
                return item.get();
    return nullptr;
}

TCollection* TCollectionRegistry::FindCollection(const std::string& name) const
{
    for (const std::unique_ptr<TCollection>& collection : mCollections)
        if (collection->mName == name)
            return collection.get();
    return nullptr;
}

TCollectionItem* FindCollectionItem(const std::string& name)
{
    return gCollectionRegistry ? gCollectionRegistry->FindItem(name) : nullptr;
}

TCollection* FindCollection(const std::string& name)
{
    return gCollectionRegistry ? gCollectionRegistry->FindCollection(name) : nullptr;
}
