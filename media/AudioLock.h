#pragma once

#include "media/AlStreamManager.h"

#include <SDL.h>

// Holds the audio mutex for a scope; the mutex always exists while the
// manager does, with or without a device.
class TAudioLock
{
public:
    explicit TAudioLock(TAlStreamManager* manager) : mMutex(manager->mMutex) { SDL_LockMutex(mMutex); }
    ~TAudioLock() { SDL_UnlockMutex(mMutex); }
    TAudioLock(const TAudioLock&) = delete;
    TAudioLock& operator=(const TAudioLock&) = delete;

private:
    SDL_mutex* mMutex = nullptr;
};
