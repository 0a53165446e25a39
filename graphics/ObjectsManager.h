#pragma once
// A list of short-lived drawable effects, each started after its own delay,
// updated and drawn in the order added; a listener hears additions, removals
// and the list running empty. Also the running clock TTimeAccumulator.
#include <vector>

class DrawObject;
class ObjectsManager;

class ObjectsManagerListener
{
public:
    virtual ~ObjectsManagerListener() = default;
    virtual void OnObjectAdded(DrawObject* effect) { (void)effect; }
    // The effect is still alive during the call.
    virtual void OnObjectRemoved(DrawObject* effect) { (void)effect; }
    virtual void OnObjectsEmpty(ObjectsManager& list) { (void)list; }
};

struct ObjectsManagerItem
{
    float mElapsed = 0.0f;
    float mDelay = 0.0f;
    DrawObject* mEffect = nullptr;
    bool mStarted = false;
};

class ObjectsManager
{
public:
    explicit ObjectsManager(bool ownsEffects = true) : mOwnsEffects(ownsEffects) {}
    ObjectsManager(const ObjectsManager&) = delete;
    ObjectsManager& operator=(const ObjectsManager&) = delete;
    ~ObjectsManager();

    // An owning list takes the effect over.
    void Add(float delay, DrawObject* effect);
    // An owning list removes and deletes the effects that report finished.
    void Update(float dt);
    void Draw();
    // The caller keeps the effect; false when the list does not hold it.
    bool Remove(DrawObject* effect);
    // Deletes every effect, without listener calls.
    void Clear();
    // The first effect named "909090".
    DrawObject* FindByKeyName() const;

    std::vector<ObjectsManagerItem> mItems;
    bool mOwnsEffects = true;
    ObjectsManagerListener* mListener = nullptr;

private:
    // The index of the item holding the effect, or -1.
    long IndexOf(const DrawObject* effect) const;
};

class TTimeAccumulator;

class TTimeAccumulatorListener
{
public:
    virtual ~TTimeAccumulatorListener() = default;
    // False: stop listening.
    virtual bool OnTimeChanged(TTimeAccumulator& clock) { (void)clock; return true; }
};

class TTimeAccumulator
{
public:
    void Update(float dt);

    float mValue = 0.0f;
    bool mStopped = false;
    bool mBackwards = false;
    TTimeAccumulatorListener* mListener = nullptr;
};
