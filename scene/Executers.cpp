/*
 * Provides the executers' do-nothing defaults, the room's lookup of its current item list, the
 * process-wide space registry slots, and one executer per keyword for hidden-object finds, misses,
 * tool records and hints. Each executer reaches its room through the object's owner space and
 * reports results to the room's host. TExecuterRegistry makes one shared instance per keyword on
 * the first lookup. Find hands out a borrowed pointer that stays valid until exit.
 */
#include "app/Log.h"
#include "media/SoundManager.h"
#include "scene/Executer.h"
#include "scene/HintEffects.h"
#include "scene/Object.h"
#include "scene/ObjectSpace.h"
#include "scene/RoomServices.h"
#include "scene/Tool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

TExecuter::~TExecuter() = default;

bool TExecuter::CanApplyTool(TObject*, const std::string&)
{
    return true;
}

bool TExecuter::FilterClick(TObject*, const TObjectEvent&)
{
    return true;
}

void TExecuter::AfterClick(TObject*, const TObjectEvent&) {}
void TExecuter::AfterTool(TObject*, const TObjectEvent&) {}
void TExecuter::OnMouseMove(TObject*, const TObjectEvent&) {}
void TExecuter::OnMouseUp(TObject*, const TObjectEvent&) {}
void TExecuter::OnUpdate(TObject*, float) {}

void TExecuter::GetHintText(TObject*, std::string& out, const TObjectEvent&)
{
    out.clear();
}

TItemsListView* TRoomServices::LookUpCurrentList()
{
    const int index = GetCurrentListIndex();
    // An out-of-range index gives null, and that null also becomes the current list.
    TItemsListView* list = index >= 0 && index < GetItemListCount() ? GetItemList(index) : nullptr;
    SetCurrentList(list);
    return list;
}

namespace {

TGameSpaceRegistry::TFind gFindSpace = nullptr;
TGameSpaceRegistry::TCurrent gCurrentSpace = nullptr;
float gGhostFleeSpeed = 0.0f;

} // namespace

TObjectSpace* TGameSpaceRegistry::Find(const std::string& name)
{
    // Null before Install and after Uninstall.
    return gFindSpace ? gFindSpace(name) : nullptr;
}

TObjectSpace* TGameSpaceRegistry::Current()
{
    return gCurrentSpace ? gCurrentSpace() : nullptr;
}

void TGameSpaceRegistry::Install(TFind find, TCurrent current)
{
    gFindSpace = find;
    gCurrentSpace = current;
}

void TGameSpaceRegistry::Uninstall()
{
    gFindSpace = nullptr;
    gCurrentSpace = nullptr;
}

float TGameSpaceRegistry::GetGhostFleeSpeed()
{
    return gGhostFleeSpeed;
}

void TGameSpaceRegistry::SetGhostFleeSpeed(float speed)
{
    gGhostFleeSpeed = speed;
}

namespace {

TRoomServices* RoomOf(TObject* object)
{
    return object->mOwnerSpace ? object->mOwnerSpace->AsRoom() : nullptr;
}

// Of the room's hints only those pointing at the found object go.
void DropRoomHint(TRoomServices* room, TObject* object)
{
    // The matching hint object is deleted, then its slot is erased. erase returns the next
    // element, so the iterator only advances when nothing was removed.
    std::vector<DrawObject*>& hints = room->GetHintEffects();
    for (auto it = hints.begin(); it != hints.end();)
    {
        auto* hint = dynamic_cast<EffectHint*>(*it);
        if (hint && hint->mTarget == object)
        {
            delete hint;
            it = hints.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

// Found: no further stage may start, the object hides, the hint goes.
void MarkFound(TObject* object, TRoomServices* room)
{
    object->FinishStages();
    object->SetVisible(false);
    DropRoomHint(room, object);
}

class TXOExecuter : public TExecuter
{
public:
    // The checks run in order: not listed or not findable reports a miss; a locked object does
    // nothing; otherwise the object is found, with a sound, hidden, and its hint dropped.
    void AfterClick(TObject* object, const TObjectEvent&) override
    {
        TRoomServices* room = RoomOf(object);
        TItemsListView* list = room ? room->LookUpCurrentList() : nullptr;
        if (!list)
            return;
        bool findable = false;
        if (!list->FindItemByObject(object, findable) || !findable)
        {
            if (TRoomHost* host = room->GetHost())
                host->OnXoMiss(object, room);
            return;
        }
        // A locked object that is on the list is neither found nor reported as a miss.
        if (object->mLocked)
            return;
        object->FinishStages();
        if (TSoundManager* sounds = TSoundManager::Existing())
            sounds->PlaySound("ho_item_found");
        object->SetVisible(false);
        DropRoomHint(room, object);
        if (TRoomHost* host = room->GetHost())
            host->OnXoItemFound(object, room);
    }
};

class TXOMissExecuter : public TExecuter
{
public:
    void AfterClick(TObject* object, const TObjectEvent&) override
    {
        TRoomServices* room = RoomOf(object);
        if (room && room->GetHost())
            room->GetHost()->OnXoMiss(object, room);
    }
};

class TXODoubleScoresExecuter : public TExecuter
{
public:
    void AfterClick(TObject* object, const TObjectEvent&) override
    {
        TRoomServices* room = RoomOf(object);
        // Unlike "xo", no item list is consulted: any unlocked object in a room counts as found.
        if (!room || object->mLocked)
            return;
        MarkFound(object, room);
        if (TRoomHost* host = room->GetHost())
            host->OnXoItemFound(object, room);
    }
};

class TIteractionExecuter : public TExecuter
{
public:
    void AfterClick(TObject* object, const TObjectEvent&) override
    {
        TRoomServices* room = RoomOf(object);
        TItemsListView* list = room ? room->LookUpCurrentList() : nullptr;
        // Only membership in the current list matters here; the findable flag is not checked.
        if (!list || !list->HasObject(object) || object->mLocked)
            return;
        MarkFound(object, room);
        if (TRoomHost* host = room->GetHost())
            host->OnInteractionFound(object, room);
    }
};

class TGiveTool : public TExecuter
{
public:
    void AfterClick(TObject* object, const TObjectEvent&) override
    {
        // When no record is given, the object stays as it is.
        if (!object->GiveToolRecord(object->mClickStage, object->mToolRecords))
            return;
        // The flag only: the object's hint effect stays.
        if (object->IsLastStage() && object->mHideAfterTakeTool)
            object->mVisible = false;
    }
};

class TGiveToolAfterTool : public TExecuter
{
public:
    void AfterTool(TObject* object, const TObjectEvent&) override
    {
        // Worked out wide: a described freeze count may be the least int.
        const int64_t frozen = int64_t(object->mFreezeToolClicks) - 1;
        // Example: a freeze count of 3 caps the stage at 2, so stage 5 becomes 2; a freeze count
        // of INT32_MIN gives -2147483649, which is clamped to INT32_MIN.
        if (int64_t(object->mToolStage) > frozen)
            object->mToolStage = int32_t(std::max<int64_t>(frozen, INT32_MIN));
        object->GiveToolRecord(object->mToolStage, object->mToolRecords);
        if (object->mHideAfterTakeTool)
            object->mVisible = false;
    }
};

class TToolToolExecuter : public TExecuter
{
public:
    void AfterClick(TObject* object, const TObjectEvent&) override
    {
        // A record is given on every click and on every tool use, each time at its own stage
        // counter.
        object->GiveToolRecord(object->mClickStage, object->mToolRecords);
    }
    void AfterTool(TObject* object, const TObjectEvent&) override
    {
        object->GiveToolRecord(object->mToolStage, object->mToolRecords);
    }
};

class THintExecuter : public TExecuter
{
public:
    void GetHintText(TObject* object, std::string& out, const TObjectEvent& event) override
    {
        out.clear();
        TTool* tool = event.tool;
        // A wrong tool takes the first wrong-tool hint whose tool matches the held part name.
        // Without a match, the object's own wrong-tool reaction is used.
        if (object->mWrongTool)
        {
            for (const TWrongToolHint& hint : object->mWrongToolHints)
            {
                if (tool && tool->GetCurrentPartName() == hint.mTool && !hint.mHints.empty())
                {
                    // The last of several is never picked; a single one always is.
                    const size_t n = hint.mHints.size();
                    out = hint.mHints[n > 1 ? size_t(std::rand()) % (n - 1) : 0];
                    return;
                }
            }
            out = object->GetWrongToolReaction(tool);
            return;
        }
        // Holding any tool that is not wrong gives no hint.
        if (tool)
            return;
        const std::vector<std::string>& hints = object->mHintTexts[TObject::kHintPlain];
        // Priority: locked text, then the tool-waiting text until a tool is applied, then plain
        // hints, then the parent's hint.
        if (object->mLocked)
        {
            const std::vector<std::string>& locked = object->mHintTexts[TObject::kHintLocked];
            if (!locked.empty())
                out = locked.front();
            return;
        }
        const std::vector<std::string>& waiting = object->mHintTexts[TObject::kHintTool];
        if (!waiting.empty() && !object->mToolApplied)
        {
            out = waiting.front();
            return;
        }
        if (hints.empty())
        {
            if (object->mParentHint && object->mParentObject)
                object->mParentObject->GetHintText(out, event);
            return;
        }
        // The first hint once, then the others in turn.
        int32_t& r = object->mHintIndex;
        const int32_t n = int32_t(hints.size());
        // Example with three hints: calls return hints 0, 1, 2, 1, 2 and so on; after the first
        // call the counter never returns to 0.
        if (r == 0 || n == 1)
        {
            out = hints.front();
            ++r;
            return;
        }
        int32_t index = r % n;
        if (index == 0)
            index = 1;
        out = hints[size_t(index)];
        r = (r + 1) % n;
        if (r == 0)
            r = 1;
    }
};

// Must list the same keywords as Map, in the order Map creates them.
const char* const kKeywords[] = {"xo", "xomiss", "xodouble", "tool", "toolaftertool", "tooltool", "hint", "iteraction"};

} // namespace

std::map<std::string, std::unique_ptr<TExecuter>>& TExecuterRegistry::Map()
{
    // Built once on the first call, as a function-local static, and kept until exit.
    static std::map<std::string, std::unique_ptr<TExecuter>> map = [] {
        std::map<std::string, std::unique_ptr<TExecuter>> m;
        m["xo"] = std::make_unique<TXOExecuter>();
        m["xomiss"] = std::make_unique<TXOMissExecuter>();
        m["xodouble"] = std::make_unique<TXODoubleScoresExecuter>();
        m["tool"] = std::make_unique<TGiveTool>();
        m["toolaftertool"] = std::make_unique<TGiveToolAfterTool>();
        m["tooltool"] = std::make_unique<TToolToolExecuter>();
        m["hint"] = std::make_unique<THintExecuter>();
        m["iteraction"] = std::make_unique<TIteractionExecuter>();
        return m;
    }();
    return map;
}

TExecuter* TExecuterRegistry::Find(const std::string& keyword)
{
    auto& map = Map();
    const auto it = map.find(keyword);
    if (it == map.end())
    {
        // An unknown keyword is logged at debug level.
        LogDebug(nullptr, "Wrong executer %s", keyword.c_str());
        return nullptr;
    }
    return it->second.get();
}

const char* const* TExecuterRegistry::Keywords(int& count)
{
    // The count comes from the array's size.
    count = int(sizeof(kKeywords) / sizeof(kKeywords[0]));
    return kKeywords;
}
