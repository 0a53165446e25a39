/*
 * Keeps one process-wide list of unowned TGameSpace pointers plus a current space, and lends both
 * to TGameSpaceRegistry through Install as two lookup functions. Find and Current serve direct
 * callers, and the two adapters in the anonymous namespace hand the same answers to the installed
 * lookup. Remove drops a space and, if it was current, the current pointer too; Clear empties
 * everything and uninstalls the lookup.
 */
#include "rooms/SpaceRegistry.h"

#include "rooms/GameSpace.h"
#include "scene/RoomServices.h"

#include <algorithm>

namespace {

// The current space: null until SetCurrent, and reset by Remove of that space and by Clear.
TGameSpace* gCurrentRegistrySpace = nullptr;

// Adapter with the signature Install takes; the TGameSpace* result converts to TObjectSpace*.
TObjectSpace* FindInstalledSpace(const std::string& name)
{
    return TSpaceRegistry::Find(name);
}

TObjectSpace* CurrentInstalledSpace()
{
    return TSpaceRegistry::Current();
}

} // namespace

std::vector<TGameSpace*>& TSpaceRegistry::Spaces()
{
    // Never destroyed: a space destroyed at exit still leaves the list.
    static auto* spaces = new std::vector<TGameSpace*>();
    return *spaces;
}

void TSpaceRegistry::Add(TGameSpace* space)
{
    std::vector<TGameSpace*>& spaces = Spaces();
    // A null space is ignored, and a pointer already listed is not added again, so Add(a) twice
    // leaves [a].
    if (space && std::find(spaces.begin(), spaces.end(), space) == spaces.end())
        spaces.push_back(space);
}

void TSpaceRegistry::Remove(TGameSpace* space)
{
    std::vector<TGameSpace*>& spaces = Spaces();
    // Erase-remove drops every copy; a pointer not in the list leaves it unchanged.
    spaces.erase(std::remove(spaces.begin(), spaces.end(), space), spaces.end());
    if (gCurrentRegistrySpace == space)
        gCurrentRegistrySpace = nullptr;
}

void TSpaceRegistry::SetCurrent(TGameSpace* space)
{
    // Not checked against the list: Find("") returns whatever is set here.
    gCurrentRegistrySpace = space;
}

TGameSpace* TSpaceRegistry::Find(const std::string& name)
{
    if (name.empty())
        return gCurrentRegistrySpace;
    // Linear search in insertion order, so the first space added under a name wins.
    for (TGameSpace* space : Spaces())
        if (space->mName == name)
            return space;
    return nullptr;
}

TGameSpace* TSpaceRegistry::Current()
{
    return gCurrentRegistrySpace;
}

void TSpaceRegistry::Install()
{
    TGameSpaceRegistry::Install(FindInstalledSpace, CurrentInstalledSpace);
}

void TSpaceRegistry::Clear()
{
    Spaces().clear();
    gCurrentRegistrySpace = nullptr;
    TGameSpaceRegistry::Uninstall();
}
