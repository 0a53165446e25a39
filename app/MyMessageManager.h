#pragma once
// The message bus: an object posts a named message with a delay in seconds;
// when the delay has run out, every listener subscribed to that name gets
// it. A singleton, made on first use; the frame update and the window tick
// advance it.
#include "common/SharedPtr.h"

#include <string>
#include <vector>

class TMyMessage
{
public:
    TMyMessage(std::string name, float delay) : mName(std::move(name)), mDelay(delay) {}
    virtual ~TMyMessage();

    // Runs the delay down (never below 0); true when the message is due. A
    // negative delay never runs down, so such a message is never due.
    virtual bool Update(float dt);
    std::string GetName() const { return mName; }

    std::string mName;
    float mDelay = 0.0f;
};

class TMyMessageListener;

struct TMyMessageChannel
{
    std::string mName;
    // Not owned; in subscription order, no duplicates.
    std::vector<TMyMessageListener*> mListeners;
};

class TMyMessageListener
{
public:
    TMyMessageListener() = default;
    // Unsubscribes from every channel when the bus exists (never makes it),
    // and is not called by a delivery that is under way.
    virtual ~TMyMessageListener();
    TMyMessageListener(const TMyMessageListener&) = delete;
    TMyMessageListener& operator=(const TMyMessageListener&) = delete;

    virtual void OnMessage(SharedPtr<TMyMessage> message);
    virtual std::string GetName();
};

class TMyMessageManager
{
public:
    static TMyMessageManager* Instance();
    // The bus when it exists; never makes it.
    static TMyMessageManager* Existing();
    // Clear, then delete (shut-down).
    static void Destroy();

    ~TMyMessageManager();

    // False, and the message dropped, for an empty name or a name already
    // pending.
    bool Post(const std::string& name, float delay);
    bool QueueMessage(const SharedPtr<TMyMessage>& message);
    // False for an empty name; subscribing twice is one subscription.
    bool Subscribe(TMyMessageListener* listener, const std::string& name);
    // From every channel; channels left empty are removed.
    void Unsubscribe(TMyMessageListener* listener);
    SharedPtr<TMyMessageChannel> FindChannel(const std::string& name) const;
    void Deliver(const SharedPtr<TMyMessageChannel>& channel, const SharedPtr<TMyMessage>& message);
    void Update(float dt);
    // Releases every pending message and every channel.
    void Clear();

    // A listener is being destroyed: it leaves every channel and is skipped
    // by the deliveries under way.
    void ListenerDestroyed(TMyMessageListener* listener);

    std::vector<SharedPtr<TMyMessageChannel>> mChannels;
    std::vector<SharedPtr<TMyMessage>> mPending;

private:
    TMyMessageManager() = default;
    // The receiver lists of the deliveries under way (a listener may post and
    // so deliver again from inside a delivery).
    std::vector<std::vector<TMyMessageListener*>*> mDeliveries;
};
