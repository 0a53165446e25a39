/*
 * Keeps the scene-message state: a pending list of delayed messages and a list of blocked names,
 * each a function-local static built on first use. PostGameMessage filters duplicates first. It
 * then stores a delayed message or hands an immediate one to gGameMessageHandler. Only
 * ClearPendingGameMessages removes pending messages.
 */
#include "app/GameMessage.h"

#include "app/AppEnvironment.h"
#include "platform/Clock.h"

#include <algorithm>

TGameMessageHandler* gGameMessageHandler = nullptr;

namespace {

std::vector<TGameMessage>& Pending()
{
    static std::vector<TGameMessage> pending;
    return pending;
}

} // namespace

// Only the first of the three parameters is set; the others stay empty and mInt keeps -1.
TGameMessage::TGameMessage(const std::string& name, uint32_t delayMs, const std::string& param)
    : mName(name), mDelay(delayMs)
{
    mParams[0] = param;
    TAppEnvironment::CreateInstance();
    mCreated = orv::GetTicks();
}

TGameMessage::TGameMessage(TGameMessageArgs args) : TGameMessage(args.mName, args.mDelay, args.mParam)
{
}

size_t PendingGameMessageCount()
{
    return Pending().size();
}

const std::vector<TGameMessage>& PendingGameMessages()
{
    return Pending();
}

std::vector<std::string>& BlockedGameMessageNames()
{
    static std::vector<std::string> blocked;
    return blocked;
}

bool IsGameMessagePending(const std::string& name)
{
    const auto& pending = Pending();
    // A linear scan for an exact name match over the whole pending list.
    return std::any_of(pending.begin(), pending.end(),
                       [&](const TGameMessage& m) { return m.mName == name; });
}

void PostGameMessage(TGameMessage message, bool allowDuplicate)
{
    // With allowDuplicate both name checks are skipped, so several pending messages may share a
    // name, even a blocked one.
    if (!allowDuplicate)
    {
        const auto& blocked = BlockedGameMessageNames();
        if (std::find(blocked.begin(), blocked.end(), message.mName) != blocked.end() ||
            IsGameMessagePending(message.mName))
            return;
    }
    // A delay of 0 means immediate delivery; any other delay goes to the pending list.
    if (message.mDelay > 0)
    {
        if (gGameMessageHandler)
            Pending().push_back(message);
    }
    else if (gGameMessageHandler)
        gGameMessageHandler->OnGameMessage(message.mName, message);
}

void ClearPendingGameMessages()
{
    Pending().clear();
}
