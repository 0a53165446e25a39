#pragma once
// Test doubles for what no part of this game drives yet: a host that records
// the room's calls (and can confirm tool uses), a scene-message handler that
// records what is posted, and pointer events.
#include "RoomTestSupport.h"

#include "app/BaseUserInfo.h"
#include "app/GameMessage.h"
#include "scene/Object.h"
#include "scene/Tool.h"

#include <string>
#include <vector>

class PocketHostRecorder : public SpaceHostRecorder
{
public:
    void GoToRoom(const std::string& name, TGameSpace*, int mode) override
    {
        mCalls.push_back("gotoroom " + name + " " + std::to_string(mode));
    }
    void GoToRoomXo(const std::string& name, TGameSpace*) override { mCalls.push_back("gotoroomxo " + name); }
    void OnObjectToolApplied(TGameSpace*, TObject* object, TTool* tool) override
    {
        mCalls.push_back("toolapplied " + object->mName + " " + (tool ? tool->mId : std::string()));
    }
    void AskToolApplied(int maxUses, int hold, bool& confirmed) override
    {
        mCalls.push_back("ask " + std::to_string(maxUses) + " " + std::to_string(hold));
        confirmed = mConfirm;
    }
    void OnToolApplyConfirmed(bool value) override { mCalls.push_back(std::string("confirmed ") + (value ? "1" : "0")); }
    void OnGiveTools(const std::vector<TToolRecord*>& records, TObject*, float) override
    {
        mCalls.push_back("givetools " + std::to_string(records.size()));
    }
    void OnObjectMouseDown(TObject* object, const TObjectEvent&) override { mCalls.push_back("down " + object->mName); }
    bool mConfirm = false;
};

// Installed while it lives. Delayed messages wait in the pending list; the
// immediate ones arrive here.
class SceneMessageRecorder : public TGameMessageHandler
{
public:
    SceneMessageRecorder()
    {
        ClearPendingGameMessages();
        gGameMessageHandler = this;
    }
    ~SceneMessageRecorder() override
    {
        gGameMessageHandler = nullptr;
        ClearPendingGameMessages();
    }
    void OnGameMessage(std::string, TGameMessage message) override { mNow.push_back(Text(message)); }
    // "name delay param flag" for every pending message, in order.
    std::vector<std::string> Pending() const
    {
        std::vector<std::string> out;
        for (const TGameMessage& message : PendingGameMessages())
            out.push_back(Text(message));
        return out;
    }
    static std::string Text(const TGameMessage& m)
    {
        return m.mName + " " + std::to_string(m.mDelay) + " '" + m.mParams[0] + "' " + std::to_string(m.mReserved1);
    }
    std::vector<std::string> mNow;
};

inline TObjectEvent PointerAt(int x, int y, TTool* tool = nullptr)
{
    TObjectEvent event;
    event.x = x;
    event.y = y;
    event.button = 1;
    event.tool = tool;
    return event;
}

// The profile's pairs with the given key, values in order.
inline std::vector<std::string> PairsOf(const std::string& key)
{
    std::vector<std::string> out;
    for (const TUserInfoPair& pair : CurrentUserInfo()->mPairs)
        if (pair.mKey == key)
            out.push_back(pair.mValue);
    return out;
}
