/*
 * Gives the room tests one fixture and two recording fakes that share a single line format.
 * RoomTest builds on TestFolders and owns each room it loads in mRooms. Its mSounds records the
 * sound calls of those rooms, and tests attach a SpaceHostRecorder to a room with SetHost. Both
 * fakes append one string per call to mCalls, verb first, so a test can compare or filter a whole
 * sequence of calls. CallVerbs, JoinRefs and JoinNames turn calls and their arguments into strings
 * that can be compared.
 */
#pragma once
// What the room tests share: a fixture with a fresh asset folder that writes
// small room files and loads them into a real TRoom, a host and a sound
// system that write every call as one line.
#include "rooms/GameSoundPlayer.h"
#include "rooms/GameSpaceHost.h"
#include "rooms/Room.h"
#include "support/TestFolders.h"

#include <memory>
#include <string>
#include <vector>

std::string JoinRefs(const std::vector<TObjectRef>& entries);
std::string JoinNames(const std::vector<std::string>& names);
// The first word of every call.
std::vector<std::string> CallVerbs(const std::vector<std::string>& calls);

// Each override records its verb and argument as one line. The ShowHide tests expect, for example,
// "shown hall" for showing a room named hall and "unlock //u" for unlocking ref u.
class SpaceHostRecorder : public TGameSpaceHost
{
public:
    void OnSpaceFirstShown(TGameSpace* space) override;
    void OnSpaceShown(TGameSpace* space) override;
    void OnSpaceHidden(TGameSpace* space) override;
    void OnSpaceComplete(TGameSpace* space) override;
    void OnMiniGameClosed(TGameSpace* space) override;
    void OnUnlockObjects(const std::vector<TObjectRef>& entries) override;
    void OnLockObjects(const std::vector<TObjectRef>& entries) override;
    void OnActivateObjects(const std::vector<TObjectRef>& entries) override;
    void OnDeactivateObjects(const std::vector<TObjectRef>& entries) override;
    void OnShowObjects(const std::vector<TObjectRef>& entries) override;
    void OnHideObjects(const std::vector<TObjectRef>& entries) override;
    void OnAddTasks(const std::vector<std::string>& names, TObject* object) override;
    void OnRemoveTasks(const std::vector<std::string>& names, TObject* object) override;
    void OnAddObjects(const std::vector<std::string>& names, TObject* object) override;
    void OnRemoveObjects(const std::vector<std::string>& names, TObject* object) override;
    void OnChangeObjects(const std::vector<std::string>& names, TObject* object) override;
    // Tests clear this between steps so that each check sees only the calls of one Show or Hide.
    std::vector<std::string> mCalls;
};

class SoundRecorder : public TSpaceSoundSystem
{
public:
    void PlaySound(const std::string& id) override { mCalls.push_back("sound " + id); }
    void StopSound(const std::string& id) override { mCalls.push_back("stop " + id); }
    void PlayMusic(const std::string& id) override { mCalls.push_back("music " + id); }
    // StopMusic takes no id, so its line is the bare "stopmusic", and tests match it by that exact
    // prefix.
    void StopMusic() override { mCalls.push_back("stopmusic"); }
    // The XML element is ignored and only the group is recorded, so a room's sound list shows up
    // as "list " followed by the room name.
    void AddSoundList(const std::string& group, const TXmlElement*) override { mCalls.push_back("list " + group); }
    void LoadStreams(const std::string& group) override { mCalls.push_back("load " + group); }
    void ReleaseStreams(const std::string& group) override { mCalls.push_back("release " + group); }
    std::vector<std::string> mCalls;
};

class RoomTest : public TestFolders
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes assets/<name> and loads it into a new room.
    TRoom& LoadRoom(const std::string& content, const std::string& name = "room.xml");
    // Reads the whole log on each call, so a test compares two reads to see what one step wrote.
    std::string Log() const { return ReadFile(User("log.txt")); }

    SoundRecorder mSounds;
    // Rooms are held by unique_ptr, so a room's address stays put when the vector grows.
    std::vector<std::unique_ptr<TRoom>> mRooms;
};
