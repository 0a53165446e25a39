/*
 * Keeps drawable effects in the order added, each waiting out its own delay before it is stepped
 * and drawn. Add stores the effect, Update first counts each delay down and then steps the effect,
 * and Draw paints only items marked started. An owning list deletes finished effects in Update,
 * and deletes all of them in Clear or on destruction. Listener calls may add or remove items, so
 * after each call the effect's position is looked up again instead of being reused.
 */
#include "graphics/ObjectsManager.h"

#include "graphics/DrawObject.h"

ObjectsManager::~ObjectsManager()
{
    // A non-owning list leaves its effects alive when it goes.
    if (mOwnsEffects)
        Clear();
}

long ObjectsManager::IndexOf(const DrawObject* effect) const
{
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].mEffect == effect)
            return long(i);
    return -1;
}

void ObjectsManager::Add(float delay, DrawObject* effect)
{
    // A zero delay starts the item at once; any other delay waits for Update to mark it started.
    mItems.push_back({0.0f, delay, effect, delay == 0.0f});
    if (mListener)
        mListener->OnObjectAdded(effect);
}

void ObjectsManager::Update(float dt)
{
    for (size_t i = 0; i < mItems.size();)
    {
        ObjectsManagerItem& item = mItems[i];
        // With delay 0.5 and dt 0.2, elapsed becomes 0.2, 0.4 and 0.6, so the third call marks the
        // item started and the fourth is the first to step the effect.
        if (item.mDelay > 0.0f && item.mDelay > item.mElapsed)
        {
            item.mElapsed += dt;
            if (item.mElapsed >= item.mDelay)
                item.mStarted = true;
            ++i;
            continue;
        }
        DrawObject* effect = item.mEffect;
        effect->Update(dt);
        // A non-owning list keeps finished effects, so they go on being updated and drawn until
        // removed.
        if (!mOwnsEffects || !effect->IsFinished())
        {
            ++i;
            continue;
        }
        if (mListener)
            mListener->OnObjectRemoved(effect);
        // The listener may have added or removed items meanwhile.
        const long at = IndexOf(effect);
        // When the listener has already taken the effect out (through Remove), it is neither
        // erased nor deleted here.
        if (at >= 0)
        {
            mItems.erase(mItems.begin() + at);
            delete effect;
            // Erasing below i shifts the current item down by one; erasing at i leaves i pointing
            // at the next item, which must not be skipped.
            if (size_t(at) < i)
                --i;
        }
        if (mItems.empty() && mListener)
            mListener->OnObjectsEmpty(*this);
    }
}

void ObjectsManager::Draw()
{
    for (const ObjectsManagerItem& item : mItems)
        if (item.mStarted)
            item.mEffect->Draw(1.0f);
}

bool ObjectsManager::Remove(DrawObject* effect)
{
    if (IndexOf(effect) < 0)
        return false;
    if (mListener)
        mListener->OnObjectRemoved(effect);
    // The listener may have moved the item, so the index from the first lookup cannot be reused.
    const long at = IndexOf(effect);
    if (at >= 0)
        mItems.erase(mItems.begin() + at);
    if (mItems.empty() && mListener)
        mListener->OnObjectsEmpty(*this);
    return true;
}

void ObjectsManager::Clear()
{
    std::vector<ObjectsManagerItem> items;
    // Swapping first leaves the list empty while the effects are deleted, so nothing reached from
    // a deletion sees half-removed items.
    items.swap(mItems);
    for (const ObjectsManagerItem& item : items)
        delete item.mEffect;
}

DrawObject* ObjectsManager::FindByKeyName() const
{
    for (const ObjectsManagerItem& item : mItems)
        if (item.mEffect && item.mEffect->mName == "909090")
            return item.mEffect;
    return nullptr;
}

void TTimeAccumulator::Update(float dt)
{
    if (mStopped)
        return;
    mValue = mBackwards ? mValue - dt : mValue + dt;
    // A listener that returns false is detached and hears no further changes.
    if (mListener && !mListener->OnTimeChanged(*this))
        mListener = nullptr;
}
