#pragma once
// A reference-counting pointer whose counts live outside both the object and
// the pointer: one registry per pointee type (mAllPtrs) maps each live
// object's address to the number of SharedPtr values that hold it. The
// pointer itself stays one address wide. Main thread only; no lock.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

template <class T> class SharedPtr
{
public:
    using TRegistry = std::map<T*, uint32_t>;

    SharedPtr() = default;
    SharedPtr(std::nullptr_t) {}
    // A freshly created object handed to its first SharedPtr starts at count 1.
    SharedPtr(T* p) : mPtr(p)
    {
        if (mPtr)
            AddRef(mPtr);
    }
    SharedPtr(const SharedPtr& other) : mPtr(other.mPtr)
    {
        if (mPtr)
            AddRef(mPtr);
    }
    ~SharedPtr()
    {
        if (mPtr)
            Release(mPtr);
    }

    // The new reference is added before the old one goes, so self-assignment
    // and assigning an object that only the old one keeps alive are harmless.
    SharedPtr& operator=(const SharedPtr& other) { return Assign(other.mPtr); }
    SharedPtr& operator=(T* p) { return Assign(p); }
    SharedPtr& operator=(std::nullptr_t) { return Assign(nullptr); }

    T* operator->() const { return mPtr; }
    T& operator*() const { return *mPtr; }
    T* Get() const { return mPtr; }
    explicit operator bool() const { return mPtr != nullptr; }
    bool operator==(const SharedPtr& other) const { return mPtr == other.mPtr; }
    bool operator==(const T* p) const { return mPtr == p; }
    bool operator==(std::nullptr_t) const { return mPtr == nullptr; }

    // The registry of this pointee type. Made on first use, so a SharedPtr
    // held by a static object of another file never meets an unmade map.
    static TRegistry& mAllPtrs()
    {
        static TRegistry registry;
        return registry;
    }

    static void AddRef(T* p)
    {
        TRegistry& all = mAllPtrs();
        auto it = all.lower_bound(p);
        if (it != all.end() && it->first == p)
            ++it->second;
        else
            all.emplace_hint(it, p, 1u);
    }

    static void Release(T* p)
    {
        TRegistry& all = mAllPtrs();
        auto it = all.lower_bound(p);
        if (it == all.end() || it->first != p)
            Fail("it != mAllPtrs.end()");
        if (it->second == 0)
            Fail("it->second > 0");
        if (--it->second == 0)
        {
            // Erased first: a destructor that releases other shared objects
            // then works on a consistent registry.
            all.erase(it);
            delete p;
        }
    }

    // The number of holders of p (0 when the registry does not know it).
    static uint32_t CountOf(const T* p)
    {
        const TRegistry& all = mAllPtrs();
        auto it = all.find(const_cast<T*>(p));
        return it == all.end() ? 0u : it->second;
    }

private:
    SharedPtr& Assign(T* p)
    {
        if (p)
            AddRef(p);
        T* old = mPtr;
        mPtr = p;
        if (old)
            Release(old);
        return *this;
    }

    // A release the registry cannot account for is a programming error; it
    // stops the program in every build, not only in debug builds.
    [[noreturn]] static void Fail(const char* what)
    {
        std::fprintf(stderr, "SharedPtr::Release: assertion failed: %s\n", what);
        std::abort();
    }

    T* mPtr = nullptr;
};
