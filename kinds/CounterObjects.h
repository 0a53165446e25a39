#pragma once
// Kinds that act on activations or on time: a counter that completes after a
// number of activations, a timer that clicks itself, a sequence that shows
// its children one after another, a frame animation with a countdown and a
// ticking clock, and a sound played after each delay of a list.
#include "app/Timer.h"
#include "graphics/IncValue.h"
#include "scene/CadrObject.h"
#include "scene/Object.h"

#include <string>
#include <vector>

class TActivateCounter : public TObject
{
public:
    TObjectKind GetKind() const override;
    // Not the plain activation: no sounds, no active flag.
    void Activate(int stage, int x, int y) override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;

    int32_t mCount = 1;
};

// Runs while the object is active; the click stage limit decides how often
// it clicks. Its activation count and "maxactive" are kept and saved but
// limit nothing.
class TTimerObject : public TObject
{
public:
    bool Update(float dt) override;
    void LoadTextures() override;
    void ReleaseTextures() override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void Activate(int stage, int x, int y) override;
    void ResetKindState() override;

    float mTime = 0.0f;
    float mElapsed = 0.0f;
    int32_t mActivations = 0;
    int32_t mMaxActive = 1;
};

class TShowSequenceObject : public TObject
{
public:
    enum : int32_t
    {
        kStopped = 0,
        kShowing = 1,
        kPausing = 2,
    };

    bool Update(float dt) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void LinkChildren() override;
    void ActivateDefault() override;

    // Shows child i alone; an index outside the children hides them all.
    void ShowChild(int32_t index);

    float mShowTime = 1.0f;
    float mDelayTime = 0.5f;
    IncValue mPhaseTimer;
    int32_t mPhase = kStopped;
    int32_t mIndex = -1;
    // -1 endless.
    int32_t mCount = 1;
    int32_t mPassesDone = 0;
    bool mStartActive = false;
};

class TDoubleHOCadrObject : public TCadrObject
{
public:
    TDoubleHOCadrObject();

    TObjectKind GetKind() const override;
    void Draw(float parentAlpha) override;
    bool Update(float dt) override;
    void LoadState(TBaseBuffer& buffer) override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& buffer) override;
    void Activate(int stage, int x, int y) override;
    void Deactivate(int stage, int x, int y) override;
    bool IsActive() const override;

    float mRemaining = 0.0f;
    float mTime = 0.0f;
};

class TDelayLoopsSoundObject : public TObject, public TTimerListener
{
public:
    TDelayLoopsSoundObject();

    TObjectKind GetKind() const override;
    bool Update(float dt) override;
    // Starts the delay list over.
    void Reset() override;
    void LoadDescription(const TXmlElement* element, const std::string& folder) override;
    void Activate(int stage, int x, int y) override;
    void OnTimerEnd() override;

    std::vector<float> mDelays;
    size_t mNextDelay = 0;
    std::string mSound;
    TTimer mTimer;
    // -1 repeats the list without end.
    int32_t mLoop = 1;

private:
    void StartNextDelay();
};
