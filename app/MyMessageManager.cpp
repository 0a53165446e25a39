#include "app/MyMessageManager.h"

#include "app/Log.h"

#include <algorithm>

namespace {

TMyMessageManager* gBus = nullptr;

} // namespace

TMyMessage::~TMyMessage() = default;

bool TMyMessage::Update(float dt)
{
    if (mDelay > 0.0f)
    {
        mDelay -= dt;
        if (mDelay < 0.0f)
            mDelay = 0.0f;
    }
    return mDelay == 0.0f;
}

TMyMessageListener::~TMyMessageListener()
{
    if (TMyMessageManager* bus = TMyMessageManager::Existing())
        bus->ListenerDestroyed(this);
}

void TMyMessageListener::OnMessage(SharedPtr<TMyMessage>) {}

std::string TMyMessageListener::GetName()
{
    return "unknown";
}

TMyMessageManager* TMyMessageManager::Instance()
{
    if (!gBus)
        gBus = new TMyMessageManager();
    return gBus;
}

TMyMessageManager* TMyMessageManager::Existing()
{
    return gBus;
}

void TMyMessageManager::Destroy()
{
    if (!gBus)
        return;
    TMyMessageManager* bus = gBus;
    bus->Clear();
    // Forgotten before the delete: a message's destructor that asks for the
    // bus must not find a half-destroyed one.
    gBus = nullptr;
    delete bus;
}

TMyMessageManager::~TMyMessageManager()
{
    Clear();
    if (gBus == this)
        gBus = nullptr;
}

bool TMyMessageManager::Post(const std::string& name, float delay)
{
    // A refused message goes with its only holder at once.
    return QueueMessage(SharedPtr<TMyMessage>(new TMyMessage(name, delay)));
}

bool TMyMessageManager::QueueMessage(const SharedPtr<TMyMessage>& message)
{
    if (!message || message->mName.empty())
        return false;
    for (const SharedPtr<TMyMessage>& pending : mPending)
        if (pending->mName == message->mName)
            return false;
    mPending.push_back(message);
    return true;
}

bool TMyMessageManager::Subscribe(TMyMessageListener* listener, const std::string& name)
{
    if (name.empty())
        return false;
    SharedPtr<TMyMessageChannel> channel = FindChannel(name);
    if (channel)
    {
        auto& listeners = channel->mListeners;
        if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
            listeners.push_back(listener);
        return true;
    }
    channel = new TMyMessageChannel{name, {listener}};
    mChannels.push_back(channel);
    return true;
}

void TMyMessageManager::Unsubscribe(TMyMessageListener* listener)
{
    for (size_t i = 0; i < mChannels.size();)
    {
        auto& listeners = mChannels[i]->mListeners;
        listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
        if (listeners.empty())
            mChannels.erase(mChannels.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

SharedPtr<TMyMessageChannel> TMyMessageManager::FindChannel(const std::string& name) const
{
    for (const SharedPtr<TMyMessageChannel>& channel : mChannels)
        if (channel->mName == name)
            return channel;
    return nullptr;
}

void TMyMessageManager::Deliver(const SharedPtr<TMyMessageChannel>& channel,
                                const SharedPtr<TMyMessage>& message)
{
    // Listeners that subscribe or unsubscribe meanwhile do not change who
    // receives this message; one that is destroyed meanwhile is skipped.
    std::vector<TMyMessageListener*> receivers = channel->mListeners;
    mDeliveries.push_back(&receivers);
    for (size_t i = 0; i < receivers.size(); ++i)
    {
        TMyMessageListener* listener = receivers[i];
        if (!listener)
            continue;
        LogDebug(nullptr, "deliver to %s", listener->GetName().c_str());
        listener->OnMessage(message);
    }
    mDeliveries.pop_back();
}

void TMyMessageManager::Update(float dt)
{
    // The end is read again at every step: listeners may post meanwhile, and
    // a zero-delay reply is then delivered in this same walk.
    for (size_t i = 0; i < mPending.size();)
    {
        SharedPtr<TMyMessage> message = mPending[i];
        if (!message->Update(dt))
        {
            ++i;
            continue;
        }
        LogDebug(nullptr, "SENDING MESSAGE: %s", message->mName.c_str());
        if (SharedPtr<TMyMessageChannel> channel = FindChannel(message->mName))
            Deliver(channel, message);
        // Removed by identity: the array may have grown (or been cleared)
        // during the delivery.
        auto it = std::find(mPending.begin(), mPending.end(), message);
        if (it != mPending.end())
            mPending.erase(it);
    }
}

void TMyMessageManager::Clear()
{
    // Moved out first: a message's destructor may post or unsubscribe.
    std::vector<SharedPtr<TMyMessage>> pending;
    pending.swap(mPending);
    std::vector<SharedPtr<TMyMessageChannel>> channels;
    channels.swap(mChannels);
}

void TMyMessageManager::ListenerDestroyed(TMyMessageListener* listener)
{
    Unsubscribe(listener);
    for (std::vector<TMyMessageListener*>* receivers : mDeliveries)
        std::replace(receivers->begin(), receivers->end(), listener,
                     static_cast<TMyMessageListener*>(nullptr));
}
