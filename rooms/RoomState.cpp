// A room's saved record: the space record, its flags, show count and item
// list, the object block once more, then one nested record per pocket. It
// holds no names or counts: it reads back only into a room loaded from the
// same file, and a length that does not fit what remains reads as nothing.
// Play that moves objects between parents or reorders children (weights put
// on a plate, a child brought to the top) adds one more nested block at the
// end; records without it load as before. A load first puts back the file's
// order, so that what an earlier load or play moved does not outlive it.
#include "app/BaseBuffer.h"
#include "app/BufferBin.h"
#include "app/Log.h"
#include "rooms/Pocket.h"
#include "rooms/Room.h"
#include "scene/Object.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>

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

// The pockets whose records this room's record holds, each followed by its
// own: a pocket's place here names it in the block.
void CollectPockets(const TRoom& room, std::vector<TPocket*>& pockets)
{
    for (TPocket* pocket : room.mPockets)
    {
        pockets.push_back(pocket);
        CollectPockets(*pocket, pockets);
    }
}

// Every pinned list and every object back in the file's tree.
void RestoreFileOrder(TRoom& room)
{
    room.RestoreSavedObjectOrder();
    std::vector<TObject*> pending(room.mObjects.begin(), room.mObjects.end());
    for (TObject* object : pending)
        object->mParentObject = nullptr;
    while (!pending.empty())
    {
        TObject* object = pending.back();
        pending.pop_back();
        object->RestoreSavedOrder();
        for (TObject* child : object->mChildren)
        {
            child->mParentObject = object;
            pending.push_back(child);
        }
    }
    for (TPocket* pocket : room.mPockets)
        RestoreFileOrder(*pocket);
}

struct TArrangedList
{
    int32_t mOwner = kSpaceOwner;
    std::vector<int32_t> mChildren;
};

// An object of one of the room's pockets that play put into a list of the
// room: the list's owner, its place there, the pocket and its index in it.
struct TBroughtIn
{
    int32_t mOwner = kSpaceOwner;
    int32_t mPlace = 0;
    int32_t mPocket = 0;
    int32_t mObject = 0;
};

struct TArrangement
{
    std::vector<TArrangedList> mLists;
    std::vector<TBroughtIn> mBroughtIn;
};

// The owners whose order play has pinned, with their children as they are
// now. A child that came from another space is left out of its list: one
// from the room's pockets is kept as brought in, one from anywhere else is
// counted in strays and goes back to its own place when loaded. False when
// an object stands twice in the saved tree.
bool CollectArrangement(const TRoom& room, TArrangement& arrangement, int& strays)
{
    const std::vector<TObject*> nodes = SavedNodes(room);
    std::unordered_map<const TObject*, int32_t> index;
    if (!IndexNodes(nodes, index))
        return false;
    std::vector<TPocket*> pockets;
    CollectPockets(room, pockets);
    std::unordered_map<const TObject*, std::pair<int32_t, int32_t>> elsewhere;
    for (size_t p = 0; p < pockets.size(); ++p)
    {
        const std::vector<TObject*> held = SavedNodes(*pockets[p]);
        for (size_t i = 0; i < held.size(); ++i)
            elsewhere.emplace(held[i], std::pair{int32_t(p), int32_t(i)});
    }
    auto add = [&](int32_t owner, const std::vector<TObject*>& children) {
        TArrangedList list;
        list.mOwner = owner;
        int32_t place = 0;
        for (const TObject* child : children)
        {
            if (const auto it = index.find(child); it != index.end())
                list.mChildren.push_back(it->second);
            else if (const auto from = elsewhere.find(child); from != elsewhere.end())
                arrangement.mBroughtIn.push_back({owner, place, from->second.first, from->second.second});
            else
            {
                ++strays;
                continue;
            }
            ++place;
        }
        arrangement.mLists.push_back(std::move(list));
    };
    if (room.mSavedObjectsKept)
        add(kSpaceOwner, room.mObjects);
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i]->mSavedOrderKept)
            add(int32_t(i), nodes[i]->mChildren);
    return true;
}

void SaveArrangement(const TRoom& room, TBaseBuffer& buffer)
{
    TArrangement arrangement;
    int strays = 0;
    if (!CollectArrangement(room, arrangement, strays))
    {
        LOG("room %s: an object stands twice in the room; the places play gave are not saved", room.mName.c_str());
        return;
    }
    if (strays > 0)
        LOG("room %s: objects moved in from elsewhere; their places are not saved", room.mName.c_str());
    if (arrangement.mLists.empty())
        return;
    TBufferBin block;
    block.WriteInt16(kArrangementMark);
    block.WriteInt16(kArrangementVersion);
    block.WriteInt32(int32_t(arrangement.mLists.size()));
    for (const TArrangedList& list : arrangement.mLists)
    {
        block.WriteInt32(list.mOwner);
        block.WriteInt32(int32_t(list.mChildren.size()));
        for (int32_t child : list.mChildren)
            block.WriteInt32(child);
    }
    // Only when something crossed: a block without it reads as none.
    if (!arrangement.mBroughtIn.empty())
    {
        block.WriteInt32(int32_t(arrangement.mBroughtIn.size()));
        for (const TBroughtIn& in : arrangement.mBroughtIn)
        {
            block.WriteInt32(in.mOwner);
            block.WriteInt32(in.mPlace);
            block.WriteInt32(in.mPocket);
            block.WriteInt32(in.mObject);
        }
    }
    buffer.WriteBuffer(block);
}

// The room's tree as the block gives it, slot 0 being the space's list.
struct TArrangedTree
{
    std::vector<TObject*> mNodes;
    std::vector<std::vector<int32_t>> mChildren;
    std::vector<int32_t> mParents;
    std::vector<bool> mListed;
    // Brought in from the pockets, in the order to put them in.
    std::vector<TBroughtIn> mBroughtIn;
    std::vector<TObject*> mBroughtObjects;
    // The parent each stands under now; null for the top of its pocket.
    std::vector<TObject*> mBroughtFrom;
    std::vector<TPocket*> mPockets;
};

// How many levels the object and its children take (1 for one alone),
// leaving out the children that are to be taken out of it.
int32_t Height(const TObject* object, const std::unordered_set<const TObject*>& leaving)
{
    int32_t height = 0;
    std::vector<std::pair<const TObject*, int32_t>> pending{{object, 1}};
    while (!pending.empty())
    {
        const auto [node, level] = pending.back();
        pending.pop_back();
        height = std::max(height, level);
        // Far past what any file holds: stop rather than go on.
        if (level > kRoomMaxObjectDepth)
            break;
        for (const TObject* child : node->mChildren)
            if (leaving.count(child) == 0)
                pending.push_back({child, level + 1});
    }
    return height;
}

// The list with each item put in at its place (its index then, or the end
// of a shorter list) one after another, the places never falling: one pass
// instead of one shifting insert per item. Items put in at the same place
// stand latest first, as the inserts would leave them.
template <typename T>
std::vector<T> InsertAtPlaces(const std::vector<T>& list, const std::vector<std::pair<size_t, T>>& items)
{
    std::vector<T> out;
    out.reserve(list.size() + items.size());
    // Put in, and not yet passed by a later place: these stand before list[next].
    std::deque<T> waiting;
    size_t next = 0;
    for (const auto& [place, item] : items)
    {
        while (out.size() < place && (!waiting.empty() || next < list.size()))
        {
            if (!waiting.empty())
            {
                out.push_back(waiting.front());
                waiting.pop_front();
            }
            else
                out.push_back(list[next++]);
        }
        waiting.push_front(item);
    }
    out.insert(out.end(), waiting.begin(), waiting.end());
    out.insert(out.end(), list.begin() + std::ptrdiff_t(next), list.end());
    return out;
}

// Where each object brought in stands now, by its own parent link: under
// another object, or at the top of its pocket's list (a null parent in
// mBroughtFrom). False unless its links lead to the top of the pocket the
// block names, within the depth a room file allows, and the list it stands
// in holds it. Each list is walked once, however many leave it.
bool FindBroughtIn(TArrangedTree& tree, const std::unordered_set<const TObject*>& brought)
{
    std::vector<std::unordered_set<const TObject*>> tops(tree.mPockets.size());
    std::vector<bool> topsRead(tree.mPockets.size(), false);
    // How many each list must hold: a parent object, or a pocket's own list.
    std::unordered_map<const TObject*, size_t> underParent;
    std::unordered_map<const TPocket*, size_t> atTop;
    tree.mBroughtFrom.clear();
    for (size_t b = 0; b < tree.mBroughtObjects.size(); ++b)
    {
        TObject* object = tree.mBroughtObjects[b];
        const size_t p = size_t(tree.mBroughtIn[b].mPocket);
        const TPocket* pocket = tree.mPockets[p];
        const TObject* top = object;
        for (int32_t above = 0; top->mParentObject; top = top->mParentObject)
            if (++above > kRoomMaxObjectDepth)
                return false;
        if (!topsRead[p])
        {
            tops[p].insert(pocket->mObjects.begin(), pocket->mObjects.end());
            topsRead[p] = true;
        }
        if (tops[p].count(top) == 0)
            return false;
        tree.mBroughtFrom.push_back(object->mParentObject);
        if (object->mParentObject)
            ++underParent[object->mParentObject];
        else
            ++atTop[pocket];
    }
    // A list that holds one of them twice, or one whose link names another
    // parent, would keep it after the pass that takes them out.
    auto holdsAll = [&](const std::vector<TObject*>& list, const TObject* parent, size_t expected) {
        size_t found = 0;
        for (const TObject* object : list)
            if (brought.count(object) != 0 && object->mParentObject == parent)
                ++found;
        return found == expected;
    };
    for (const auto& [parent, expected] : underParent)
        if (!holdsAll(parent->mChildren, parent, expected))
            return false;
    for (const auto& [pocket, expected] : atTop)
        if (!holdsAll(pocket->mObjects, nullptr, expected))
            return false;
    return true;
}

// Reads the block and works out every object's new parent; false, changing
// nothing, unless the result is a whole tree of the same objects no deeper
// than a room file can nest them. An object no list names stays under its
// parent from the file, at its place there as far as the list allows.
bool ReadArrangement(TBaseBuffer& block, TRoom& room, TArrangedTree& tree)
{
    tree.mNodes = SavedNodes(room);
    const std::vector<TObject*>& nodes = tree.mNodes;
    const int32_t count = int32_t(nodes.size());
    std::unordered_map<const TObject*, int32_t> index;
    if (!IndexNodes(nodes, index))
        return false;
    // The file's tree: the load put it back before reading the record.
    std::vector<std::vector<int32_t>> file(size_t(count) + 1);
    std::vector<int32_t> fileParents(size_t(count), kSpaceOwner);
    for (TObject* object : room.SavedObjects())
        file[0].push_back(index.at(object));
    for (int32_t i = 0; i < count; ++i)
        for (TObject* child : nodes[size_t(i)]->SavedChildren())
        {
            file[size_t(i) + 1].push_back(index.at(child));
            fileParents[size_t(index.at(child))] = i;
        }

    const int32_t lists = block.ReadInt32();
    if (lists < 0 || !block.CheckCount(lists, 8, "arranged lists"))
        return false;
    tree.mListed.assign(size_t(count) + 1, false);
    std::vector<bool> claimed(size_t(count), false);
    std::vector<std::vector<int32_t>> given(size_t(count) + 1);
    for (int32_t l = 0; l < lists; ++l)
    {
        const int32_t owner = block.ReadInt32();
        const int32_t size = block.ReadInt32();
        if (owner < kSpaceOwner || owner >= count || tree.mListed[size_t(owner + 1)] || size < 0 ||
            !block.CheckCount(size, 4, "arranged children"))
            return false;
        tree.mListed[size_t(owner + 1)] = true;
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

    // What the room's pockets gave to its lists, when anything did.
    CollectPockets(room, tree.mPockets);
    std::unordered_set<const TObject*> brought;
    if (block.Remaining() > 0)
    {
        const int32_t entries = block.ReadInt32();
        if (entries < 0 || !block.CheckCount(entries, 16, "objects brought in"))
            return false;
        std::vector<std::vector<TObject*>> held(tree.mPockets.size());
        for (size_t p = 0; p < tree.mPockets.size(); ++p)
            held[p] = SavedNodes(*tree.mPockets[p]);
        for (int32_t b = 0; b < entries; ++b)
        {
            TBroughtIn in;
            in.mOwner = block.ReadInt32();
            in.mPlace = block.ReadInt32();
            in.mPocket = block.ReadInt32();
            in.mObject = block.ReadInt32();
            if (in.mOwner < kSpaceOwner || in.mOwner >= count || in.mPlace < 0 || in.mPocket < 0 ||
                size_t(in.mPocket) >= held.size() || in.mObject < 0 ||
                size_t(in.mObject) >= held[size_t(in.mPocket)].size())
                return false;
            TObject* object = held[size_t(in.mPocket)][size_t(in.mObject)];
            if (!brought.insert(object).second)
                return false;
            tree.mBroughtIn.push_back(in);
            tree.mBroughtObjects.push_back(object);
        }
        if (block.mOverrun)
            return false;
        if (!FindBroughtIn(tree, brought))
            return false;
    }

    tree.mChildren.assign(size_t(count) + 1, {});
    tree.mParents = fileParents;
    for (size_t slot = 0; slot < given.size(); ++slot)
    {
        auto& kids = tree.mChildren[slot];
        if (tree.mListed[slot])
        {
            kids = given[slot];
            for (int32_t child : kids)
                tree.mParents[size_t(child)] = int32_t(slot) - 1;
        }
        // Unnamed children stay with their parent from the file.
        std::vector<std::pair<size_t, int32_t>> unnamed;
        for (size_t place = 0; place < file[slot].size(); ++place)
            if (const int32_t child = file[slot][place]; !claimed[size_t(child)])
                unnamed.push_back({place, child});
        if (!unnamed.empty())
            kids = InsertAtPlaces(kids, unnamed);
    }
    // Every object reached once from the space's list: no cycle, none lost,
    // none deeper than a room file allows, also with what is brought in.
    std::vector<int32_t> depth(size_t(count), 0);
    std::vector<std::pair<int32_t, int32_t>> stack;
    for (int32_t child : tree.mChildren[0])
        stack.push_back({child, 1});
    int32_t reached = 0;
    while (!stack.empty())
    {
        const auto [node, level] = stack.back();
        stack.pop_back();
        if (depth[size_t(node)] != 0 || level > kRoomMaxObjectDepth)
            return false;
        depth[size_t(node)] = level;
        ++reached;
        for (int32_t child : tree.mChildren[size_t(node) + 1])
            stack.push_back({child, level + 1});
    }
    if (reached != count)
        return false;
    for (size_t b = 0; b < tree.mBroughtIn.size(); ++b)
    {
        const int32_t owner = tree.mBroughtIn[b].mOwner;
        const int32_t above = owner == kSpaceOwner ? 0 : depth[size_t(owner)];
        if (int64_t(above) + Height(tree.mBroughtObjects[b], brought) > kRoomMaxObjectDepth)
            return false;
    }
    return true;
}

void LoadArrangement(TRoom& room, TBaseBuffer& buffer)
{
    if (buffer.Remaining() == 0)
        return;
    TBufferBin block;
    buffer.ReadBuffer(block);
    if (block.ReadInt16() != kArrangementMark || block.ReadInt16() != kArrangementVersion)
    {
        LOG("room %s: the record ends with bytes that are no arrangement; the file's order is kept",
            room.mName.c_str());
        return;
    }
    TArrangedTree tree;
    if (!ReadArrangement(block, room, tree))
    {
        LOG("room %s: the saved arrangement does not fit the room; the file's order is kept", room.mName.c_str());
        return;
    }
    const std::vector<TObject*>& nodes = tree.mNodes;
    auto objectsOf = [&](size_t slot) {
        std::vector<TObject*> out;
        for (int32_t child : tree.mChildren[slot])
            out.push_back(nodes[size_t(child)]);
        return out;
    };
    // Pinned first, so that the record keeps the file's order.
    std::vector<TObject*> top = objectsOf(0);
    if (tree.mListed[0] || top != room.mObjects)
    {
        room.KeepSavedObjectOrder();
        room.mObjects = std::move(top);
    }
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        std::vector<TObject*> kids = objectsOf(i + 1);
        if (tree.mListed[i + 1] || kids != nodes[i]->mChildren)
        {
            nodes[i]->KeepSavedOrder();
            nodes[i]->mChildren = std::move(kids);
        }
    }
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->mParentObject = tree.mParents[i] == kSpaceOwner ? nullptr : nodes[size_t(tree.mParents[i])];

    // Then what came from the pockets: every one out of where it stands
    // first, so that one brought in from inside another leaves it, each list
    // that loses any walked once.
    const std::unordered_set<const TObject*> leaving(tree.mBroughtObjects.begin(), tree.mBroughtObjects.end());
    std::unordered_set<const void*> pinned;
    std::vector<TObject*> parents;
    std::vector<TPocket*> pockets;
    for (size_t b = 0; b < tree.mBroughtIn.size(); ++b)
    {
        if (TObject* parent = tree.mBroughtFrom[b])
        {
            if (pinned.insert(parent).second)
            {
                parent->KeepSavedOrder();
                parents.push_back(parent);
            }
        }
        else if (TPocket* from = tree.mPockets[size_t(tree.mBroughtIn[b].mPocket)]; pinned.insert(from).second)
        {
            from->KeepSavedObjectOrder();
            pockets.push_back(from);
        }
    }
    // The plain erase is what every object's removal of a child of its own
    // does; RemoveChild would search each list again.
    for (TObject* parent : parents)
        std::erase_if(parent->mChildren,
                      [&](const TObject* child) { return leaving.count(child) != 0 && child->mParentObject == parent; });
    for (TPocket* from : pockets)
        std::erase_if(from->mObjects,
                      [&](const TObject* object) { return leaving.count(object) != 0 && !object->mParentObject; });

    // Into their places, by owner and place as written.
    std::vector<size_t> order(tree.mBroughtIn.size());
    for (size_t b = 0; b < order.size(); ++b)
        order[b] = b;
    std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) {
        const TBroughtIn& a = tree.mBroughtIn[l];
        const TBroughtIn& c = tree.mBroughtIn[r];
        return a.mOwner != c.mOwner ? a.mOwner < c.mOwner : a.mPlace < c.mPlace;
    });
    for (size_t first = 0; first < order.size();)
    {
        const int32_t ownerIndex = tree.mBroughtIn[order[first]].mOwner;
        std::vector<std::pair<size_t, TObject*>> items;
        size_t last = first;
        for (; last < order.size() && tree.mBroughtIn[order[last]].mOwner == ownerIndex; ++last)
            items.push_back({size_t(tree.mBroughtIn[order[last]].mPlace), tree.mBroughtObjects[order[last]]});
        std::vector<TObject*>* list = &room.mObjects;
        TObject* owner = nullptr;
        if (ownerIndex == kSpaceOwner)
            room.KeepSavedObjectOrder();
        else
        {
            owner = nodes[size_t(ownerIndex)];
            owner->KeepSavedOrder();
            list = &owner->mChildren;
        }
        *list = InsertAtPlaces(*list, items);
        for (const auto& item : items)
            item.second->mParentObject = owner;
        first = last;
    }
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
    RestoreFileOrder(*this);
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
