/*
 * Test support for room tests: turns the host callbacks a space makes into plain text lines, and
 * loads rooms from XML text written to disk. SpaceHostRecorder appends one line per callback to
 * mCalls, a verb and then the space name or a joined list, so a test can compare call sequences,
 * or just their verbs through CallVerbs. RoomTest sets up the sounds, factories, pending messages
 * and user info before each test and releases them after it. LoadRoom writes the text as a file
 * under assets, then loads a new room from it.
 */
#include "RoomTestSupport.h"

#include "app/BaseUserInfo.h"
#include "app/GameMessage.h"
#include "scene/EffectorsFactory.h"
#include "scene/ObjectFactory.h"
#include "scene/ToolList.h"

// Each ref becomes space/pocket/object, with commas between refs; {hall,"",door} and
// {hall,box,lid} give "hall//door,hall/box/lid", and an empty list gives "".
std::string JoinRefs(const std::vector<TObjectRef>& entries)
{
    std::string out;
    for (const TObjectRef& ref : entries)
        out += (out.empty() ? "" : ",") + ref.mSpace + "/" + ref.mPocket + "/" + ref.mObject;
    return out;
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ",") + name;
    return out;
}

// Keeps the text before the first space, so "shown hall" gives "shown"; a call with no space is
// kept whole, as find returns npos.
std::vector<std::string> CallVerbs(const std::vector<std::string>& calls)
{
    std::vector<std::string> verbs;
    for (const std::string& call : calls)
        verbs.push_back(call.substr(0, call.find(' ')));
    return verbs;
}

// Each callback's line starts with a one-word verb so that CallVerbs can split it off; the TObject
// argument some callbacks take is not recorded.
void SpaceHostRecorder::OnSpaceFirstShown(TGameSpace* space) { mCalls.push_back("firstshown " + space->mName); }
void SpaceHostRecorder::OnSpaceShown(TGameSpace* space) { mCalls.push_back("shown " + space->mName); }
void SpaceHostRecorder::OnSpaceHidden(TGameSpace* space) { mCalls.push_back("hidden " + space->mName); }
void SpaceHostRecorder::OnSpaceComplete(TGameSpace* space) { mCalls.push_back("complete " + space->mName); }
void SpaceHostRecorder::OnMiniGameClosed(TGameSpace* space) { mCalls.push_back("minigameclosed " + space->mName); }
void SpaceHostRecorder::OnUnlockObjects(const std::vector<TObjectRef>& e) { mCalls.push_back("unlock " + JoinRefs(e)); }
void SpaceHostRecorder::OnLockObjects(const std::vector<TObjectRef>& e) { mCalls.push_back("lock " + JoinRefs(e)); }
void SpaceHostRecorder::OnActivateObjects(const std::vector<TObjectRef>& e)
{
    mCalls.push_back("activate " + JoinRefs(e));
}
void SpaceHostRecorder::OnDeactivateObjects(const std::vector<TObjectRef>& e)
{
    mCalls.push_back("deactivate " + JoinRefs(e));
}
void SpaceHostRecorder::OnShowObjects(const std::vector<TObjectRef>& e) { mCalls.push_back("show " + JoinRefs(e)); }
void SpaceHostRecorder::OnHideObjects(const std::vector<TObjectRef>& e) { mCalls.push_back("hide " + JoinRefs(e)); }
void SpaceHostRecorder::OnAddTasks(const std::vector<std::string>& n, TObject*) { mCalls.push_back("addtasks " + JoinNames(n)); }
void SpaceHostRecorder::OnRemoveTasks(const std::vector<std::string>& n, TObject*)
{
    mCalls.push_back("removetasks " + JoinNames(n));
}
void SpaceHostRecorder::OnAddObjects(const std::vector<std::string>& n, TObject*) { mCalls.push_back("aobj " + JoinNames(n)); }
void SpaceHostRecorder::OnRemoveObjects(const std::vector<std::string>& n, TObject*)
{
    mCalls.push_back("robj " + JoinNames(n));
}
void SpaceHostRecorder::OnChangeObjects(const std::vector<std::string>& n, TObject*)
{
    mCalls.push_back("cobj " + JoinNames(n));
}

void RoomTest::SetUp()
{
    TestFolders::SetUp();
    SetSpaceSounds(&mSounds);
    TObjectFactory::Instance();
    TEffectorsFactory::Instance();
    ClearPendingGameMessages();
    CurrentUserInfo()->Reset();
}

// The rooms go first, while the factories, tool list and sounds set up for them still exist; the
// rest is undone in the reverse order of SetUp.
void RoomTest::TearDown()
{
    mRooms.clear();
    gGameMessageHandler = nullptr;
    TToolList::Global().Clear();
    ClearPendingGameMessages();
    CurrentUserInfo()->Reset();
    TEffectorsFactory::Destroy();
    TObjectFactory::Destroy();
    SetSpaceSounds(nullptr);
    TestFolders::TearDown();
}

// Each room is held by a unique_ptr in mRooms, so the returned reference stays valid as more rooms
// are added, until TearDown clears them.
TRoom& RoomTest::LoadRoom(const std::string& content, const std::string& name)
{
    WriteFile("assets/" + name, content);
    auto& room = mRooms.emplace_back(std::make_unique<TRoom>());
    room->Load(name);
    return *room;
}
