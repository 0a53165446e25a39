#pragma once
// A counted handle to a polymorphic engine object (textures first of all).
// Handles share the object and one TSharedCount block; the last strong handle
// deletes the object through its virtual destructor. A weak entry (the
// texture cache's) holds the block without a strong reference and can be
// turned back into a handle while the object lives.
#include "graphics/SharedCount.h"

template <class T> class TCountedRef
{
public:
    TCountedRef() = default;
    explicit TCountedRef(T* object) : mObject(object)
    {
        if (object)
            mCount = TSharedCount::MakeNew();
    }
    TCountedRef(const TCountedRef& other) : mObject(other.mObject), mCount(other.mCount)
    {
        if (mObject && mCount.mCount)
            ++*mCount.mCount;
    }
    TCountedRef& operator=(const TCountedRef& other)
    {
        Assign(other);
        return *this;
    }
    ~TCountedRef() { Release(); }

    // A strong handle from a weak entry: empty when the object is dead.
    static TCountedRef FromWeak(T* object, const TSharedCount& block)
    {
        TCountedRef ref;
        if (object && block.mCount && *block.mCount > 0)
        {
            ref.mObject = object;
            ref.mCount = block;
            ++*ref.mCount.mCount;
        }
        return ref;
    }

    void Assign(const TCountedRef& other)
    {
        if (mObject == other.mObject)
            return;
        // Taken first: releasing may delete the object that holds other.
        T* object = other.mObject;
        const TSharedCount block = other.mCount;
        Release();
        mObject = object;
        mCount.Assign(block);
        if (mObject && mCount.mCount)
            ++*mCount.mCount;
    }
    // The handle lets its object go.
    void Reset() { Assign(TCountedRef()); }

    // Drops the strong reference and leaves the handle empty; the last one
    // deletes the object (the block lives on while a weak entry holds it).
    void Release()
    {
        if (!mObject || !mCount.mCount)
            return;
        if (--*mCount.mCount == 0)
        {
            T* object = mObject;
            mObject = nullptr;
            mCount.Release();
            delete object;
        }
        else
        {
            mObject = nullptr;
            mCount.Release();
        }
    }

    T* Get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    bool IsEmpty() const { return mObject == nullptr; }
    int32_t UseCount() const { return mCount.Count(); }
    const TSharedCount& Block() const { return mCount; }

    T* mObject = nullptr;
    TSharedCount mCount;
};
