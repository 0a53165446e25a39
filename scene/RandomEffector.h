#pragma once
// Effectors whose keys are drawn, not written: every chosen property
// ("track") wanders from a start value through "changes" random values within
// its range, holding each, and a fresh sequence is drawn each time one has
// run its length. "random" starts from the target's own values taken when it
// is bound; "randomsv" draws its start values too.
#include "app/Timer.h"
#include "scene/Effector.h"

#include <cstdint>
#include <vector>

struct TEffectorRange
{
    float min = 0.0f;
    float max = 0.0f;
};

class TRandomEffector : public TEffector
{
public:
    TRandomEffector();
    ~TRandomEffector() override;
    void Update(float dt) override;
    // Captures the start values, draws the keys and starts when playing.
    void SetTarget(DrawObject* target) override;
    // A track without its range is dropped with one log line.
    void LoadDescription(const TXmlElement* element) override;
    void Start() override;
    TEffector* Clone() const override;

    virtual void GenerateKeys();
    virtual void CaptureStartValues();
    virtual void OnRegenerate();

    std::vector<int32_t> mTracks;
    std::vector<TEffectorRange> mRanges;
    std::vector<float> mStartValues;
    int32_t mChanges = 0;
    bool mRegenerate = true;
    bool mReturnToStart = false;
    bool mRelative = false;
    bool mStartAtReturnTime = false;
    float mHoldTime = 0.0f;
    float mHoldSpread = 0.0f;
    float mReturnHold = 0.0f;
    float mReturnSpread = 0.0f;
    float mMoveTime = 0.0f;
    float mMoveSpread = 0.0f;
    TTimer mRegenerationTimer;
    float mSequenceLength = 0.0f;

protected:
    // Reads a list of ranges, in radians for the angle tracks.
    void ReadRanges(const TXmlElement* element, const char* name, std::vector<TEffectorRange>& out) const;
    // Drops the tracks past the given count (one log line when any goes).
    void DropTracksPast(size_t count, const char* name);
    void CopyRandomTo(TRandomEffector& copy) const;
};

class TRandomEffectorOwnSV : public TRandomEffector
{
public:
    TRandomEffectorOwnSV();
    ~TRandomEffectorOwnSV() override;
    void LoadDescription(const TXmlElement* element) override;
    TEffector* Clone() const override;
    void CaptureStartValues() override;
    void OnRegenerate() override;

    std::vector<TEffectorRange> mStartRanges;
};
