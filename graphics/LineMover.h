#pragma once
// A point moving along straight segments: one move from A to B over a
// duration, or a list of key moves played one after another, each followed
// by an optional pause. Owners read mX, mY after every update.
#include "graphics/IncValue.h"

#include <cstdint>
#include <vector>

class TBaseBuffer;
class TLineMover;

struct TLineMoverKey
{
    float fromX = 0.0f;
    float fromY = 0.0f;
    float toX = 0.0f;
    float toY = 0.0f;
    float duration = 0.0f;
    float pauseAfter = 0.0f;
};

class TLineMoverListener
{
public:
    virtual ~TLineMoverListener() = default;
    virtual void OnLineMoverFinished(TLineMover& mover) { (void)mover; }
};

class TLineMover
{
public:
    // Stands still at (x, y); updates answer false.
    void SetPoint(int x, int y);
    // Starts a move at once; with append the move is also added to the keys.
    void Move(float fromX, float fromY, float toX, float toY, float duration, float pauseAfter, uint32_t keyIndex,
              bool append);
    // Replaces the keys and starts the first one (after startDelay).
    void SetKeys(float startDelay, const std::vector<TLineMoverKey>& keys);
    // Plays the key list (or the single move) again from its start.
    void Restart();
    // Answers true once, in the update that ends the last move.
    bool Update(float dt);

    // The current move only: the keys, the pause and the delay are the owner's.
    void Save(TBaseBuffer& buffer) const;
    void Load(TBaseBuffer& buffer);

    bool mFinished = false;
    float mDuration = 0.0f;
    float mFromX = 0.0f;
    float mFromY = 0.0f;
    float mToX = 0.0f;
    float mToY = 0.0f;
    float mX = 0.0f;
    float mY = 0.0f;
    bool mRunning = false;
    TLineMoverListener* mListener = nullptr;
    IncValue mProgress;
    IncValue mPause;
    uint32_t mKeyIndex = 0;
    float mStartDelay = 0.0f;
    std::vector<TLineMoverKey> mKeys;

private:
    void MoveKey(uint32_t index);
};
