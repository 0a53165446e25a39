#pragma once
// Plays a value through key values at key times, once, n times or endlessly.
// Owners read mValue.mCurrent.
#include "graphics/IncValue.h"

#include <cstdint>
#include <vector>

class TBaseBuffer;

// An integer point of the scene code.
struct TPoint
{
    void Set(int32_t px, int32_t py)
    {
        x = px;
        y = py;
    }
    int32_t x = 0;
    int32_t y = 0;
};

class TKeyFrameAnimator
{
public:
    // Empties the keys; the output holds where it is.
    void Clear();
    void AddKey(float value, float time);
    // loops: passes to play, -1 endless.
    void Start(int32_t loops);
    void StartSegment(int32_t index);
    // True when nothing plays (fewer than two keys, or the passes are done).
    bool Update(float dt);

    void Save(TBaseBuffer& buffer) const;
    void Load(TBaseBuffer& buffer);

    std::vector<float> mValues;
    std::vector<float> mTimes;
    bool mFinished = true;
    IncValue mValue;
    int32_t mIndex = 0;
    int32_t mLoops = 1;
};
