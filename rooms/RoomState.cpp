// A room's saved record: the space record, its flags, show count and item
// list, the object block once more, then one nested record per pocket. It
// holds no names or counts: it reads back only into a room loaded from the
// same file, and a length that does not fit what remains reads as nothing.
// Play that moves objects between parents or reorders children (weights put
// on a plate, a child brought to the top) adds one more nested block at the
// end; records without it load as before.
#include "app/BaseBuffer.h"
#include "app/BufferBin.h"
#include "app/Log.h"
#include "rooms/Pocket.h"
#include "rooms/Room.h"
#include "scene/Object.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The arrangement block opens with these: no pocket record does (its first
// field is a name, whose length is never written as -1).
constexpr int32_t kArrangementMark = -1;
constexpr int32_t kArrangementVersion = 1;
// The owner index of the space's own list of objects.
constexpr int32_t kSpaceOwner = -1;

// Every object of the space in the order of the saved record: the file's
// tree, walked depth first. An object's index here names it in the block.
void WalkSaved(TObject* object, std::vector<TObject*>& nodes)
{
    nodes.push_back(object);
    for (TObject* child : object->SavedChildren())
        WalkSaved(child, nodes);
}

std::vector<TObject*> SavedNodes(const TGameSpace& space)
{
    std::vector<TObject*> nodes;
    for (TObject* object : space.SavedObjects())
        WalkSaved(object, nodes);
    return nodes;
}

// Index of every node; false when an object stands twice in the tree.
bool IndexNodes(const std::vector<TObject*>& nodes, std::unordered_map<const TObject*, int32_t>& index)
{
    for (size_t i = 0; i < nodes.size(); ++i)
        if (!index.emplace(nodes[i], int32_t(i)).second)
            return false;
    return true;
}

struct TArrangedList
{
    int32_t mOwner = kSpaceOwner;
    std::vector<int32_t> mChildren;
};

// The owners whose order play has pinned, with their children as they are
// now; false when one of them holds an object that is not in the saved tree
// (it came from another space) and the arrangement cannot be told.
bool CollectArrangement(const TGameSpace& space, std::vector<TArrangedList>& lists)
{
    const std::vector<TObject*> nodes = SavedNodes(space);
    std::unordered_map<const TObject*, int32_t> index;
    if (!IndexNodes(nodes, index))
        return false;
    auto add = [&](int32_t owner, const std::vector<TObject*>& children) {
        TArrangedList list;
        list.mOwner = owner;
        for (const TObject* child : children)
        {
            const auto it = index.find(child);
            if (it == index.end())
                return false;
            list.mChildren.push_back(it->second);
        }
        lists.push_back(std::move(list));
        return true;
    };
    if (space.mSavedObjectsKept && !add(kSpaceOwner, space.mObjects))
        return false;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i]->mSavedOrderKept && !add(int32_t(i), nodes[i]->mChildren))
            return false;
    return true;
}

void SaveArrangement(const TGameSpace& space, TBaseBuffer& buffer)
{
    std::vector<TArrangedList> lists;
    if (!CollectArrangement(space, lists))
    {
        LOG("room %s: objects moved in from elsewhere; their places are not saved", space.mName.c_str());
        return;
    }
    if (lists.empty())
        return;
    TBufferBin block;
    block.WriteInt16(kArrangementMark);
    block.WriteInt16(kArrangementVersion);
    block.WriteInt32(int32_t(lists.size()));
    for (const TArrangedList& list : lists)
    {
        block.WriteInt32(list.mOwner);
        block.WriteInt32(int32_t(list.mChildren.size()));
        for (int32_t child : list.mChildren)
            block.WriteInt32(child);
    }
    buffer.WriteBuffer(block);
}

// Reads the block and works out every object's new parent; false, changing
// nothing, unless the result is a whole tree of the same objects.
bool ReadArrangement(TBaseBuffer& block, const std::vector<TObject*>& nodes,
                     std::vector<std::vector<int32_t>>& children, std::vector<int32_t>& parents,
                     std::vector<bool>& listed, const TGameSpace& space)
{
    const int32_t count = int32_t(nodes.size());
    std::unordered_map<const TObject*, int32_t> index;
    if (!IndexNodes(nodes, index))
        return false;
    // Where every object is now (slot 0 of children is the space's list).
    children.assign(size_t(count) + 1, {});
    parents.assign(size_t(count), -2);
    std::vector<std::pair<int32_t, const std::vector<TObject*>*>> pending{{kSpaceOwner, &space.mObjects}};
    while (!pending.empty())
    {
        const auto [owner, kids] = pending.back();
        pending.pop_back();
        for (TObject* kid : *kids)
        {
            const auto it = index.find(kid);
            if (it == index.end() || parents[size_t(it->second)] != -2)
                return false;
            parents[size_t(it->second)] = owner;
            children[size_t(owner + 1)].push_back(it->second);
            pending.push_back({it->second, &kid->mChildren});
        }
    }
    for (int32_t parent : parents)
        if (parent == -2)
            return false;

    const int32_t lists = block.ReadInt32();
    if (lists < 0 || !block.CheckCount(lists, 8, "arranged lists"))
        return false;
    listed.assign(size_t(count) + 1, false);
    std::vector<bool> claimed(size_t(count), false);
    std::vector<std::vector<int32_t>> given(size_t(count) + 1);
    for (int32_t l = 0; l < lists; ++l)
    {
        const int32_t owner = block.ReadInt32();
        const int32_t size = block.ReadInt32();
        if (owner < kSpaceOwner || owner >= count || listed[size_t(owner + 1)] || size < 0 ||
            !block.CheckCount(size, 4, "arranged children"))
            return false;
        listed[size_t(owner + 1)] = true;
        for (int32_t c = 0; c < size; ++c)
        {
            const int32_t child = block.ReadInt32();
            if (child < 0 || child >= count || claimed[size_t(child)])
                return false;
            claimed[size_t(child)] = true;
            given[size_t(owner + 1)].push_back(child);
        }
    }
    if (block.mOverrun)
        return false;
    for (size_t slot = 0; slot < given.size(); ++slot)
    {
        if (listed[slot])
        {
            children[slot] = given[slot];
            for (int32_t child : given[slot])
                parents[size_t(child)] = int32_t(slot) - 1;
            continue;
        }
        // An owner the block does not list keeps the children nobody took.
        auto& kept = children[slot];
        kept.erase(std::remove_if(kept.begin(), kept.end(), [&](int32_t c) { return claimed[size_t(c)]; }),
                   kept.end());
    }
    // Every object reached once from the space's list: no cycle, none lost.
    std::vector<bool> seen(size_t(count), false);
    std::vector<int32_t> stack(children[0].begin(), children[0].end());
    int32_t reached = 0;
    while (!stack.empty())
    {
        const int32_t node = stack.back();
        stack.pop_back();
        if (seen[size_t(node)])
            return false;
        seen[size_t(node)] = true;
        ++reached;
        stack.insert(stack.end(), children[size_t(node + 1)].begin(), children[size_t(node + 1)].end());
    }
    return reached == count;
}

void LoadArrangement(TGameSpace& space, TBaseBuffer& buffer)
{
    if (buffer.Remaining() == 0)
        return;
    TBufferBin block;
    buffer.ReadBuffer(block);
    if (block.ReadInt16() != kArrangementMark || block.ReadInt16() != kArrangementVersion)
    {
        LOG("room %s: the record ends with bytes that are no arrangement; the file's order is kept",
            space.mName.c_str());
        return;
    }
    const std::vector<TObject*> nodes = SavedNodes(space);
    std::vector<std::vector<int32_t>> children;
    std::vector<int32_t> parents;
    std::vector<bool> listed;
    if (!ReadArrangement(block, nodes, children, parents, listed, space))
    {
        LOG("room %s: the saved arrangement does not fit the room; the file's order is kept", space.mName.c_str());
        return;
    }
    auto objectsOf = [&](size_t slot) {
        std::vector<TObject*> out;
        for (int32_t child : children[slot])
            out.push_back(nodes[size_t(child)]);
        return out;
    };
    // Pinned first, so that the record keeps the file's order.
    std::vector<TObject*> top = objectsOf(0);
    if (listed[0] || top != space.mObjects)
    {
        space.KeepSavedObjectOrder();
        space.mObjects = std::move(top);
    }
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        std::vector<TObject*> kids = objectsOf(i + 1);
        if (listed[i + 1] || kids != nodes[i]->mChildren)
        {
            nodes[i]->KeepSavedOrder();
            nodes[i]->mChildren = std::move(kids);
        }
    }
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->mParentObject = parents[i] == kSpaceOwner ? nullptr : nodes[size_t(parents[i])];
}

} // namespace

void TRoom::SaveState(TBaseBuffer& buffer)
{
    TGameSpace::SaveState(buffer);
    buffer.WriteByte(mMapFlag ? 1 : 0);
    buffer.WriteByte(mNotEntered ? 1 : 0);
    buffer.WriteInt32(mShowCount);
    buffer.WriteInt32(mCurrentListIndex);
    SaveObjectsState(buffer);
    for (TPocket* pocket : mPockets)
    {
        TBufferBin inner;
        pocket->SaveState(inner);
        buffer.WriteBuffer(inner);
    }
    SaveArrangement(*this, buffer);
}

void TRoom::LoadState(TBaseBuffer& buffer)
{
    TGameSpace::LoadState(buffer);
    mMapFlag = buffer.ReadByte() != 0;
    mNotEntered = buffer.ReadByte() != 0;
    mShowCount = buffer.ReadInt32();
    mCurrentListIndex = buffer.ReadInt32();
    TBaseRoom::LoadObjectsState(buffer);
    for (TPocket* pocket : mPockets)
    {
        TBufferBin inner;
        buffer.ReadBuffer(inner);
        pocket->LoadState(inner);
    }
    LoadArrangement(*this, buffer);
}
