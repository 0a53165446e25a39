#pragma once
// Swings a value rest -> side one -> side two -> side one -> rest for a number
// of cycles, with an optional pause after every step. Owners read
// mValue.mCurrent.
#include "graphics/IncValue.h"

#include <cstdint>
#include <utility>
#include <vector>

class TBaseBuffer;

class TValueSwinger
{
public:
    enum : int32_t
    {
        kTweening = 0,
        kPausing = 1,
        kIdle = 3,
    };

    // One cycle goes a -> b -> c -> b -> a, each step taking duration seconds.
    void Init(float a, float b, float c, float duration);
    void StartStep();
    // Answers whether the swing has ended.
    bool Update(float dt);

    // The start delay and the running flag are not saved. A restored step
    // outside the pairs read goes back to 0.
    void Save(TBaseBuffer& buffer) const;
    void Load(TBaseBuffer& buffer);

    std::vector<std::pair<float, float>> mPairs;
    int32_t mStep = 0;
    int32_t mCyclesDone = 0;
    int32_t mRepeat = 1;
    float mA = 0.0f;
    float mC = 0.0f;
    float mB = 0.0f;
    int32_t mState = kIdle;
    float mDuration = 0.0f;
    bool mFinished = true;
    float mPauseTime = 0.0f;
    float mPauseElapsed = 0.0f;
    bool mStopAtMiddle = false;
    IncValue mValue;
    float mStartDelay = 0.0f;
    bool mRunning = false;
};
