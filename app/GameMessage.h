#pragma once
// Scene messages: rooms, pockets and video objects report scene events as
// named records. An immediate one goes to the installed handler (none in this
// game); a delayed one waits in the pending list for the handler. With no
// handler a delayed message is dropped: kept, it would only grow the list and
// keep later messages of its name from ever being posted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The three values of a message in one record.
struct TGameMessageArgs
{
    std::string mName;
    uint32_t mDelay = 0;
    std::string mParam;
};

struct TGameMessage
{
    TGameMessage(const std::string& name, uint32_t delayMs, const std::string& param);
    explicit TGameMessage(TGameMessageArgs args);

    std::string mName;
    int32_t mInt = -1;
    std::string mParams[3];
    // The first flag word: rooms set it to 1 on some "closepocket" messages.
    int32_t mReserved1 = 0;
    int32_t mReserved2 = 0;
    int32_t mReserved3 = 0;
    // Milliseconds since SDL started, at construction.
    uint32_t mCreated = 0;
    uint32_t mDelay = 0;
    int32_t mReserved4 = 0;
    // The scene object that caused the message; not owned, null unless set.
    void* mSender = nullptr;
};

class TGameMessageHandler
{
public:
    virtual ~TGameMessageHandler() = default;
    virtual void OnGameMessage(std::string name, TGameMessage message) = 0;
};

// Null for the whole run in this game.
extern TGameMessageHandler* gGameMessageHandler;

// Unless allowDuplicate: dropped when its name is blocked or already pending.
// Then a delayed message is kept pending while a handler is installed (and
// dropped without one); an immediate one goes to the handler, or nowhere.
void PostGameMessage(TGameMessage message, bool allowDuplicate);
bool IsGameMessagePending(const std::string& name);
size_t PendingGameMessageCount();
const std::vector<TGameMessage>& PendingGameMessages();
// Names the scene code must not act on; nothing in this game fills it.
std::vector<std::string>& BlockedGameMessageNames();
// Empties the pending list (for tests: in the game it only grows).
void ClearPendingGameMessages();
